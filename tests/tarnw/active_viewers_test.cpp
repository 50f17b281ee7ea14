// The active viewers list over stand-in viewer threads whose windows belong to this thread:
// the rows in the registry's order, every command, and rows whose viewer has no window yet
// or has ended.
#include "active_viewers_dlg.h"
#include "active_viewers_resource.h"
#include "bar_test_support.h"
#include "modal_stepper.h"
#include "recorded_help.h"
#include "resource.h"

namespace {

using V = std::vector<std::string>;

// The foreground is the whole desktop's, and other test processes take it too: the windows
// here are this thread's, so its active window tells what was brought forward.
class ViewersTest : public BarTest {
 protected:
  void TearDown() override {
    if (m_dialog && m_dialog->IsWindow()) m_dialog->DestroyWindow();
    m_dialog.reset();
    BarTest::TearDown();
  }
  ProbeThread& Viewer(const std::string& path, bool withWindow = true) {
    m_viewers.push_back(std::make_unique<ProbeThread>(path, withWindow));
    m_registry.AddViewer(&m_viewers.back()->thread);
    return *m_viewers.back();
  }
  CActiveViewersDlg& Open() {
    m_dialog = std::make_unique<CActiveViewersDlg>(m_registry, nullptr);
    EXPECT_TRUE(m_dialog->Create());
    PumpWaitingMessages();
    return *m_dialog;
  }
  V Column(int column) const {
    V cells;
    for (int row = 0; row < m_dialog->m_list.GetItemCount(); ++row) {
      std::string text;
      m_dialog->m_list.GetCellText(row, column, text, -1);
      cells.push_back(text);
    }
    return cells;
  }
  void Command(int id) {
    m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dialog->GetDlgItem(id)));
    PumpWaitingMessages();
  }
  void Select(int row) { m_dialog->m_list.SelectItem(row, FALSE); }

  CBarThreadLists m_registry;
  std::vector<std::unique_ptr<ProbeThread>> m_viewers;
  std::unique_ptr<CActiveViewersDlg> m_dialog;
};

TEST_F(ViewersTest, ListsViewersByFileNameAndAsksForASelection) {
  Viewer("C:\\B\\ZED.TXT");
  Viewer("C:\\A\\ALPHA.TXT");
  Viewer("C:\\C\\alpha.txt");
  Viewer("NOSLASH");
  CActiveViewersDlg& dialog = Open();
  EXPECT_EQ(dialog.GetWindowText(), "Active Viewers List");
  // A path without '\\' is all file name here, but sorts by the empty name.
  EXPECT_EQ(Column(0), (V{"NOSLASH", "ALPHA.TXT", "ZED.TXT", "alpha.txt"}));
  EXPECT_EQ(Column(1), (V{"", "C:\\A", "C:\\B", "C:\\C"}));

  Command(IDOK);
  m_prompts.AnswerMessage(IDYES);
  Command(IDC_VIEWERS_KILL);
  EXPECT_EQ(m_prompts.MessageTexts(),
            (V{CViewerListCtrl::kSelectToActivate, CActiveViewersDlg::kKillQuestion,
               CViewerListCtrl::kSelectToKill}));
  EXPECT_TRUE(dialog.IsWindow());
  for (auto& v : m_viewers) EXPECT_EQ(v->window.closeRequests, 0);
}

TEST_F(ViewersTest, NoViewers) {
  CActiveViewersDlg& dialog = Open();
  EXPECT_EQ(dialog.m_list.GetItemCount(), 0);
  m_prompts.AnswerMessage(IDYES);
  for (int id : {IDC_VIEWERS_CASCADE, IDC_VIEWERS_MINIMIZE_ALL, IDC_VIEWERS_KILL_ALL}) Command(id);
  EXPECT_EQ(m_prompts.MessageTexts(), V{CActiveViewersDlg::kKillAllQuestion});
  EXPECT_TRUE(dialog.IsWindow());
}

TEST_F(ViewersTest, ActivateRestoresBringsForwardAndCloses) {
  ProbeThread& a = Viewer("C:\\A.TXT");
  ProbeThread& b = Viewer("C:\\B.TXT");
  ::ShowWindow(b.window.m_hWnd, SW_MINIMIZE);
  Open();
  Select(1);
  Command(IDOK);
  EXPECT_FALSE(::IsIconic(b.window.m_hWnd));
  EXPECT_EQ(::GetActiveWindow(), b.window.m_hWnd);
  EXPECT_FALSE(m_dialog->IsWindow()) << "activated: the list closes";

  // A double click on a row does the same.
  Open();
  m_dialog->m_list.ActivateItem(0);
  PumpWaitingMessages();
  EXPECT_EQ(::GetActiveWindow(), a.window.m_hWnd);
  EXPECT_FALSE(m_dialog->IsWindow());
}

TEST_F(ViewersTest, KillAsksThenPostsTheCloseAndDropsTheRow) {
  ProbeThread& a = Viewer("C:\\A.TXT");
  ProbeThread& b = Viewer("C:\\B.TXT");
  ProbeThread& c = Viewer("C:\\C.TXT");
  Open();
  Select(1);
  m_prompts.AnswerMessage(IDNO);
  Command(IDC_VIEWERS_KILL);
  EXPECT_EQ(b.window.closeRequests, 0) << "No: nothing";
  m_prompts.AnswerMessage(IDYES);
  Command(IDC_VIEWERS_KILL);
  EXPECT_EQ(b.window.closeRequests, 1);
  // The viewer stays (its own question was answered Cancel), its row goes all the same.
  EXPECT_EQ(Column(0), (V{"A.TXT", "C.TXT"}));
  EXPECT_TRUE(m_dialog->IsWindow());

  m_prompts.AnswerMessage(IDYES);
  Command(IDC_VIEWERS_KILL_ALL);
  EXPECT_EQ(a.window.closeRequests, 1);
  EXPECT_EQ(b.window.closeRequests, 2) << "Kill All walks the registry, not the list";
  EXPECT_EQ(c.window.closeRequests, 1);
  EXPECT_EQ(m_dialog->m_list.GetItemCount(), 0);
}

TEST_F(ViewersTest, CascadeAndMinimizeAllFollowTheRegistryAndTheSystemMetrics) {
  ProbeThread& a = Viewer("C:\\A.TXT");
  ProbeThread& b = Viewer("C:\\B.TXT");
  ProbeThread& c = Viewer("C:\\C.TXT");
  Open();
  Command(IDC_VIEWERS_MINIMIZE_ALL);
  for (ProbeThread* v : {&a, &b, &c}) EXPECT_TRUE(::IsIconic(v->window.m_hWnd)) << v->thread.m_strPath;

  Command(IDC_VIEWERS_CASCADE);
  const int dx = ::GetSystemMetrics(SM_CXHSCROLL), dy = ::GetSystemMetrics(SM_CYCAPTION);
  int i = 0;
  for (ProbeThread* v : {&a, &b, &c}) {
    RECT r;
    ::GetWindowRect(v->window.m_hWnd, &r);
    EXPECT_FALSE(::IsIconic(v->window.m_hWnd));
    EXPECT_EQ(r.left, i * dx) << v->thread.m_strPath;
    EXPECT_EQ(r.top, i * dy) << v->thread.m_strPath;
    EXPECT_EQ(r.right - r.left, ::GetSystemMetrics(SM_CXFULLSCREEN));
    EXPECT_EQ(r.bottom - r.top, 150) << "height unchanged";
    ++i;
  }
  EXPECT_EQ(::GetActiveWindow(), c.window.m_hWnd) << "the last ends in front";
}

TEST_F(ViewersTest, ViewerWithoutWindowYetAndViewerThatHasEnded) {
  ProbeThread& early = Viewer("C:\\A.TXT", false);
  ProbeThread& gone = Viewer("C:\\B.TXT");
  ProbeThread& later = Viewer("C:\\C.TXT");
  Open();
  m_registry.Remove(&gone.thread);  // the viewer ended after the list was filled

  m_prompts.SetDefaultMessageAnswer(IDYES);
  struct Case {
    int row, command;
    V remaining;
    bool open;
  } cases[] = {
      {0, IDOK, {"A.TXT", "B.TXT", "C.TXT"}, true},           // no window yet: stays
      {0, IDC_VIEWERS_KILL, {"A.TXT", "B.TXT", "C.TXT"}, true},
      {1, IDOK, {"A.TXT", "C.TXT"}, true},                     // ended: its row goes
  };
  for (const Case& c : cases) {
    Select(c.row);
    Command(c.command);
    EXPECT_EQ(Column(0), c.remaining) << c.row << " " << c.command;
    EXPECT_EQ(m_dialog->IsWindow() != FALSE, c.open);
  }
  Select(1);
  Command(IDC_VIEWERS_KILL);
  EXPECT_EQ(Column(0), V{"A.TXT"});
  EXPECT_EQ(later.window.closeRequests, 1);
  EXPECT_EQ(gone.window.closeRequests, 0) << "nothing is posted to an ended viewer";
  (void)early;

  // Cascade and Minimize All pass over the viewer without a window.
  Command(IDC_VIEWERS_CASCADE);
  Command(IDC_VIEWERS_MINIMIZE_ALL);
  EXPECT_TRUE(::IsIconic(later.window.m_hWnd));
}

TEST_F(ViewersTest, HelpShowsTheListsTopic) {
  CRecordedHelp help;
  Open();
  Command(IDC_VIEWERS_HELP);
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help.Calls()[0].data, 1007u);
}

// The bar's Viewers button opens the list over the bar's own thread lists, owned by the bar.
TEST_F(ViewersTest, ViewersButtonOpensTheListOwnedByTheBar) {
  CTarnwDlg& bar = StartBar();
  EXPECT_TRUE(::IsWindowEnabled(bar.m_btnViewers.m_hWnd));
  ProbeThread viewer("C:\\DOCS\\NOTE.TXT");
  bar.m_threads.AddViewer(&viewer.thread);
  struct {
    bool seen = false, barEnabled = true;
    std::string firstRow;
  } s;
  CModalStepper stepper([&] {
    HWND list = FindThreadWindow(nullptr, "Active Viewers List");
    if (!list) return false;
    s.seen = true;
    s.barEnabled = ::IsWindowEnabled(bar.m_hWnd) != FALSE;
    char name[64] = {};
    ListView_GetItemText(::GetDlgItem(list, IDC_VIEWERS_LIST), 0, 0, name, sizeof(name));
    s.firstRow = name;
    ::SendMessageA(::GetDlgItem(list, IDCANCEL), BM_CLICK, 0, 0);
    return true;
  });
  ::SendMessageA(bar.m_btnViewers.m_hWnd, BM_CLICK, 0, 0);
  EXPECT_TRUE(stepper.Done());
  EXPECT_TRUE(s.seen);
  EXPECT_FALSE(s.barEnabled);
  EXPECT_EQ(s.firstRow, "NOTE.TXT");
  bar.m_threads.Remove(&viewer.thread);
}

}  // namespace
