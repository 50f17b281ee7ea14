// The tray icon: its record and operations through a recording shell, and the real bar's
// handling of the shell's mouse messages, with its menu on the screen and the real mouse.
#include <cstring>

#include "bar_test_support.h"
#include "modal_stepper.h"
#include "resource.h"
#include "tray_icon.h"

namespace {

struct NotifyCall {
  DWORD message;
  TrayIconRecord record;
};
std::vector<NotifyCall> g_calls;
// What the recorder returns for each request; FALSE plays a shell that refuses. SetUp resets it,
// so a test may leave it changed.
BOOL g_shellAnswer = TRUE;

BOOL WINAPI RecordNotifyIcon(DWORD message, PNOTIFYICONDATAA data) {
  NotifyCall call = {message, {}};
  // Copies only as many bytes as the short record has. The parameter's type may be larger,
  // depending on the headers, and copying its full size would read past the record that was
  // passed. The copy also keeps the values as they were at the time of the call.
  std::memcpy(&call.record, data, sizeof(call.record));
  g_calls.push_back(call);
  return g_shellAnswer;
}

class TrayTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    g_calls.clear();
    g_shellAnswer = TRUE;
    m_shell = SetNotifyIconFunction(RecordNotifyIcon);
  }
  void TearDown() override {
    // The base class goes first, so that whatever it still takes down reaches the recorder and not
    // the real shell.
    BarTest::TearDown();
    SetNotifyIconFunction(m_shell);
  }

  // The menu opens at the cursor: put it where nothing else is.
  static constexpr POINT kMenuAt = {300, 300};
  // A point away from the menu, the bar and every other window of the test.
  static constexpr POINT kElsewhere = {900, 650};

 private:
  // The function that was installed before SetUp, kept so that TearDown can restore it.
  NotifyIconFunction m_shell = nullptr;
};

constexpr UINT kAllFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE;

TEST_F(TrayTest, RecordAddsModifiesAndDeletesOnlyWhatIsShown) {
  CTrayIcon tray(IDI_TARNW, nullptr);
  const TrayIconRecord& r = tray.Record();
  // With 4-byte pointers, six 4-byte fields and a 64-byte tip make 88. With 8-byte pointers, the
  // two handles and the padding before each bring the fields to 40 bytes, and the total to 104.
  EXPECT_EQ(r.cbSize, sizeof(void*) == 4 ? 88u : 104u) << "the Windows 95 record";
  EXPECT_EQ(r.uID, 111u);
  EXPECT_STREQ(r.szTip, "Tarnwick");
  EXPECT_EQ(r.hIcon, nullptr);
  EXPECT_TRUE(tray.SetIcon(0u));
  EXPECT_TRUE(g_calls.empty()) << "removing an icon that is not shown does nothing";

  EXPECT_TRUE(tray.SetIcon(IDI_TARNW));
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  tray.SetNotificationWnd(&window, WM_BAR_TRAYNOTIFY);
  EXPECT_TRUE(tray.SetIcon(IDI_TARNW));
  EXPECT_TRUE(tray.SetIcon(0u));
  EXPECT_TRUE(tray.SetIcon(0u));

  // Of the five SetIcon calls only three reach the shell: add, modify and delete. The removal
  // before the first add and the second one at the end find no icon shown.
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(g_calls[0].record.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP)) << "no window, no callback";
  EXPECT_NE(g_calls[0].record.hIcon, nullptr);
  EXPECT_EQ(g_calls[0].record.cbSize, r.cbSize);
  EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_MODIFY)) << "a second SetIcon adds no second icon";
  EXPECT_EQ(g_calls[1].record.uFlags, kAllFlags);
  EXPECT_EQ(g_calls[1].record.hWnd, window.m_hWnd);
  // 0x46F is WM_USER (0x400) plus 111.
  EXPECT_EQ(g_calls[1].record.uCallbackMessage, 0x46Fu);
  EXPECT_EQ(g_calls[2].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(g_calls[2].record.uID, 111u);
  EXPECT_EQ(r.hIcon, nullptr);
  window.DestroyWindow();
}

TEST_F(TrayTest, FailedAddIsTriedAgainAndTheDestructorRemovesTheIcon) {
  {
    CTrayIcon tray(IDI_TARNW, nullptr);
    g_shellAnswer = FALSE;
    EXPECT_FALSE(tray.SetIcon(IDI_TARNW));
    // The icon handle in the record marks the icon as shown. It must be null again after a refused
    // add, or the next SetIcon would send NIM_MODIFY for an icon the shell does not have.
    EXPECT_EQ(tray.Record().hIcon, nullptr);
    g_shellAnswer = TRUE;
    EXPECT_TRUE(tray.SetIcon(IDI_TARNW));
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_ADD));
  }
  // The tray object's block has ended, so the third request comes from its destructor.
  ASSERT_EQ(g_calls.size(), 3u);
  EXPECT_EQ(g_calls[2].message, static_cast<DWORD>(NIM_DELETE));
}

TEST_F(TrayTest, TipsAreCutToTheRecordAndAnEmptyTipIsLeftOut) {
  CTrayIcon tray(4242, nullptr);  // no string of that number
  EXPECT_STREQ(tray.Record().szTip, "");
  HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
  // With no tip to show, the request carries NIF_ICON alone. The next call brings 100 characters,
  // of which 63 and the null fill the 64-byte field.
  EXPECT_TRUE(tray.SetIcon(icon, nullptr));
  const std::string longTip(100, 'x');
  EXPECT_TRUE(tray.SetIcon(icon, longTip.c_str()));
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].record.uFlags, static_cast<UINT>(NIF_ICON));
  EXPECT_EQ(g_calls[0].record.hIcon, icon);
  EXPECT_EQ(g_calls[1].record.uFlags, static_cast<UINT>(NIF_ICON | NIF_TIP));
  EXPECT_EQ(std::string(g_calls[1].record.szTip), std::string(63, 'x'));
}

TEST_F(TrayTest, BarShowsItsIconFromCreationToDestruction) {
  CTarnwDlg& bar = StartBar();
  ASSERT_EQ(g_calls.size(), 1u);
  const TrayIconRecord& added = g_calls[0].record;
  EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(added.hWnd, bar.m_hWnd);
  EXPECT_EQ(added.uID, 111u);
  EXPECT_EQ(added.uCallbackMessage, WM_USER + 111);
  // The very first request already has NIF_MESSAGE, so the bar sets its notification window before
  // it shows the icon and needs no NIM_MODIFY.
  EXPECT_EQ(added.uFlags, kAllFlags);
  EXPECT_STREQ(added.szTip, "Tarnwick");
  bar.DestroyWindow();
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(g_calls[1].record.hWnd, added.hWnd);
}

// The icon is added before the option takes effect, so switching it off shows up as an add
// followed by a delete, not as no request at all.
TEST_F(TrayTest, SystemTrayOffRemovesTheIconAtStart) {
  PutDword("SystemTray", 0);
  CTarnwDlg& bar = StartBar();
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].message, static_cast<DWORD>(NIM_ADD));
  EXPECT_EQ(g_calls[1].message, static_cast<DWORD>(NIM_DELETE));
  EXPECT_EQ(bar.m_trayIcon.Record().hIcon, nullptr);
}

// wParam is the icon's number and lParam the mouse message. Number 112 is not the bar's, so even
// the messages the bar acts on have no effect. WM_LBUTTONUP can stand among the others because
// this bar is not hidden and its state has nothing to change.
TEST_F(TrayTest, OtherIconsAndOtherMouseMessagesAreLeftAlone) {
  CTarnwDlg& bar = StartBar();
  const EdgeBarState before = bar.GetState();
  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 112, WM_RBUTTONUP), 0);
  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 112, WM_LBUTTONDBLCLK), 0);
  for (UINT mouse : {WM_MOUSEMOVE, WM_RBUTTONDOWN, WM_LBUTTONDOWN, WM_LBUTTONUP})
    EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 111, mouse), 0) << mouse;
  EXPECT_EQ(ShownMenuWindow(), nullptr);
  EXPECT_EQ(std::memcmp(&before, &bar.GetState(), sizeof(before)), 0);
}

TEST_F(TrayTest, LeftClickRevealsAnAutoHiddenBarAndBringsItForward) {
  CTarnwDlg& bar = StartBar();
  RECT docked;
  GetWindowRect(bar.m_hWnd, &docked);
  bar.SendMessage(WM_COMMAND, ID_AUTO_HIDE);
  ASSERT_EQ(bar.GetState().autoHide, 1);
  HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "other", WS_POPUP | WS_VISIBLE, 500,
                               400, 20, 20, nullptr, nullptr, nullptr, nullptr);
  // Another window takes the foreground first; otherwise the later check would pass without the
  // click having done anything.
  SetForegroundWindow(other);
  PumpWaitingMessages();
  ASSERT_NE(GetForegroundWindow(), bar.m_hWnd);

  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 111, WM_LBUTTONUP), 0) << "no menu for it";
  PumpWaitingMessages();
  EXPECT_EQ(bar.GetState().autoHide, 0);
  EXPECT_EQ(bar.GetState().alwaysOnTop, 1);
  EXPECT_EQ(GetForegroundWindow(), bar.m_hWnd);
  RECT shown;
  GetWindowRect(bar.m_hWnd, &shown);
  EXPECT_TRUE(EqualRect(&shown, &docked)) << "docked in full again";
  DestroyWindow(other);
}

TEST_F(TrayTest, DoubleClickResetsTheDocking) {
  CTarnwDlg& bar = StartBar();
  EdgeBarState floating = bar.GetState();
  // Position and always-on-top are both moved off their defaults, so that the reset has something
  // to undo.
  floating.state = EdgeGeometry::kStateFloating;
  floating.alwaysOnTop = 0;
  bar.SetState(floating);
  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 111, WM_LBUTTONDBLCLK), 1);
  EXPECT_EQ(bar.GetState().state, ABE_TOP);
  EXPECT_EQ(bar.GetState().alwaysOnTop, 1);
  EXPECT_EQ(bar.GetState().autoHide, 0);
}

TEST_F(TrayTest, RightClickShowsTheMenuAtTheCursorAndAClickElsewhereClosesIt) {
  CTarnwDlg& bar = StartBar();
  bar.SendMessage(WM_COMMAND, ID_ALWAYS_ON_TOP);  // a state the menu's command would change
  const EdgeBarState before = bar.GetState();
  SetCursorPos(kMenuAt.x, kMenuAt.y);
  struct {
    bool shown = false;
    UINT firstId = 0;
    UINT defaultItem = 0;
    RECT rect = {};
    HWND foreground = nullptr;
  } seen;
  // Runs repeatedly while SendMessage is inside the menu's own message loop; returning false means
  // "not finished". It waits for the menu, records it and clicks elsewhere once, and from then on
  // is finished as soon as the menu window has gone.
  CModalStepper stepper([&] {
    HWND menuWindow = ShownMenuWindow();
    if (seen.shown) return menuWindow == nullptr;
    if (!menuWindow) return false;
    HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    seen.shown = true;
    seen.firstId = GetMenuItemID(menu, 0);
    // TRUE asks for the position instead of the command number, so 0 means the first item; a menu
    // with no default would give -1.
    seen.defaultItem = GetMenuDefaultItem(menu, TRUE, 0);
    GetWindowRect(menuWindow, &seen.rect);
    // The bar has to be in the foreground while its menu is open, because Windows does not close a
    // popup menu on a click elsewhere when its owner is not.
    seen.foreground = GetForegroundWindow();
    ClickAt(kElsewhere);
    return false;
  });
  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 111, WM_RBUTTONUP), 1);
  EXPECT_FALSE(stepper.GaveUp()) << "the click elsewhere closes the menu";
  EXPECT_EQ(ShownMenuWindow(), nullptr);
  ASSERT_TRUE(seen.shown);
  EXPECT_EQ(seen.firstId, static_cast<UINT>(ID_FORCE_REDRAW));
  EXPECT_EQ(seen.defaultItem, 0u) << "the first item is the default, in bold";
  EXPECT_EQ(seen.rect.left, kMenuAt.x);
  EXPECT_EQ(seen.rect.top, kMenuAt.y);
  EXPECT_EQ(seen.foreground, bar.m_hWnd);
  PumpWaitingMessages();
  EXPECT_EQ(std::memcmp(&before, &bar.GetState(), sizeof(before)), 0) << "no command ran";
}

TEST_F(TrayTest, AboutChosenFromTheTrayMenuShowsTheVersion) {
  theApp.m_strVersion = "1.2.3.4";
  CTarnwDlg& bar = StartBar();
  SetCursorPos(kMenuAt.x, kMenuAt.y);
  bool clicked = false;
  std::string version;
  // Works in two stages. Until the click is made it looks for the About item and clicks its
  // centre; after that it waits for the box, reads the version and closes it. IDOK is posted, not
  // sent, so this step returns before the box goes away.
  CModalStepper stepper([&] {
    if (!clicked) {
      HWND menuWindow = ShownMenuWindow();
      if (!menuWindow) return false;
      HMENU menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        RECT item;
        if (GetMenuItemID(menu, i) != ID_APP_ABOUT || !GetMenuItemRect(nullptr, menu, i, &item))
          continue;
        ClickAt({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        clicked = true;
      }
      return false;
    }
    HWND about = FindThreadWindow("#32770", "About Tarnwick");
    if (!about) return false;
    version = DlgItemText(about, 1103);
    PostMessageA(about, WM_COMMAND, IDOK, 0);
    return true;
  });
  EXPECT_EQ(bar.SendMessage(WM_BAR_TRAYNOTIFY, 111, WM_RBUTTONUP), 1);
  PumpWaitingMessages();  // the menu's command runs the box
  EXPECT_TRUE(clicked);
  EXPECT_FALSE(stepper.GaveUp());
  EXPECT_EQ(version, "Version 1.2.3.4");
  EXPECT_EQ(FindThreadWindow("#32770", "About Tarnwick"), nullptr);
}

}  // namespace
