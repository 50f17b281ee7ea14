// Context help: message boxes with a help context, and F1 (WM_HELP) climbing from a control
// through its dialog and the dialog's owner to whoever has the Help command, always ending
// at the help seam.
#include <gtest/gtest.h>

#include "app.h"
#include "dialog.h"
#include "frame.h"
#include "framework_res.h"
#include "help_test_ids.h"
#include "prompts.h"
#include "propsheet.h"
#include "recorded_help.h"
#include "scripted_prompts.h"
#include "test_env.h"
#include "window_harness.h"

namespace {

// All different, so the recorded context alone tells which object answered the help request.
constexpr DWORD kAppContext = 11, kFrameContext = 22, kDialogContext = 33, kSheetContext = 44;

// As the bar's application: it answers Help only while its flag is set.
class CHelpApp : public CWinApp {
 public:
  bool m_helpOn = false;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CHelpApp> map[] = {
        OnCommand(ID_HELP, &CHelpApp::OnHelp),
    };
    // With the flag off the map is skipped, and the application behaves as if it had no Help
    // command.
    return (m_helpOn && DispatchMessageMap(this, map, m, w, l, r)) || CWinApp::OnWndMsg(m, w, l, r);
  }

 private:
  void OnHelp() { WinHelp(nullptr, HELP_CONTEXT, kAppContext); }
};
CHelpApp theApp;

// Has its Help command at all times, so a request that climbs as far as this frame stops here.
class CHelpFrame : public CFrameWnd {
 public:
  // The tests keep the frame on the stack, so it must not delete itself when its window is
  // destroyed.
  CHelpFrame() { m_bAutoDelete = false; }

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CHelpFrame> map[] = {
        OnCommand(ID_HELP, &CHelpFrame::OnHelp),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CFrameWnd::OnWndMsg(m, w, l, r);
  }

 private:
  void OnHelp() { theApp.WinHelp(m_hWnd, HELP_CONTEXT, kFrameContext); }
};

// With ownHelp false the dialog's map is skipped, which leaves the command to the owner or the
// application.
class CHelpDialog : public CDialog {
 public:
  CHelpDialog(CWnd* owner, bool ownHelp) : CDialog(IDD_HELP_DIALOG, owner), m_ownHelp(ownHelp) {}

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CHelpDialog> map[] = {
        OnCommand(ID_HELP, &CHelpDialog::OnHelp),
    };
    return (m_ownHelp && DispatchMessageMap(this, map, m, w, l, r)) || CDialog::OnWndMsg(m, w, l, r);
  }

 private:
  void OnHelp() { theApp.WinHelp(m_hWnd, HELP_CONTEXT, kDialogContext); }
  bool m_ownHelp;
};

// Reduces the recorded calls to their context numbers, in call order, and checks on the way that
// each was a HELP_CONTEXT request.
std::vector<ULONG_PTR> Contexts(const CRecordedHelp& help) {
  std::vector<ULONG_PTR> contexts;
  for (const CRecordedHelp::Call& c : help.Calls()) {
    EXPECT_EQ(c.command, static_cast<UINT>(HELP_CONTEXT));
    contexts.push_back(c.data);
  }
  return contexts;
}

// F1 pressed in hWnd, through this thread's own loop.
void PressF1(HWND hWnd) {
  PostF1(hWnd);
  PumpThroughThread(theApp);
}

// Polls every 5 ms for about five seconds without handling messages. The unsigned subtraction
// stays right when the tick count wraps, and the last call catches a condition that came true
// during the final sleep.
bool WaitUntil(const std::function<bool()>& done) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 5000; Sleep(5))
    if (done()) return true;
  return done();
}

// A real message box: F1 or its Help button asks for help, once; then OK closes it.
TEST(MessageBoxHelp, F1AndTheHelpButtonOpenTheBoxsContextOrAskItsOwner) {
  CHelpFrame frame;
  ASSERT_TRUE(frame.LoadFrame(IDR_HELP_FRAME, WS_OVERLAPPEDWINDOW));
  // A box with a context expects that number back; a box with context 0 expects the frame's,
  // because the request goes to the owner.
  struct Case {
    const char* name;
    UINT type;
    DWORD context;
    bool button;
    ULONG_PTR expected;
  } cases[] = {
      {"F1 with a context", MB_OK | MB_ICONEXCLAMATION, 0xE000, false, 0xE000},
      {"Help button with a context", MB_OK | MB_HELP, 0xE000, true, 0xE000},
      {"F1 without a context: the owner's Help", MB_OK, 0, false, kFrameContext},
      {"Help button without a context", MB_OK | MB_HELP, 0, true, kFrameContext},
  };
  CSystemPrompts system;
  for (const Case& c : cases) {
    // A fresh recorder for each case, so that exactly one call is expected every time.
    CRecordedHelp help;
    // Has to be set up before HelpMessageBox, which does not return until the box is closed; the
    // function given here does the closing.
    CModalDriver driver("HelpTest", [&](HWND box) {
      if (c.button)
        PostMessageA(GetDlgItem(box, IDHELP), BM_CLICK, 0, 0);
      else
        PostF1(GetDlgItem(box, IDOK));
      // OK must wait until the help call is recorded, or the box could close before the request is
      // handled.
      WaitUntil([&] { return !help.Calls().empty(); });
      PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    // IDOK comes from the command the driver posts at the end.
    EXPECT_EQ(system.HelpMessageBox(frame.m_hWnd, "Question", "HelpTest", c.type, c.context), IDOK)
        << c.name;
    EXPECT_TRUE(driver.Ran()) << c.name;
    EXPECT_EQ(Contexts(help), std::vector<ULONG_PTR>{c.expected}) << c.name;
  }
  frame.DestroyWindow();
}

TEST(MessageBoxHelp, TheProgramsBoxesCarryTheirContextToThePrompts) {
  // Takes the place of real boxes, so AppMessageBox returns without a user and its arguments can
  // be inspected.
  CScriptedPrompts prompts;
  AppMessageBox("Out of range.", MB_OK | MB_ICONEXCLAMATION, nullptr, 0xE000);
  AppMessageBox("Plain.");
  auto records = prompts.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].helpContext, 0xE000u);
  EXPECT_EQ(records[0].caption, "HelpTest");
  // Leaving the argument out is recorded as context 0, meaning no help context.
  EXPECT_EQ(records[1].helpContext, 0u);
}

// F1 in a dialog's edit field: the first of dialog, its owner frame, the application that has
// a Help command answers; nobody at all means no help.
TEST(HelpRouting, F1InADialogReachesTheNearestHelpCommand) {
  CHelpFrame frame;
  ASSERT_TRUE(frame.LoadFrame(IDR_HELP_FRAME, WS_OVERLAPPEDWINDOW));
  // In the first row all three could answer and the dialog wins. The third has no owner, so the
  // frame is passed over and the application answers; the last leaves nobody, so no call is
  // recorded.
  struct Case {
    const char* name;
    bool dialogHelp;
    bool owned;
    bool appHelp;
    std::vector<ULONG_PTR> expected;
  } cases[] = {
      {"the dialog's own", true, true, true, {kDialogContext}},
      {"the owner frame's", false, true, true, {kFrameContext}},
      {"the application's", false, false, true, {kAppContext}},
      {"none", false, false, false, {}},
  };
  for (const Case& c : cases) {
    theApp.m_helpOn = c.appHelp;
    CRecordedHelp help;
    CHelpDialog dlg(c.owned ? &frame : nullptr, c.dialogHelp);
    ASSERT_TRUE(dlg.Create()) << c.name;
    HWND edit = dlg.GetDlgItem(IDC_HELP_EDIT);
    // F1 starts from the focused edit field, so the request has to climb out of a child control
    // first.
    SetFocus(edit);
    PressF1(edit);
    EXPECT_EQ(Contexts(help), c.expected) << c.name;
    dlg.DestroyWindow();
  }
  // The application object is shared by all tests here, so the flag goes back to its initial
  // state.
  theApp.m_helpOn = false;
  frame.DestroyWindow();
}

class CHelpPage : public CPropertyPage {
 public:
  CHelpPage() : CPropertyPage(IDD_HELP_PAGE) {}
};

class CHelpSheet : public CPropertySheet {
 public:
  // The Help button is requested in the constructor, before the sheet's window is created.
  CHelpSheet() : CPropertySheet("Help Sheet") { SetHelpButton(); }

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    static const MessageMapEntry<CHelpSheet> map[] = {
        OnCommand(ID_HELP, &CHelpSheet::OnHelp),
    };
    return DispatchMessageMap(this, map, m, w, l, r) || CPropertySheet::OnWndMsg(m, w, l, r);
  }

 private:
  void OnHelp() { theApp.WinHelp(m_hWnd, HELP_CONTEXT, kSheetContext); }
};

TEST(HelpRouting, ASheetsHelpButtonAndF1InItsPageReachItsHelpCommand) {
  CRecordedHelp help;
  // Declared before the sheet that refers to it, so the page is destroyed after the sheet.
  CHelpPage page;
  CHelpSheet sheet;
  sheet.AddPage(&page);
  ASSERT_TRUE(sheet.Create());
  HWND button = sheet.GetDlgItem(IDHELP);
  ASSERT_TRUE(button);
  EXPECT_TRUE(IsWindowVisible(button));
  EXPECT_TRUE(IsWindowEnabled(button));
  sheet.PressButton(PSBTN_HELP);
  // Lets the button press run its course before F1 is posted, so the two requests are recorded one
  // after the other.
  PumpWaitingMessages();
  // The page's controls can be looked up only now, once Create has built the sheet and its page.
  HWND edit = page.GetDlgItem(IDC_HELP_EDIT);
  SetFocus(edit);
  PressF1(edit);
  // One entry from the button and one from F1; both end at the sheet, since the page has no Help
  // command of its own.
  EXPECT_EQ(Contexts(help), (std::vector<ULONG_PTR>{kSheetContext, kSheetContext}));
  ::DestroyWindow(sheet.Detach());

  // A sheet without one shows no Help button.
  CHelpPage plainPage;
  CPropertySheet plain("Plain Sheet");
  plain.AddPage(&plainPage);
  ASSERT_TRUE(plain.Create());
  HWND plainButton = plain.GetDlgItem(IDHELP);
  // Either form is accepted: the button may be missing or merely hidden.
  EXPECT_TRUE(!plainButton || !IsWindowVisible(plainButton));
  ::DestroyWindow(plain.Detach());
}

}  // namespace
