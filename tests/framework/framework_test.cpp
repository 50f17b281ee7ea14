// The framework's window binding, message maps, dialogs with data exchange and threads.
#include <gtest/gtest.h>

#include <atomic>

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "pump.h"
#include "recorded_help.h"
#include "spinbutton.h"
#include "text.h"
#include "scripted_prompts.h"
#include "thread.h"

namespace {

// Drives the framework through real windows on the calling thread's message queue, with small
// probe classes that count or log what reaches them. Messages go in through SendMessage,
// PostMessage or direct Win32 calls, and the tests compare the probes' counters, return values and
// control texts. The dialog tests move values between members and controls in both directions, and
// the thread test runs a probe window on a second thread. Pump tests share one queue, so each
// takes its quit message out again before it ends. A prompt recorder and a help recorder let the
// error and help paths be read back.
class CTestApp : public CWinApp {};
CTestApp theApp;

// Its maps cover one entry of each routing kind, and the counters are public so that tests can
// read them after the window is gone.
class CProbeWnd : public CWnd {
 public:
  int created = 0, clicked = 0, notified = 0, destroyed = 0;
  std::string order;

 protected:
  // Each entry pairs a message, command id or notification code with a member function. The table
  // is static, so it is built once, at the first message, and shared by all instances.
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CProbeWnd> map[] = {
        OnMessage(WM_CREATE, &CProbeWnd::OnCreate),
        OnCommand(42, &CProbeWnd::OnFortyTwo),
        OnControl(43, EN_KILLFOCUS, &CProbeWnd::OnKillFocus43),
        OnNotify(44, NM_CLICK, &CProbeWnd::OnClick44),
        OnMessage(WM_USER + 1, &CProbeWnd::OnUser),
    };
    // The base runs only when no entry took the message, so a handled message stops here with its
    // result in r.
    return DispatchMessageMap(this, map, m, w, l, r) || CWnd::OnWndMsg(m, w, l, r);
  }
  void PostNcDestroy() override { ++destroyed; }

 private:
  LRESULT OnCreate(WPARAM, LPARAM) { ++created; return Default(); }
  void OnFortyTwo() { ++clicked; order += "42"; }
  void OnKillFocus43() { order += "43k"; }
  // The 7 must travel back as SendMessage's result, which tells a routed notification from an
  // unrouted one, answered with 0.
  LRESULT OnClick44(WPARAM, LPARAM) { ++notified; return 7; }
  // The answer depends on both parameters, so 3 and 4 giving 7 shows that neither was lost or
  // swapped for a constant.
  LRESULT OnUser(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w + l); }
};

class CDerivedProbe : public CProbeWnd {
 protected:
  // Holds command 42 alone. Dispatch stops at the first map that handles it, so order becomes
  // "derived" and not "derived42"; everything else falls through to the base map.
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CDerivedProbe> map[] = {
        OnCommand(42, &CDerivedProbe::OnFortyTwoFirst),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CProbeWnd::OnWndMsg(m, w, l, r);
  }

 private:
  void OnFortyTwoFirst() { order += "derived"; }
};

TEST(MessageMap, RoutesMessagesCommandsAndNotifications) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
  EXPECT_EQ(CWnd::FromHandle(w.m_hWnd), &w);
  EXPECT_EQ(w.created, 1) << "messages during creation reach the object";

  // The low word is the command id and the high word the notification code, 0 here as for a menu
  // command.
  w.SendMessage(WM_COMMAND, MAKEWPARAM(42, 0), 0);
  w.SendMessage(WM_COMMAND, MAKEWPARAM(43, EN_CHANGE), reinterpret_cast<LPARAM>(w.m_hWnd));  // other code: not routed
  w.SendMessage(WM_COMMAND, MAKEWPARAM(43, EN_KILLFOCUS), reinterpret_cast<LPARAM>(w.m_hWnd));
  EXPECT_EQ(w.order, "4243k");

  NMHDR hdr = {w.m_hWnd, 44, static_cast<UINT>(NM_CLICK)};
  EXPECT_EQ(w.SendMessage(WM_NOTIFY, 44, reinterpret_cast<LPARAM>(&hdr)), 7);
  // No entry exists for 45, so the result is 0 and notified stays at 1.
  hdr.idFrom = 45;
  EXPECT_EQ(w.SendMessage(WM_NOTIFY, 45, reinterpret_cast<LPARAM>(&hdr)), 0);
  EXPECT_EQ(w.notified, 1);
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 3, 4), 7);

  // The handle is copied first because m_hWnd is null once the window is destroyed, and the lookup
  // below needs the old value.
  HWND h = w.m_hWnd;
  w.DestroyWindow();
  EXPECT_EQ(w.destroyed, 1);
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(CWnd::FromHandle(h), nullptr);
}

TEST(MessageMap, DerivedMapIsAskedBeforeItsBase) {
  CDerivedProbe w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  w.SendMessage(WM_COMMAND, MAKEWPARAM(42, 0), 0);
  EXPECT_EQ(w.order, "derived");
  EXPECT_EQ(w.SendMessage(WM_USER + 1, 1, 1), 2) << "the base map still answers the rest";
  w.DestroyWindow();
}

// The member defaults are the values the controls must show after Create; the tests then change
// the controls and read them back.
class CExchangeDlg : public CDialog {
 public:
  CExchangeDlg() : CDialog(100) {}
  std::string m_text = "hello";
  int m_number = 5;
  int m_check = 1;
  int m_radio = 2;
  std::string m_combo = "be";
  bool m_autoOk = false;
  int m_createSeen = 0;

 protected:
  // One function serves both directions, with dx deciding which. The order matters: 1001 comes
  // before 1002, so a bad number is found after m_text has been saved.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Text(dx, 1001, m_text);
    DDX_Text(dx, 1002, m_number);
    // Both bounds are allowed: 80 passes, while 81 and -1 are refused. It follows the exchange of
    // m_number so that it checks the value just read.
    DDV_MinMaxInt(dx, m_number, 0, 80);
    DDX_Check(dx, 1003, m_check);
    // 1004 is the first button of the group and m_radio a zero-based index, so 2 means button
    // 1006.
    DDX_Radio(dx, 1004, m_radio);
    DDX_CBString(dx, 1007, m_combo);
  }
  BOOL OnInitDialog() override {
    // The list is filled before the base call, so that the initial exchange finds "beta" there
    // when it looks for the prefix "be".
    HWND combo = GetDlgItem(1007);
    for (const char* s : {"alpha", "beta", "gamma"})
      ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    CDialog::OnInitDialog();
    // Posted rather than sent, so that OK is handled from the message loop after initialization
    // and not in the middle of it.
    if (m_autoOk) PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return TRUE;
  }
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    if (m == WM_CREATE) ++m_createSeen;
    return CDialog::OnWndMsg(m, w, l, r);
  }
};

// The buffer starts zeroed, so a control without text gives an empty string; text beyond 255
// characters is cut.
std::string ItemText(const CDialog& d, int id) {
  char buf[256] = {};
  ::GetWindowTextA(d.GetDlgItem(id), buf, sizeof(buf));
  return buf;
}

TEST(Dialog, ExchangesDataBothWays) {
  CExchangeDlg d;
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(d.m_createSeen, 1) << "the object is bound before WM_CREATE";
  EXPECT_EQ(ItemText(d, 1001), "hello");
  EXPECT_EQ(ItemText(d, 1002), "5");
  EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, 1003), BST_CHECKED);
  EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, 1006), BST_CHECKED);
  EXPECT_EQ(ItemText(d, 1007), "be") << "the text stands as given";
  // The three names are added in alphabetical order, so "beta" is index 1 whether or not the combo
  // sorts.
  EXPECT_EQ(::SendMessageA(d.GetDlgItem(1007), CB_GETCURSEL, 0, 0), 1) << "prefix match selected";

  ::SetDlgItemTextA(d.m_hWnd, 1001, "changed");
  ::SetDlgItemTextA(d.m_hWnd, 1002, " 80 ");
  ::CheckDlgButton(d.m_hWnd, 1003, BST_UNCHECKED);
  ::CheckRadioButton(d.m_hWnd, 1004, 1006, 1004);
  ::SetDlgItemTextA(d.m_hWnd, 1007, "typed");
  ASSERT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.m_text, "changed");
  // The control held " 80 ", so surrounding blanks are accepted, unlike the trailing letter in
  // "12x".
  EXPECT_EQ(d.m_number, 80);
  EXPECT_EQ(d.m_check, 0);
  EXPECT_EQ(d.m_radio, 0);
  EXPECT_EQ(d.m_combo, "typed");
  d.DestroyWindow();
}

TEST(Dialog, IntegerChecksUseTheStandardMessages) {
  CScriptedPrompts prompts;
  CExchangeDlg d;
  ASSERT_TRUE(d.Create());
  // The first four texts give no int, 99999999999 because it exceeds 32 bits; the last two are
  // integers that fail the range check instead.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"abc", "Please enter an integer."},
      {"12x", "Please enter an integer."},
      {"", "Please enter an integer."},
      {"99999999999", "Please enter an integer."},
      {"81", "Please enter an integer between 0 and 80."},
      {"-1", "Please enter an integer between 0 and 80."},
  };
  ::SetDlgItemTextA(d.m_hWnd, 1001, "changed");
  for (const Case& c : cases) {
    prompts.Clear();
    // Reset in each round, so that "changed" can only come from this round's UpdateData.
    d.m_text = "untouched";
    ::SetDlgItemTextA(d.m_hWnd, 1002, c.text);
    EXPECT_FALSE(d.UpdateData(TRUE)) << c.text;
    // An ASSERT, because the next lines index element 0.
    ASSERT_EQ(prompts.MessageTexts().size(), 1u) << c.text;
    EXPECT_EQ(prompts.MessageTexts()[0], c.message);
    EXPECT_EQ(prompts.Records()[0].caption, "FrameworkTest") << "the application's title";
    EXPECT_EQ(d.m_text, "changed") << "fields before the failing one were saved";
  }
  d.DestroyWindow();
}

TEST(Dialog, ModalEndsWithTheEndDialogResult) {
  CExchangeDlg d;
  d.m_autoOk = true;
  EXPECT_EQ(d.DoModal(), IDOK);
  // Nothing edited the control, so the text made the round trip from member to control and back.
  EXPECT_EQ(d.m_text, "hello") << "OK saved the controls";
  EXPECT_EQ(d.m_hWnd, nullptr);
}

// Start adds 1 and exit adds 10, so 1 means started only and 11 means each ran exactly once.
std::atomic<int> g_threadEvents{0};

class CProbeThread : public CWinThread {
 public:
  // The flag belongs to the caller and must outlive the thread object, whose destructor writes to
  // it.
  explicit CProbeThread(std::atomic<bool>* deleted) : m_deleted(deleted) {}
  ~CProbeThread() override { *m_deleted = true; }
  BOOL InitInstance() override {
    // Created here and not in the constructor, because a window belongs to the thread that creates
    // it and this code runs on the new one.
    m_wnd = new CProbeWnd;
    if (!m_wnd->CreateEx(0, nullptr, "thread", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
      return FALSE;
    m_pMainWnd = m_wnd;
    g_threadEvents += 1;
    // Published last: a test that sees the handle also sees the event count already raised.
    m_window = m_wnd->m_hWnd;
    return TRUE;
  }
  int ExitInstance() override {
    g_threadEvents += 10;
    // The probe's PostNcDestroy only counts, so the object outlives its window and has to be
    // deleted here.
    delete m_wnd;
    return 3;
  }
  std::atomic<HWND> m_window{nullptr};

 private:
  CProbeWnd* m_wnd = nullptr;
  std::atomic<bool>* m_deleted;
};

TEST(Thread, RunsUntilItsMainWindowIsDestroyedThenDeletesItself) {
  std::atomic<bool> deleted{false};
  g_threadEvents = 0;
  CProbeThread* t = new CProbeThread(&deleted);
  ASSERT_TRUE(t->CreateThread());
  HANDLE h;
  // The thread object deletes itself, so t must not be touched once the close is posted. The
  // duplicate handle keeps the wait and the exit code available after that.
  ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), t->m_hThread, GetCurrentProcess(), &h, 0,
                              FALSE, DUPLICATE_SAME_ACCESS));
  HWND window = nullptr;
  // Polls for up to about 5 seconds (500 times 10 ms). Reading t is valid here since nothing has
  // asked the window to close yet.
  for (int i = 0; i < 500 && !(window = t->m_window.load()); ++i) Sleep(10);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(g_threadEvents, 1);
  EXPECT_FALSE(deleted);
  ::PostMessageA(window, WM_CLOSE, 0, 0);  // default handling destroys the window
  ASSERT_EQ(WaitForSingleObject(h, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(h, &code);
  CloseHandle(h);
  EXPECT_EQ(code, 3u) << "the thread's result is ExitInstance's";
  EXPECT_EQ(g_threadEvents, 11);
  EXPECT_TRUE(deleted);
}

}  // namespace

namespace {

// A control object that counts the messages it gets itself.
class CCountingEdit : public CWnd {
 public:
  int setTexts = 0;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    // Counts and then passes the message on, so the edit still takes its text.
    if (m == WM_SETTEXT) ++setTexts;
    return CWnd::OnWndMsg(m, w, l, r);
  }
};

class CRadioDlg : public CDialog {
 public:
  CRadioDlg() : CDialog(101) {}
  int m_radio = 1;
  CCountingEdit m_edit;

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Radio(dx, 1004, m_radio);
    // Ties m_edit to the child window 1001, so messages for that control pass through
    // CCountingEdit.
    DDX_Control(dx, 1001, m_edit);
  }
};

// Defect: DDX_Radio counted the label between the buttons as a button.
TEST(DataExchange, RadioGroupCountsOnlyItsRadioButtons) {
  CRadioDlg d;
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(::IsDlgButtonChecked(d.m_hWnd, 1005), BST_CHECKED) << "index 1 is the second button";
  ::CheckRadioButton(d.m_hWnd, 1004, 1006, 1006);
  ASSERT_TRUE(d.UpdateData(TRUE));
  EXPECT_EQ(d.m_radio, 2);
  d.DestroyWindow();
}

// Defect: DDX_Control attached once, never subclassed, and kept the first run's handle.
TEST(DataExchange, ControlIsBoundAnewEachRunAndGetsItsMessages) {
  CRadioDlg d;
  // The same dialog object runs twice; the second Create makes a new edit window, and the binding
  // must follow it.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(d.Create());
    HWND edit = d.GetDlgItem(1001);
    EXPECT_EQ(d.m_edit.m_hWnd, edit);
    EXPECT_EQ(CWnd::FromHandle(edit), &d.m_edit);
    // Only the difference is checked, because earlier texts may already have been counted.
    int before = d.m_edit.setTexts;
    ::SetWindowTextA(edit, "x");
    EXPECT_EQ(d.m_edit.setTexts, before + 1);
    d.DestroyWindow();
    EXPECT_EQ(d.m_edit.m_hWnd, nullptr) << "unbound when its window went";
  }
}

// Defect: nested pumps swallowed WM_QUIT.
TEST(LongOperationPump, DispatchesWaitingMessagesAndKeepsTheQuit) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // Posted, so it waits in the queue until the pump dispatches it; clicked rises only if that
  // happens.
  w.PostMessage(WM_COMMAND, MAKEWPARAM(42, 0), 0);
  EXPECT_TRUE(PumpLongOperationMessages());
  EXPECT_EQ(w.clicked, 1);
  PostQuitMessage(7);
  w.PostMessage(WM_COMMAND, MAKEWPARAM(42, 0), 0);
  EXPECT_FALSE(PumpLongOperationMessages());
  MSG msg;
  // Fetching with PM_REMOVE proves the quit survived the pump and also clears it, so that later
  // pumps on this thread do not meet it.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "posted again";
  EXPECT_EQ(msg.wParam, 7u);
  w.DestroyWindow();
}

// Shared by the test and the sending thread. The answer is stored before done is set, so whoever
// sees done may read the answer.
struct SentToProbe {
  HWND to = nullptr;
  std::atomic<LRESULT> answer{0};
  std::atomic<bool> done{false};
};

DWORD WINAPI SendToProbe(void* p) {
  auto* s = static_cast<SentToProbe*>(p);
  // Blocks until the window's own thread processes sent messages, which is why the test must keep
  // pumping meanwhile. The probe answers 2 + 3 = 5.
  s->answer = SendMessageA(s->to, WM_USER + 1, 2, 3);
  s->done = true;
  return 0;
}

// The pump looks at the queue before it peeks: a quit with nothing else waiting, and a
// message another thread sends, are still seen.
TEST(LongOperationPump, SeesAQuitAloneAndMessagesSentFromAnotherThread) {
  CProbeWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  // The queue is emptied first, so that the quit posted below is the only thing waiting.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  EXPECT_TRUE(PumpLongOperationMessages());
  PostQuitMessage(3);
  EXPECT_FALSE(PumpLongOperationMessages());
  // The quit has to be taken out here, or the pump calls in the loop below would return false.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));

  SentToProbe sent;
  sent.to = w.m_hWnd;
  HANDLE sender = CreateThread(nullptr, 0, &SendToProbe, &sent, 0, nullptr);
  ASSERT_NE(sender, nullptr);
  for (int i = 0; i < 5000 && !sent.done; ++i) {
    EXPECT_TRUE(PumpLongOperationMessages());
    Sleep(1);
  }
  EXPECT_TRUE(sent.done);
  EXPECT_EQ(sent.answer, 5);
  // The sender uses sent, which lives on this stack, so its end is awaited before leaving.
  WaitForSingleObject(sender, 5000);
  CloseHandle(sender);
  w.DestroyWindow();
}

}  // namespace

namespace {

TEST(HelpSeam, HelpCallsAreRecordedWithTheProgramsHelpFile) {
  CRecordedHelp help;
  EXPECT_TRUE(TheApp()->WinHelp(nullptr, HELP_CONTEXT, 1004));
  EXPECT_TRUE(TheApp()->WinHelp(nullptr, HELP_FINDER, 0));
  auto calls = help.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, 1004u);
  EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_FINDER));
  // "FRAMEWORK_TEST.HLP" has 18 characters, so only the file name is compared, in upper case, and
  // the directory is left out.
  EXPECT_EQ(ToUpper(calls[0].helpFile.substr(calls[0].helpFile.size() - 18)),
            "FRAMEWORK_TEST.HLP") << calls[0].helpFile;
}

}  // namespace

namespace {

TEST(SpinButton, RangePositionAndBuddy) {
  // The up-down window class has to be registered before a window of it can be created.
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 200, 50, nullptr, nullptr));
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 60, 20, host.m_hWnd, nullptr,
                              nullptr, nullptr);
  // UDS_SETBUDDYINT makes the control write its position into the buddy's text, which the "50"
  // check relies on.
  HWND spin = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | UDS_SETBUDDYINT, 60, 0, 15, 20,
                              host.m_hWnd, nullptr, nullptr, nullptr);
  CSpinButtonCtrl control;
  ASSERT_TRUE(control.SubclassWindow(spin));
  control.SetBuddy(edit);
  control.SetRange(1, 9999);
  int lower = 0, upper = 0;
  control.GetRange(lower, upper);
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 9999);
  control.SetPos(50);
  char text[16] = {};
  GetWindowTextA(edit, text, sizeof(text));
  EXPECT_STREQ(text, "50") << "the buddy shows the position";
  bool valid = false;
  EXPECT_EQ(control.GetPos(&valid), 50);
  EXPECT_TRUE(valid);
  // The position is taken from the buddy's text, so a text that is no number must clear valid.
  SetWindowTextA(edit, "abc");
  control.GetPos(&valid);
  EXPECT_FALSE(valid);
  // Destroying the host destroys both child windows with it.
  host.DestroyWindow();
}

}  // namespace
