// The Grep window in its own thread, as the bar starts it: criteria and their settings,
// searches through the real engine on temporary trees, Abort, failures, open requests to a
// stand-in bar, and the report.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "bar_messages.h"
#include "deep_tree.h"
#include "dfa.h"
#include "frame.h"
#include "grep_resource.h"
#include "grep_thread.h"
#include "grep_view.h"
#include "print_capture.h"
#include "recorded_help.h"
#include "registry.h"
#include "scripted_prompts.h"
#include "system_functions.h"
#include "test_env.h"
#include "thread_lists.h"
#include "window_harness.h"

CWinApp theApp;

namespace {

// Stands in for the bar: takes open requests as the bar's handler does, and records them.
class CStandInBar : public CWnd {
 public:
  struct Request {
    std::string dir, path;
    WPARAM wParam;
    LPARAM line;
  };
  CBarLink* link = nullptr;
  std::vector<Request> requests;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    if (m != WM_BAR_OPENPATH) return CWnd::OnWndMsg(m, w, l, r);
    Request request{"", "", w, l};
    // The message carries only two numbers, so the texts are taken from the link while it is being
    // handled.
    link->TakeOpenPathTexts(request.dir, request.path);
    requests.push_back(request);
    r = 0;
    return true;
  }
};

std::string WinText(HWND hWnd) {
  char text[1024] = "";
  // For a window of another thread this sends a message, so that thread must be handling messages
  // for the call to return. Text beyond 1023 characters is cut.
  GetWindowTextA(hWnd, text, sizeof text);
  return text;
}

// Timer procedures run by the engine's message pump inside a search.
CGrepView* g_view;
HWND g_form;
int g_rowsAtAbort, g_rowsAfterSecond, g_step;
std::string g_buttonAfterSecond;

// Sends the command directly, so it is for code already on the window's thread, such as the timer
// procedures. BN_CLICKED is 0, so the bare id equals MAKEWPARAM(id, BN_CLICKED).
void PressOnItsThread(UINT id) {
  g_view->SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(GetDlgItem(g_view->m_hWnd, id)));
}

// Abort Grep, then Grep again while the stopped engine has not returned.
void CALLBACK AbortThenGrepAgain(HWND, UINT, UINT_PTR id, DWORD) {
  // A first row proves that the search is under way; until then the next tick tries again.
  if (g_view->m_results.GetItemCount() == 0) return;
  // Stopped before the presses, so the sequence runs once.
  KillTimer(nullptr, id);
  PressOnItsThread(IDOK);
  g_rowsAtAbort = g_view->m_results.GetItemCount();
  // The button's command again, now meant to start a search; an unchanged row count shows that it
  // neither cleared the list nor searched.
  PressOnItsThread(IDOK);
  g_rowsAfterSecond = g_view->m_results.GetItemCount();
  g_buttonAfterSecond = WinText(GetDlgItem(g_form, IDOK));
}

// Exit (refused: the search runs), then at the next tick Abort Grep and Exit again, which
// waits until the stopped engine has returned.
void CALLBACK ExitThenAbort(HWND, UINT, UINT_PTR id, DWORD) {
  if (g_view->m_results.GetItemCount() == 0) return;
  // One step per tick, so that the engine continues after the refused Exit before Abort is
  // pressed.
  if (g_step == 0) {
    g_view->SendMessage(WM_COMMAND, ID_GREP_APP_EXIT);
    g_step = 1;
  } else if (g_step == 1) {
    KillTimer(nullptr, id);
    PressOnItsThread(IDOK);
    g_rowsAtAbort = g_view->m_results.GetItemCount();
    g_view->SendMessage(WM_COMMAND, ID_GREP_APP_EXIT);
    g_step = 2;
  }
}

// A directory added (the sorted list box places it first) at the timer's first tick while
// the engine searches.
std::string g_addedDir;
bool g_addedDuringSearch;
void CALLBACK AddDirectoryMeanwhile(HWND, UINT, UINT_PTR id, DWORD) {
  if (!g_view->m_bRunning) return;
  KillTimer(nullptr, id);
  g_addedDuringSearch = g_view->m_bRunning != 0;
  SendDlgItemMessageA(g_form, IDC_GREP_DIRS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_addedDir.c_str()));
}

class GrepWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDir();
    bar.link = link.get();
    ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    link->Publish(bar.m_hWnd);
  }
  void TearDown() override {
    Close();
    link->Publish(nullptr);
    bar.DestroyWindow();
  }

  // Starts the window as the bar does; its settings are read now. classic: its list as on
  // common controls without owner-data lists.
  void Start(bool classic = false) {
    std::unique_ptr<CAbsentSystemFunction> older(classic ? new CAbsentSystemFunction("DllGetVersion") : nullptr);
    CGrepThread* thread = new CGrepThread({link, lists, "1.2.3.4"});
    lists->AddGrep(thread);
    frame = StartUiThreadAndWait(thread);
    ASSERT_NE(frame, nullptr);
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &threadHandle, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
    OnThread([&] {
      view = dynamic_cast<CGrepView*>(static_cast<CFrameWnd*>(CWnd::FromHandle(frame))->GetActiveView());
    });
    ASSERT_NE(view, nullptr);
    form = view->m_hWnd;
  }
  // Closes the window (its settings are written) and waits for the thread's end.
  void Close() {
    if (!frame) return;
    if (IsWindow(frame)) PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitForThreadEnd(threadHandle));
    CloseHandle(threadHandle);
    EXPECT_EQ(lists->Count(CBarThreadLists::kGrep), 0u);
    frame = nullptr;
    view = nullptr;
  }
  void OnThread(const std::function<void()>& fn, DWORD timeoutMs = 10000) {
    RunOnWindowThread(frame, fn, timeoutMs);
  }
  // A window set to search a thousand files, for the timer procedures above.
  void PrepareLongSearch() {
    for (int i = 0; i < 1000; ++i) WriteTestFile(dir, "F" + std::to_string(i) + ".TXT", "needle\n");
    Start();
    AddDirectory(dir);
    SetText(IDC_GREP_SPEC, "*.txt");
    SetText(IDC_GREP_PATTERN, "needle");
    g_view = view;
  }

  void SetText(int id, const std::string& text) {
    OnThread([&] { SetDlgItemTextA(form, id, text.c_str()); });
  }
  std::string Text(int id) { return WinText(GetDlgItem(form, id)); }
  void Check(int id, bool on = true) {
    OnThread([&] { CheckDlgButton(form, id, on ? BST_CHECKED : BST_UNCHECKED); });
  }
  void AddDirectory(const std::string& path) {
    OnThread([&] {
      SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path.c_str()));
    });
  }
  // Presses Grep and returns when the command (and with it the search) has returned.
  void PressGrep() {
    // Bounded generously: a loaded machine may take long over a search of many files.
    OnThread([&] { view->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                     reinterpret_cast<LPARAM>(GetDlgItem(form, IDOK))); },
             60000);
  }
  // Every row as "FileName|Line|Line Contents|Path".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    OnThread([&] {
      for (int r = 0; r < view->m_results.GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < 4; ++c) {
          std::string cell;
          view->m_results.GetCellText(r, c, cell, -1);
          row += (c ? "|" : "") + cell;
        }
        rows.push_back(row);
      }
    });
    return rows;
  }
  void ExpectIdle() {
    EXPECT_EQ(Text(IDOK), "Grep");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form, IDC_GREP_CLOSE)));
    OnThread([&] {
      EXPECT_EQ(view->m_bRunning, 0);
      EXPECT_EQ(view->m_bAbort, 0);
    });
  }

  std::shared_ptr<CBarLink> link = std::make_shared<CBarLink>();
  std::shared_ptr<CBarThreadLists> lists = std::make_shared<CBarThreadLists>();
  CStandInBar bar;
  CScriptedPrompts prompts;
  std::string dir;
  HWND frame = nullptr, form = nullptr;
  HANDLE threadHandle = nullptr;
  CGrepView* view = nullptr;  // used on the window's own thread only
};

TEST_F(GrepWindowTest, FirstStartThenCriteriaStoredAndShownAgain) {
  Start();
  EXPECT_EQ(WinText(frame), "Tarnwick - Grep");
  EXPECT_EQ(Text(IDC_GREP_ALGORITHM), "GNU E-Grep");
  EXPECT_EQ(Text(IDC_GREP_BEFORE), "");
  EXPECT_EQ(Text(IDC_GREP_AFTER), "");
  EXPECT_EQ(SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendDlgItemMessageA(form, IDC_GREP_ALGORITHM, CB_GETCOUNT, 0, 0), 3);
  for (int id : {IDC_GREP_WORDS, IDC_GREP_RECURSE, IDC_GREP_MATCH_CASE})
    EXPECT_EQ(IsDlgButtonChecked(form, id), BST_UNCHECKED);
  // The up-down controls step the fields between 0 and 100.
  HWND spin = GetDlgItem(form, IDC_GREP_BEFORE_SPIN);
  // The low word of the answer is the upper limit and the high word the lower one.
  DWORD range = static_cast<DWORD>(SendMessageA(spin, UDM_GETRANGE, 0, 0));
  EXPECT_EQ(LOWORD(range), 100);
  EXPECT_EQ(HIWORD(range), 0);

  // Searches with an empty directory list find nothing but move their specification up.
  for (const char* spec : {"*.bat", "*.txt", "*.c"}) {
    OnThread([&] { SetDlgItemTextA(form, IDC_GREP_SPEC, spec); });
    PressGrep();
  }
  std::vector<std::string> order;
  OnThread([&] {
    for (int i = 0; i < view->m_specCombo.GetCount(); ++i) order.push_back(view->m_specCombo.GetLBText(i));
  });
  // Searched in the order *.bat, *.txt, *.c, so the latest comes first.
  EXPECT_EQ(order, (std::vector<std::string>{"*.c", "*.txt", "*.bat"}));
  SetText(IDC_GREP_PATTERN, "first\r\nsecond");
  // In another case than the list's entry: it is stored as typed, and the restart shows the
  // entry's own spelling.
  SetText(IDC_GREP_ALGORITHM, "posix e-grep");
  SetText(IDC_GREP_AFTER, "3");
  Check(IDC_GREP_RECURSE);
  AddDirectory("C:\\WINDOWS");
  // The settings are written on closing, so the key is read after this.
  Close();

  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
  std::string value;
  EXPECT_TRUE(key.ReadString("GrepSpec0", value, 2047));
  EXPECT_EQ(value, "*.c");
  EXPECT_TRUE(key.ReadString("GrepPattern", value, 2047));
  EXPECT_EQ(value, "first\r\nsecond");
  EXPECT_TRUE(key.ReadString("GrepAlgorithm", value, 2047));
  EXPECT_EQ(value, "posix e-grep");
  DWORD recurse = 0;
  EXPECT_TRUE(key.ReadDword("GrepRecurseDirs", recurse));
  EXPECT_EQ(recurse, 1u);

  Start();
  order.clear();
  OnThread([&] {
    for (int i = 0; i < view->m_specCombo.GetCount(); ++i) order.push_back(view->m_specCombo.GetLBText(i));
  });
  EXPECT_EQ(order, (std::vector<std::string>{"*.bat", "*.c", "*.txt"})) << "the combo sorts what it loads";
  EXPECT_EQ(Text(IDC_GREP_SPEC), "*.bat");
  EXPECT_EQ(Text(IDC_GREP_ALGORITHM), "POSIX E-Grep");
  EXPECT_EQ(Text(IDC_GREP_PATTERN), "first\r\nsecond");
  EXPECT_EQ(Text(IDC_GREP_AFTER), "3");
  EXPECT_EQ(IsDlgButtonChecked(form, IDC_GREP_RECURSE), BST_CHECKED);
  EXPECT_EQ(SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_GETCOUNT, 0, 0), 1);
}

TEST_F(GrepWindowTest, SearchesWithEachSyntaxAndOptionFamily) {
  WriteTestFile(dir, "A.TXT", "alpha one\nbeta\tTWO\nalphabet\n");
  WriteTestFile(dir, "B.C", "int beta;\n");
  WriteTestFile(dir, "SUB\\C.TXT", "deep alpha\n");
  const std::string d = dir;
  struct Case {
    const char* name;
    const char* algorithm;
    const char* pattern;
    // Options to check for this case; those not named are unchecked first.
    std::vector<int> switches;
    const char* spec;
    std::vector<std::string> rows;
  } cases[] = {
      {"basic", "GNU E-Grep", "alpha", {}, "*.txt",
       {"A.TXT|1|alpha one|" + d, "A.TXT|3|alphabet|" + d}},
      {"extended, case, tab", "POSIX E-Grep", "(two|int)", {}, "*.*",
       {"A.TXT|2|beta  TWO|" + d, "B.C|1|int beta;|" + d}},
      {"fixed, case on", "F-Grep", "TWO", {IDC_GREP_MATCH_CASE}, "*.txt", {"A.TXT|2|beta  TWO|" + d}},
      {"words", "GNU E-Grep", "alpha", {IDC_GREP_WORDS}, "*.txt", {"A.TXT|1|alpha one|" + d}},
      {"recurse", "GNU E-Grep", "alpha", {IDC_GREP_RECURSE, IDC_GREP_WORDS}, "*.txt",
       {"A.TXT|1|alpha one|" + d, "C.TXT|1|deep alpha|" + d + "\\SUB"}},
      {"count", "GNU E-Grep", "alpha", {IDC_GREP_COUNT}, "*.txt; *.c",
       {"A.TXT|2||" + d, "B.C|0||" + d}},
      {"count with offsets", "GNU E-Grep", "beta", {IDC_GREP_COUNT, IDC_GREP_BYTE_OFFSET}, "b.c",
       {"B.C|1 ()||" + d}},
      {"names", "GNU E-Grep", "beta", {IDC_GREP_NAMES_ONLY}, "*.*", {"A.TXT|||" + d, "B.C|||" + d}},
      {"offsets", "GNU E-Grep", "beta", {IDC_GREP_BYTE_OFFSET}, "*.txt", {"A.TXT|2 (10)|beta  TWO|" + d}},
      {"non-matching lines", "GNU E-Grep", "alpha", {IDC_GREP_NONMATCHING_LINES}, "*.txt",
       {"A.TXT|2|beta  TWO|" + d}},
  };
  Start();
  AddDirectory(dir);
  for (const Case& c : cases) {
    // The same window serves all cases, so the options of the case before must be cleared.
    for (int id : {IDC_GREP_MATCH_CASE, IDC_GREP_WORDS, IDC_GREP_RECURSE, IDC_GREP_COUNT,
                   IDC_GREP_BYTE_OFFSET, IDC_GREP_NAMES_ONLY, IDC_GREP_NONMATCHING_LINES})
      Check(id, false);
    for (int id : c.switches) Check(id);
    SetText(IDC_GREP_ALGORITHM, c.algorithm);
    SetText(IDC_GREP_PATTERN, c.pattern);
    SetText(IDC_GREP_SPEC, c.spec);
    PressGrep();
    EXPECT_EQ(Rows(), c.rows) << c.name;
    ExpectIdle();
  }
}

TEST_F(GrepWindowTest, FailuresLeaveTheWindowIdle) {
  WriteTestFile(dir, "A.TXT", "x\n");
  Start();
  AddDirectory(dir);
  SetText(IDC_GREP_SPEC, ";");
  PressGrep();
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"ERROR : Error in Search Specifications"}));
  EXPECT_TRUE(Rows().empty());
  ExpectIdle();

  prompts.Clear();
  SetText(IDC_GREP_SPEC, "*.txt");
  // An opening bracket without its end is not a valid expression. The wording is the engine's, so
  // the test asks just for one message that is not empty.
  SetText(IDC_GREP_PATTERN, "[");
  PressGrep();
  ASSERT_EQ(prompts.MessageTexts().size(), 1u) << "the engine's message";
  EXPECT_FALSE(prompts.MessageTexts()[0].empty());
  ExpectIdle();

  // A file that cannot be read gives an error row, which opens nothing.
  prompts.Clear();
  SetText(IDC_GREP_PATTERN, "x");
  // Share mode 0 keeps the engine from opening the file as long as this handle is open, so it is
  // closed after the search.
  HANDLE locked = CreateFileA((dir + "\\A.TXT").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  PressGrep();
  CloseHandle(locked);
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  // Compares the beginning only, which leaves the error number open.
  EXPECT_EQ(rows[0].rfind("A.TXT: (", 0), 0u) << rows[0];
  OnThread([&] { view->OpenRow(0); });
  EXPECT_TRUE(bar.requests.empty());
}

// On the window's own thread, with the stack the program gives it: the deepest nesting the
// engine takes is searched, a deeper one ends with the engine's message (it overflowed the
// stack inside GNU regex and ended the thread) and the window stays.
TEST_F(GrepWindowTest, NestingAtTheBoundSearchesADeeperOneIsRefused) {
  WriteTestFile(dir, "A.TXT", "a\n");
  Start();
  AddDirectory(dir);
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_ALGORITHM, "POSIX E-Grep");
  auto nested = [](int depth) { return std::string(depth, '(') + "a" + std::string(depth, ')'); };
  SetText(IDC_GREP_PATTERN, nested(kMaxGroupNesting));
  PressGrep();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A.TXT|1|a|" + dir}));
  EXPECT_TRUE(prompts.MessageTexts().empty());
  SetText(IDC_GREP_PATTERN, nested(8000));
  PressGrep();
  ASSERT_EQ(prompts.MessageTexts().size(), 1u);
  EXPECT_NE(prompts.MessageTexts()[0].find("Regular expression too big"), std::string::npos)
      << prompts.MessageTexts()[0];
  EXPECT_TRUE(Rows().empty());
  ExpectIdle();
}

// A directory the system's functions cannot reach by its name is an error row, unless
// "Suppress Error Output".
TEST_F(GrepWindowTest, ADirectoryBeyondThePathLimitIsAnErrorRow) {
  WriteTestFile(dir, "A.TXT", "needle\n");
  CDeepTree tree(dir);
  size_t reachable = 0;
  while (!CDeepTree::Unlistable(tree.Level(reachable + 1))) ++reachable;
  tree.WriteFile(reachable + 1, "B.TXT", "needle\n");
  const std::string unreachable = tree.Level(reachable + 1);
  const std::string name = unreachable.substr(unreachable.rfind('\\') + 1);
  Start();
  AddDirectory(dir);
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_PATTERN, "needle");
  Check(IDC_GREP_RECURSE);
  PressGrep();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A.TXT|1|needle|" + dir,
                                              name + ": (206)|||tarnw: " + tree.Level(reachable)}));
  Check(IDC_GREP_NO_ERRORS);
  PressGrep();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"A.TXT|1|needle|" + dir}));
  ExpectIdle();
}

TEST_F(GrepWindowTest, EnterInTheAddDirEditAddsTheDirectoryInsteadOfSearching) {
  Start();
  std::string sub = dir + "\\NEW";
  CreateDirectoryA(sub.c_str(), nullptr);
  SetText(IDC_GREP_SPEC, "*.*");
  OnThread([&] {
    SetDlgItemTextA(form, IDC_GREP_ADD_DIR, sub.c_str());
    // The focus decides what the Grep command does here, so it must be in this edit before the
    // press.
    SetFocus(GetDlgItem(form, IDC_GREP_ADD_DIR));
  });
  PressGrep();
  EXPECT_EQ(SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_GETCOUNT, 0, 0), 1);
  // A search would have put its specification into the combo, so an empty list shows that none
  // ran.
  OnThread([&] { EXPECT_EQ(view->m_specCombo.GetCount(), 0) << "no search ran"; });
}

TEST_F(GrepWindowTest, RowsOpenThroughTheBarAtTheirLine) {
  // The first line takes 4 bytes, so the match is shown as "2 (4)"; the number in the parentheses
  // must not end up in the line.
  WriteTestFile(dir, "A.TXT", "one\ntwo needle\n");
  Start();
  AddDirectory(dir);
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_PATTERN, "needle");
  Check(IDC_GREP_BYTE_OFFSET);
  PressGrep();
  ASSERT_EQ(Rows().size(), 1u);
  OnThread([&] { view->m_results.ActivateItem(0); });
  // The row is now "1 ()": one matching line, and 1 is also the line to open.
  Check(IDC_GREP_COUNT);
  PressGrep();
  OnThread([&] { view->m_results.ActivateItem(0); });
  ASSERT_EQ(bar.requests.size(), 2u);
  EXPECT_EQ(bar.requests[0].dir, dir);
  EXPECT_EQ(bar.requests[0].path, dir + "\\A.TXT");
  EXPECT_EQ(bar.requests[0].line, 2) << "'2 (4)' opens at line 2";
  EXPECT_EQ(LOWORD(bar.requests[0].wParam), 1);
  EXPECT_EQ(bar.requests[1].line, 1) << "a count row opens at its count";
}

// The engine pumps the window's messages while it searches: a timer presses Grep (Abort)
// and Grep again before the stopped engine has returned.
TEST_F(GrepWindowTest, AbortDuringALongSearchAndASecondGrepBeforeItReturns) {
  PrepareLongSearch();
  g_form = form;
  // Values that no run of the timer procedure leaves, so a timer that never fired fails the next
  // assertion.
  g_rowsAtAbort = g_rowsAfterSecond = -1;
  // A timer without a window belongs to the thread that sets it, so it is set on the window's
  // thread for the procedure to run there.
  OnThread([&] { SetTimer(nullptr, 0, 10, &AbortThenGrepAgain); });
  PressGrep();
  ASSERT_GT(g_rowsAtAbort, 0) << "the timer fired during the search";
  EXPECT_LT(static_cast<int>(Rows().size()), 1000);
  EXPECT_EQ(g_rowsAfterSecond, g_rowsAtAbort) << "the second press started no search";
  EXPECT_EQ(g_buttonAfterSecond, "Grep");
  EXPECT_GE(static_cast<int>(Rows().size()), g_rowsAtAbort) << "the rows found so far stay";
  ExpectIdle();
}

// The search takes the directory list as it was when Grep was pressed: each directory once,
// the one added meanwhile not at all (the next search has it).
TEST_F(GrepWindowTest, ADirectoryAddedDuringASearchWaitsForTheNextSearch) {
  const std::string a = dir + "\\A", b = dir + "\\B", d = dir + "\\D";
  WriteTestFile(a, "A.TXT", "needle\n");
  for (int i = 0; i < 200; ++i) WriteTestFile(b, "B" + std::to_string(i) + ".TXT", "needle\n");
  WriteTestFile(d, "D.TXT", "needle\n");
  Start();
  AddDirectory(b);
  AddDirectory(d);
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_PATTERN, "needle");
  g_view = view;
  g_form = form;
  g_addedDir = a;
  g_addedDuringSearch = false;
  OnThread([&] { SetTimer(nullptr, 0, 10, &AddDirectoryMeanwhile); });
  PressGrep();
  ASSERT_TRUE(g_addedDuringSearch) << "the timer fired during the search";
  std::vector<std::string> names;
  for (const std::string& row : Rows()) names.push_back(row.substr(0, row.find('|')));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names.size(), 201u);
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a file searched twice";
  EXPECT_EQ(std::count(names.begin(), names.end(), "A.TXT"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "D.TXT"), 1);
  PressGrep();
  EXPECT_EQ(Rows().size(), 202u);
  ExpectIdle();
}

// Exit during a search is refused with the message; the closing mark is cleared, so Abort
// still works afterwards; an Exit while the stopped engine unwinds is carried out once it
// has returned.
TEST_F(GrepWindowTest, ExitRefusedWhileSearchingThenAbortStillWorks) {
  PrepareLongSearch();
  g_step = 0;
  OnThread([&] { SetTimer(nullptr, 0, 10, &ExitThenAbort); });
  PressGrep();
  EXPECT_EQ(g_step, 2);
  // One message for two Exits: the second was not refused.
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{CGrepFrame::kExecutingMessage}));
  EXPECT_LT(g_rowsAtAbort, 1000) << "Abort took effect after the refused Exit";
  EXPECT_TRUE(WaitForThreadEnd(threadHandle)) << "the second Exit closed the window after the search";
}

TEST_F(GrepWindowTest, HelpAndTheReportPrintedIntoMetafiles) {
  CRecordedHelp help;
  std::string many;
  for (int i = 0; i < 150; ++i) many += "needle " + std::to_string(i) + "\n";
  WriteTestFile(dir, "MANY.TXT", many);
  Start();
  AddDirectory(dir);
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_PATTERN, "needle");
  PressGrep();
  ASSERT_EQ(Rows().size(), 150u);
  OnThread([&] { view->SendMessage(WM_COMMAND, IDC_GREP_HELP); });
  ASSERT_EQ(help.Calls().size(), 1u);
  EXPECT_EQ(help.Calls()[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help.Calls()[0].data, 1003u);

  std::vector<CapturedPage> pages;
  OnThread([&] {
    // Brings the controls' contents into the view's members before the report is made.
    view->UpdateData(TRUE);
    pages = CapturePrintJob(*view);
  });
  ASSERT_GE(pages.size(), 2u);
  const std::string first = pages[0].Joined();
  for (const char* text : {"Grep Pattern : needle", "File Specifications : *.txt", "Directories :",
                           "Match Case = Off", "Recurse Sub-Directories = Off",
                           "Grep Algorithm = GNU E-Grep", "FileName", "Line Contents", "needle 0"})
    EXPECT_NE(first.find(text), std::string::npos) << text;
  // Every page carries the header; every row is printed once, in order.
  std::string all;
  for (const CapturedPage& page : pages) {
    EXPECT_NE(page.Joined().find("Grep Pattern : needle"), std::string::npos);
    all += page.Joined();
  }
  size_t at = 0;
  for (int i = 0; i < 150; ++i) {
    // The newlines on both sides keep "needle 1" from matching "needle 10", and searching on from
    // the last hit enforces the order.
    size_t found = all.find("\nneedle " + std::to_string(i) + "\n", at);
    ASSERT_NE(found, std::string::npos) << i;
    at = found + 1;
  }
}

// A header taller than a page (many directories): the pages after the first clip it, so
// each still prints a row and the report ends.
TEST_F(GrepWindowTest, AReportWhoseHeaderFillsAPageStillAdvances) {
  WriteTestFile(dir, "A.TXT", "needle 1\nneedle 2\nneedle 3\n");
  Start();
  AddDirectory(dir);
  // Numbers from 100 to 219 lengthen the header; together with the real directory it lists 121.
  for (int i = 0; i < 120; ++i) AddDirectory("C:\\NO SUCH DIRECTORY " + std::to_string(100 + i));
  SetText(IDC_GREP_SPEC, "*.txt");
  SetText(IDC_GREP_PATTERN, "needle");
  PressGrep();
  ASSERT_EQ(Rows().size(), 3u);
  std::vector<CapturedPage> pages;
  OnThread([&] {
    view->UpdateData(TRUE);
    pages = CapturePrintJob(*view, 1, 20);
  });
  // A report that kept printing the header without a row would go past this bound.
  ASSERT_LE(pages.size(), 5u) << "the report came to an end";
  std::string all;
  for (const CapturedPage& page : pages) all += page.Joined();
  for (const char* row : {"\nneedle 1\n", "\nneedle 2\n", "\nneedle 3\n"})
    EXPECT_NE(all.find(row), std::string::npos) << row;
}

// The same search with the list on either path: the same rows in the order delivered, the
// same in the control as read from the rows; a row opens by double click and by Enter.
TEST_F(GrepWindowTest, OwnerDataAndClassicListsShowTheSameRowsAndOpenThem) {
  WriteTestFile(dir, "A.TXT", "needle one\nnone\nneedle\ttwo\n");
  WriteTestFile(dir, "B.TXT", "a needle\n");
  std::vector<std::string> rows[2];
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    Start(classic);
    bool ownerData = !classic;
    HWND list = nullptr;
    OnThread([&] {
      ownerData = view->m_results.IsOwnerData();
      list = view->m_results.m_hWnd;
    });
    EXPECT_EQ(ownerData, !classic);
    OnThread([&] { SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_RESETCONTENT, 0, 0); });  // kept from the first run
    AddDirectory(dir);
    SetText(IDC_GREP_SPEC, "*.txt");
    SetText(IDC_GREP_PATTERN, "needle");
    PressGrep();
    rows[classic] = Rows();
    for (size_t r = 0; r < rows[classic].size(); ++r) {
      std::string shown;
      for (int c = 0; c < 4; ++c) {
        char text[260] = {};
        LVITEMA item{};
        item.iSubItem = c;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXTA, r, reinterpret_cast<LPARAM>(&item));
        shown += (c ? "|" : "") + std::string(item.pszText ? item.pszText : "");
      }
      EXPECT_EQ(shown, rows[classic][r]);
    }
    bar.requests.clear();
    OnThread([&] {
      view->m_results.SelectItem(1, TRUE);
      NMHDR hdr{list, IDC_GREP_RESULTS, static_cast<UINT>(NM_DBLCLK)};
      SendMessageA(form, WM_NOTIFY, IDC_GREP_RESULTS, reinterpret_cast<LPARAM>(&hdr));
      view->m_results.SelectItem(2, TRUE);
      SetFocus(list);
    });
    PostKey(list, VK_RETURN);
    for (int waited = 0; waited < 5000 && bar.requests.size() < 2; waited += 10) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      Sleep(10);
    }
    ASSERT_EQ(bar.requests.size(), 2u);
    EXPECT_EQ(bar.requests[0].path, dir + "\\A.TXT");
    EXPECT_EQ(bar.requests[0].line, 3);
    EXPECT_EQ(bar.requests[1].path, dir + "\\B.TXT");
    EXPECT_EQ(bar.requests[1].line, 1);
    ExpectIdle();
    Close();
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"A.TXT|1|needle one|" + dir, "A.TXT|3|needle  two|" + dir,
                                               "B.TXT|1|a needle|" + dir}));
}

// A list forced small: the search stops as Abort would, keeps the rows it has and says why.
TEST_F(GrepWindowTest, AFullListStopsTheSearchAndSaysSo) {
  for (int i = 0; i < 5; ++i) WriteTestFile(dir, "F" + std::to_string(i) + ".TXT", "needle\nneedle\n");
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  prompts.AnswerMessage(IDOK);
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    Start(classic);
    OnThread([&] { SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_RESETCONTENT, 0, 0); });
    AddDirectory(dir);
    SetText(IDC_GREP_SPEC, "*.txt");
    SetText(IDC_GREP_PATTERN, "needle");
    OnThread([&] { view->m_results.SetStoreLimits(CResultStore::kDefaultByteLimit, 3); });
    PressGrep();
    EXPECT_EQ(Rows().size(), 3u);
    ExpectIdle();
    Close();
  }
  EXPECT_EQ(prompts.MessageTexts(),
            std::vector<std::string>(2, "The list is full: the search stopped after 3 rows."));
}

}  // namespace
