// A control's help in the Paragraph and Tabs dialogs (F1 on the control, or its context
// menu's click) shows the control's text from the help in a popup beside it, through the
// program's help route; a key, a click or the loss of the focus closes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <string>

#include "app.h"
#include "help_route.h"
#include "help_topics.h"
#include "measure_ddx.h"
#include "paragraph_dlg.h"
#include "tabstops_dlg.h"
#include "test_env.h"
#include "viewer_resource.h"
#include "window_harness.h"

namespace {

class CTestApp : public CWinApp {};
CTestApp theApp;

BOOL CALLBACK FindPopup(HWND wnd, LPARAM found) {
  char name[64] = {};
  GetClassNameA(wnd, name, sizeof(name));
  if (strcmp(name, "TarnwickHelpPopup") != 0) return TRUE;
  *reinterpret_cast<HWND*>(found) = wnd;
  return FALSE;
}

// This thread's popup (other test processes share the desktop).
HWND Popup() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindPopup, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs this thread's loop until done, for up to two seconds.
bool PumpUntil(const std::function<bool()>& done) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < 2000; Sleep(10)) {
    PumpThroughThread(theApp);
    if (done()) return true;
  }
  return done();
}

// F1 (or the context menu's click) on the control, until its popup is there: the tests share
// one desktop, and a window of another test taking the focus closes a popup at once, as it
// should. Three tries.
HWND OpenPopup(HWND dialog, HWND control, bool contextMenu) {
  for (int tries = 0; tries < 3; ++tries) {
    SetFocus(control);
    if (contextMenu)
      PostMessageA(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), MAKELPARAM(-1, -1));
    else
      PostF1(GetFocus());
    if (PumpUntil([] { return Popup() != nullptr; })) return Popup();
  }
  return nullptr;
}

PARAFORMAT Format() {
  PARAFORMAT pf = {};
  pf.cbSize = sizeof(pf);
  return pf;
}

class HelpPopupTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadMeasureUnitNames();
    m_previous = SetHelp(&m_route);
  }
  void TearDown() override { SetHelp(m_previous); }

  CHelpRoute m_route{WindowContext{}};
  IHelp* m_previous = nullptr;
};

TEST_F(HelpPopupTest, F1OrTheContextMenuOnAControlShowsItsTextBesideIt) {
  struct Case {
    const char* name;
    bool tabs;
    int control;
    DWORD helpId;
    const char* starts;
    bool contextMenu;
  } cases[] = {
      {"Paragraph's left indent, F1", false, IDC_VIEWER_LEFT_INDENT, HIDC_VIEWER_LEFT_INDENT, "Left:", false},
      {"Paragraph's alignment, F1", false, IDC_VIEWER_ALIGNMENT, HIDC_VIEWER_ALIGNMENT, "Alignment:", false},
      {"Paragraph's first line, context menu", false, IDC_VIEWER_FIRST_INDENT, HIDC_VIEWER_FIRST_INDENT,
       "First line:", true},
      {"Tabs' position (its edit field), F1", true, IDC_VIEWER_TAB_POSITION, HIDC_VIEWER_TAB_POSITION,
       "Tab stop position:", false},
  };
  for (const Case& c : cases) {
    CParagraphDlg paragraph(Format(), nullptr);
    paragraph.m_nWordWrap = 1;
    CTabStopsDlg tabs(Format(), nullptr);
    CDialog& dlg = c.tabs ? static_cast<CDialog&>(tabs) : paragraph;
    ASSERT_TRUE(dlg.Create()) << c.name;
    HWND control = dlg.GetDlgItem(c.control);
    HWND popup = OpenPopup(dlg.m_hWnd, control, c.contextMenu);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_EQ(WindowText(popup), HelpPopupOfControl(c.helpId)) << c.name;
    EXPECT_EQ(WindowText(popup).rfind(c.starts, 0), 0u) << c.name << ": " << WindowText(popup);
    RECT at, beside;
    GetWindowRect(control, &at);
    GetWindowRect(popup, &beside);
    EXPECT_TRUE(beside.top >= at.bottom || beside.bottom <= at.top) << c.name << ": not over the control";
    EXPECT_LT(abs(beside.left - at.left), 50) << c.name;
    DestroyWindow(popup);
    dlg.DestroyWindow();
  }
}

TEST_F(HelpPopupTest, AKeyAClickOrTheLossOfTheFocusClosesThePopupAndTheFocusGoesBack) {
  struct Case {
    const char* name;
    std::function<void(HWND popup, HWND other)> act;
    bool focusBack;  // to the control the popup was for
  } cases[] = {
      {"a key", [](HWND popup, HWND) { PostMessageA(popup, WM_KEYDOWN, VK_SPACE, 0); }, true},
      {"a click", [](HWND popup, HWND) { PostMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); },
       true},
      {"the focus elsewhere", [](HWND, HWND other) { SetFocus(other); }, false},
  };
  for (const Case& c : cases) {
    CParagraphDlg dlg(Format(), nullptr);
    dlg.m_nWordWrap = 1;
    ASSERT_TRUE(dlg.Create()) << c.name;
    HWND control = dlg.GetDlgItem(IDC_VIEWER_RIGHT_INDENT);
    HWND other = dlg.GetDlgItem(IDC_VIEWER_LEFT_INDENT);
    HWND popup = OpenPopup(dlg.m_hWnd, control, false);
    ASSERT_NE(popup, nullptr) << c.name;
    EXPECT_TRUE(IsWindowVisible(popup)) << c.name;
    c.act(popup, other);
    EXPECT_TRUE(PumpUntil([&] { return !IsWindow(popup); })) << c.name << ": closed";
    EXPECT_EQ(GetFocus(), c.focusBack ? control : other) << c.name;
    dlg.DestroyWindow();
  }
}

}  // namespace
