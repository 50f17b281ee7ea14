// The docking dialog under the test system's shell. Every toolbar message is recorded on its
// way there; the recorder also keeps the one-auto-hide-bar-per-edge rule, which this shell
// does not enforce. Expected rectangles are taken relative to the shell's own answers, since
// other test processes may hold toolbars on the same desktop.
#include "edgebar.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <vector>

#include "scripted_prompts.h"

using namespace EdgeGeometry;

// Drives a docking dialog with records and window messages, then compares what it asked of the
// shell with where its window ended up. RecordAppBarMessage takes the place of the shell call: it
// answers the auto-hide and taskbar-state questions from g_shell, passes the rest to the real
// shell, and logs request and answer. The EdgeBar fixture resets g_shell and installs the recorder
// before a test, and removes it after the windows are gone. Tests mostly create a dialog with
// CreateBar, apply a record with Dock, and read the log, the changes noted by CDockTestDlg and the
// real window rectangle.
std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
bool operator==(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

namespace {

// One message as seen from both sides: rectIn is what the dialog asked for and rectOut what the
// shell made of it. The edge is kept as an int so that it compares directly with dock states.
struct ShellCall {
  DWORD message;
  HWND hWnd;
  UINT callback;
  int edge;
  RECT rectIn, rectOut;
  LPARAM lParam;
};

struct RecordingShell {
  std::vector<ShellCall> calls;
  // Indexed by the ABE_ edge value, 0 to 3; null means that the edge has no auto-hide bar.
  HWND autoHideBar[4] = {};
  // While this is true, ABM_GETSTATE is answered with taskbarState, so the desktop's own taskbar
  // settings cannot change a test's outcome.
  bool scriptTaskbarState = true;
  UINT taskbarState = 0;

  // Returns copies, oldest first, so a result stays usable after calls is cleared.
  std::vector<ShellCall> Of(DWORD message, HWND hWnd) const {
    std::vector<ShellCall> out;
    for (const ShellCall& c : calls)
      if (c.message == message && c.hWnd == hWnd) out.push_back(c);
    return out;
  }
};
RecordingShell g_shell;

UINT_PTR WINAPI RecordAppBarMessage(DWORD message, PAPPBARDATA data) {
  // The shell writes its answer into the same structure, so the request has to be copied before
  // the message is handled.
  ShellCall call = {message, data->hWnd, data->uCallbackMessage, static_cast<int>(data->uEdge),
                    data->rc, data->rc, data->lParam};
  UINT_PTR result = 0;
  const UINT edge = data->uEdge;
  if (message == ABM_SETAUTOHIDEBAR && edge < 4) {
    HWND& holder = g_shell.autoHideBar[edge];
    // A zero lParam gives the edge up. The slot is cleared just for the window that holds it, but
    // the answer is TRUE either way.
    if (!data->lParam) {
      if (holder == data->hWnd) holder = nullptr;
      result = TRUE;
    } else if (!holder || holder == data->hWnd) {
      // A free edge, or one this window already holds, is granted. A claim by a second window
      // falls through with result 0, which is the refusal the dialog has to handle.
      holder = data->hWnd;
      result = TRUE;
    }
  } else if (message == ABM_GETAUTOHIDEBAR && edge < 4) {
    result = reinterpret_cast<UINT_PTR>(g_shell.autoHideBar[edge]);
  } else if (message == ABM_GETSTATE && g_shell.scriptTaskbarState) {
    result = g_shell.taskbarState;
  } else {
    // Registration, queries and positions take effect on the real desktop, which is why the tests
    // build their expectations from the recorded answers.
    result = SHAppBarMessage(message, data);
  }
  call.rectOut = data->rc;
  g_shell.calls.push_back(call);
  return result;
}

// Notes the dialog's callbacks in the order they arrive, so tests can tell a state proposed during
// a drag from one that was applied.
class CDockTestDlg : public CEdgeBarDialog {
 public:
  struct Change {
    BOOL proposed;
    int state;
  };
  std::vector<Change> changes;
  std::vector<BOOL> arranges;

  CDockTestDlg() : CEdgeBarDialog(200) {}

 protected:
  void OnDockStateChanged(BOOL proposed, int state) override {
    changes.push_back({proposed, state});
  }
  void OnArrangeWindows(BOOL beginning) override { arranges.push_back(beginning); }
};

const int kScreenW = GetSystemMetrics(SM_CXSCREEN);
const int kScreenH = GetSystemMetrics(SM_CYSCREEN);
// In ABE_ order: left 150 wide, top 40 high, right 160 wide, bottom 50 high. The four values
// differ so that a mix-up between edges shows in the result.
constexpr int kThickness[4] = {150, 40, 160, 50};
constexpr RECT kFloatRect = {200, 150, 600, 220};

RECT WindowRect(HWND hWnd) {
  RECT r = {};
  GetWindowRect(hWnd, &r);
  return r;
}
bool IsTopmost(HWND hWnd) { return (GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
bool IsEmpty(const RECT& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

// The docked rectangle: what the shell left of the screen, cut to the edge's thickness.
RECT Docked(int edge, RECT area, int thickness = -1) {
  // A negative thickness selects the edge's entry in kThickness, so the edge must then be 0 to 3;
  // a floating state must not be passed here.
  if (thickness < 0) thickness = kThickness[edge];
  // The side lying on the screen edge stays and the opposite one moves. Cutting {0,0,1920,1080}
  // for the right edge at 160 gives {1760,0,1920,1080}.
  switch (edge) {
    case ABE_LEFT: area.right = area.left + thickness; break;
    case ABE_TOP: area.bottom = area.top + thickness; break;
    case ABE_RIGHT: area.left = area.right - thickness; break;
    case ABE_BOTTOM: area.top = area.bottom - thickness; break;
  }
  return area;
}
int Thickness(int edge, const RECT& r) {
  return edge == ABE_LEFT || edge == ABE_RIGHT ? r.right - r.left : r.bottom - r.top;
}

// A window of the test's thread that takes the foreground from the bars.
HWND OtherWindow() {
  // Created on the first call and kept for the rest of the process, so later tests share it. It
  // belongs to the thread that made that first call.
  static HWND other = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "other", WS_POPUP | WS_VISIBLE,
                                      kScreenW / 2, kScreenH / 2, 8, 8, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr);
  return other;
}

// Makes p the cursor position of the next message handled, the way a real mouse move does:
// the move is captured by hWnd and taken from its queue. The thread must be in the
// foreground for its capture to get the mouse; the other window keeps it there. Other test
// processes share the desktop's mouse, so a move that arrives elsewhere is made again.
bool TryPlaceMessageCursor(HWND hWnd, POINT p) {
  if (GetForegroundWindow() != OtherWindow() && GetForegroundWindow() != hWnd)
    SetForegroundWindow(OtherWindow());
  SetCapture(hWnd);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  // Absolute mouse input runs over 65536 units per screen, and the division rounds up so that
  // scaling back lands on the same pixel. At width 1920, x = 500 becomes 17067, which maps back to
  // 500; rounding down to 17066 would give 499.
  in.mi.dx = (p.x * 65536 + kScreenW - 1) / kScreenW;
  in.mi.dy = (p.y * 65536 + kScreenH - 1) / kScreenH;
  in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  bool got = SendInput(1, &in, sizeof(in)) == 1;
  MSG msg;
  // Waits for the move in steps of 5 ms, about half a second in all, and gives up on the last
  // pass.
  for (int i = 0; got && i < 100; ++i) {
    // Taking the move from the queue is what sets the position GetMessagePos reports. The filter
    // leaves other posted messages where they are.
    if (PeekMessageA(&msg, hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) break;
    if (i == 99) got = false;
    Sleep(5);
  }
  ReleaseCapture();
  const DWORD pos = GetMessagePos();
  // The casts to short keep the sign of coordinates left of or above the primary screen. A move
  // that arrived with another position counts as a failure and is tried again by the caller.
  return got && static_cast<short>(LOWORD(pos)) == p.x && static_cast<short>(HIWORD(pos)) == p.y;
}

void PlaceMessageCursor(HWND hWnd, POINT p) {
  bool placed = false;
  for (int attempt = 0; attempt < 20 && !placed; ++attempt) placed = TryPlaceMessageCursor(hWnd, p);
  // A failed assertion here leaves this helper but not the test that called it, so the
  // expectations that follow in the test still run.
  ASSERT_TRUE(placed) << "no mouse move to " << p.x << "," << p.y << " arrived";
}

void SetCtrl(bool down) {
  BYTE keys[256];
  GetKeyboardState(keys);
  // Sets the high bit, which marks a key as down, in the calling thread's key table. No key event
  // is produced, and the dialog sees the change because its messages are handled on this thread.
  keys[VK_CONTROL] = down ? 0x80 : 0;
  SetKeyboardState(keys);
}

class EdgeBar : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAppBarNotifyMessage();
    g_shell = RecordingShell();
    m_previousShell = SetAppBarMessageFunction(&RecordAppBarMessage);
  }
  void TearDown() override {
    // Windows go first, while the recorder is still installed, so that their unregistration is
    // answered by the same shell that registered them. Tests that destroyed their own window are
    // skipped.
    for (auto& d : m_dialogs)
      if (d->IsWindow()) d->DestroyWindow();
    SetCtrl(false);
    SetAppBarMessageFunction(m_previousShell);
  }
  // A dialog set up as the bar sets itself up, with the test's thicknesses and floating place
  // applied before the window exists.
  CDockTestDlg& CreateBar() {
    // Held by pointer so that the reference returned for a first bar stays valid when a second one
    // makes the vector grow.
    m_dialogs.push_back(std::make_unique<CDockTestDlg>());
    CDockTestDlg& d = *m_dialogs.back();
    EdgeBarState s = d.GetState();
    for (int e = 0; e < 4; ++e) s.dockSize[e] = kThickness[e];
    s.floatRect = kFloatRect;
    d.SetState(s);
    EXPECT_TRUE(d.Create());
    // Comes after Create, so the window is created with nothing allowed and reports no state
    // change; the creation test relies on this order.
    d.SetAllowedStates(0x37);
    RECT client;
    GetClientRect(d.m_hWnd, &client);
    // The vertical step is the client height of the new window. It must not be 0, since that turns
    // off sizing at the top and bottom borders.
    d.SetSizingSteps(1, client.bottom);
    return d;
  }
  static void Dock(CDockTestDlg& d, int state, BOOL autoHide = FALSE, BOOL onTop = FALSE) {
    // Starts from the current record, so thicknesses and floating rectangle carry over from one
    // docking to the next. The flags do not: leaving them out clears both.
    EdgeBarState s = d.GetState();
    s.state = state;
    s.autoHide = autoHide;
    s.alwaysOnTop = onTop;
    d.SetState(s);
  }
  // The area the shell answered for the window's last query.
  static RECT LastQueryAnswer(HWND hWnd) {
    const auto q = g_shell.Of(ABM_QUERYPOS, hWnd);
    // Without a query the answer is an area no screen has, so a comparison with it fails instead
    // of matching an empty rectangle by chance.
    return q.empty() ? RECT{-1, -1, -1, -1} : q.back().rectOut;
  }
  // The window asked for the shell's room cut to the thickness and went where the shell put it.
  static void ExpectDocked(HWND hWnd, int edge, int thickness = -1) {
    if (thickness < 0) thickness = kThickness[edge];
    const auto setPos = g_shell.Of(ABM_SETPOS, hWnd);
    ASSERT_FALSE(setPos.empty());
    EXPECT_EQ(setPos.back().edge, edge);
    EXPECT_EQ(setPos.back().rectIn, Docked(edge, LastQueryAnswer(hWnd), thickness));
    EXPECT_EQ(WindowRect(hWnd), setPos.back().rectOut);
    EXPECT_EQ(Thickness(edge, WindowRect(hWnd)), thickness);
  }

  std::vector<std::unique_ptr<CDockTestDlg>> m_dialogs;
  AppBarMessageFunction m_previousShell = nullptr;
};

TEST_F(EdgeBar, RecordIs48BytesWithTheDefaultsInForce) {
  // Four 4-byte fields fill bytes 0 to 15, four thicknesses 16 to 31 and the floating rectangle 32
  // to 47. The size field selects how many bytes are taken over, so moving a field changes what
  // short records mean.
  EXPECT_EQ(sizeof(EdgeBarState), 48u);
  EXPECT_EQ(offsetof(EdgeBarState, state), 4u);
  EXPECT_EQ(offsetof(EdgeBarState, dockSize), 16u);
  EXPECT_EQ(offsetof(EdgeBarState, floatRect), 32u);
  CDockTestDlg d;
  const EdgeBarState& s = d.GetState();
  EXPECT_EQ(s.size, 48u);
  EXPECT_EQ(s.state, ABE_BOTTOM);
  EXPECT_EQ(s.autoHide, FALSE);
  EXPECT_EQ(s.alwaysOnTop, FALSE);
  for (int e = 0; e < 4; ++e) EXPECT_EQ(s.dockSize[e], 0);
  EXPECT_TRUE(IsEmpty(s.floatRect));
  EXPECT_EQ(d.ProposedState(), kStateUnregistered);
  EXPECT_EQ(d.AllowedStates(), 0u);
  EXPECT_EQ(RegisterAppBarNotifyMessage(), RegisterWindowMessageA("AppBarNotify"));
}

TEST_F(EdgeBar, CreationRegistersAndDestructionUnregisters) {
  // Set before the window exists because the dialog asks for the taskbar's state while it is being
  // created. It stores the answer but does not take over auto-hide, as nothing is allowed yet.
  g_shell.taskbarState = ABS_AUTOHIDE | ABS_ALWAYSONTOP;
  CDockTestDlg& d = CreateBar();
  ASSERT_GE(g_shell.calls.size(), 2u);
  EXPECT_EQ(g_shell.calls[0].message, static_cast<DWORD>(ABM_GETSTATE))
      << "the record applied before the window exists reaches no shell";
  EXPECT_EQ(g_shell.calls[1].message, static_cast<DWORD>(ABM_NEW));
  const auto added = g_shell.Of(ABM_NEW, d.m_hWnd);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].callback, RegisterAppBarNotifyMessage());
  EXPECT_EQ(d.TaskbarState(), static_cast<UINT>(ABS_AUTOHIDE | ABS_ALWAYSONTOP));
  EXPECT_TRUE(d.changes.empty()) << "nothing was allowed when the window was created";
  EXPECT_FALSE(d.GetState().autoHide);

  Dock(d, ABE_TOP, TRUE);
  ASSERT_EQ(d.FindAutoHideEdge(), ABE_TOP);
  // Saved while the window exists, since the messages sent during destruction are looked up by
  // this handle.
  HWND h = d.m_hWnd;
  d.DestroyWindow();
  EXPECT_EQ(g_shell.Of(ABM_REMOVE, h).size(), 1u);
  EXPECT_EQ(g_shell.autoHideBar[ABE_TOP], nullptr) << "the auto-hide registration is given up";
  ASSERT_FALSE(d.changes.empty());
  EXPECT_EQ(d.changes.back().state, kStateUnregistered);
  EXPECT_EQ(d.GetState().state, kStateUnregistered);
}

TEST_F(EdgeBar, DocksAtEachEdgeInTheRoomTheShellLeaves) {
  CDockTestDlg& d = CreateBar();
  for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
    SCOPED_TRACE(edge);
    // Clearing both logs makes the counts of one below apply to this docking alone, not to the
    // edges before it.
    g_shell.calls.clear();
    d.changes.clear();
    Dock(d, edge);
    const auto queries = g_shell.Of(ABM_QUERYPOS, d.m_hWnd);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].edge, edge);
    EXPECT_EQ(queries[0].rectIn, (RECT{0, 0, kScreenW, kScreenH}));
    // The dialog offers the whole screen and cuts the shell's answer, not its own offer. If the
    // answer is {0,0,1920,1040}, the bottom bar asks for {0,990,1920,1040}.
    const RECT expected = Docked(edge, queries[0].rectOut);
    const auto setPos = g_shell.Of(ABM_SETPOS, d.m_hWnd);
    ASSERT_EQ(setPos.size(), 1u);
    EXPECT_EQ(setPos[0].edge, edge);
    EXPECT_EQ(setPos[0].rectIn, expected);
    EXPECT_EQ(WindowRect(d.m_hWnd), setPos[0].rectOut) << "the shell may adjust it";
    EXPECT_EQ(Thickness(edge, WindowRect(d.m_hWnd)), kThickness[edge]);
    EXPECT_EQ(g_shell.Of(ABM_ACTIVATE, d.m_hWnd).size(), 1u);
    ASSERT_EQ(d.changes.size(), 1u);
    EXPECT_FALSE(d.changes[0].proposed);
    EXPECT_EQ(d.changes[0].state, edge);
  }
  // Floating: no space reserved, the window goes to its floating rectangle.
  g_shell.calls.clear();
  Dock(d, kStateFloating);
  const auto setPos = g_shell.Of(ABM_SETPOS, d.m_hWnd);
  ASSERT_EQ(setPos.size(), 1u);
  EXPECT_EQ(setPos[0].edge, kStateFloating);
  EXPECT_TRUE(IsEmpty(setPos[0].rectIn));
  EXPECT_EQ(WindowRect(d.m_hWnd), kFloatRect);
}

TEST_F(EdgeBar, AlwaysOnTopAndTheFullScreenApplication) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP, FALSE, TRUE);
  EXPECT_TRUE(IsTopmost(d.m_hWnd));
  d.SendMessage(RegisterAppBarNotifyMessage(), ABN_FULLSCREENAPP, TRUE);
  EXPECT_TRUE(d.IsFullScreenAppOpen());
  EXPECT_FALSE(IsTopmost(d.m_hWnd)) << "at the bottom while a full-screen application is open";
  // The bar becomes topmost again without a new record, so the full-screen state must override
  // alwaysOnTop without clearing it.
  d.SendMessage(RegisterAppBarNotifyMessage(), ABN_FULLSCREENAPP, FALSE);
  EXPECT_FALSE(d.IsFullScreenAppOpen());
  EXPECT_TRUE(IsTopmost(d.m_hWnd));
  Dock(d, ABE_TOP, FALSE, FALSE);
  EXPECT_FALSE(IsTopmost(d.m_hWnd));
}

TEST_F(EdgeBar, AutoHideReservesNothingAndSlidesBetweenShownAndTheStrip) {
  CDockTestDlg& d = CreateBar();
  // The bar goes straight from one edge to the next while hidden bars are in force, so each
  // docking has to move the auto-hide registration as well as the window.
  for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
    SCOPED_TRACE(edge);
    g_shell.calls.clear();
    Dock(d, edge, TRUE);
    EXPECT_TRUE(d.GetState().autoHide);
    EXPECT_EQ(d.FindAutoHideEdge(), edge);
    EXPECT_TRUE(g_shell.Of(ABM_QUERYPOS, d.m_hWnd).empty()) << "the whole screen is used";
    const auto setPos = g_shell.Of(ABM_SETPOS, d.m_hWnd);
    ASSERT_EQ(setPos.size(), 1u);
    // The empty reservation names the left edge whichever edge the bar hides on; the real edge is
    // known through the auto-hide registration.
    EXPECT_EQ(setPos[0].edge, ABE_LEFT);
    EXPECT_TRUE(IsEmpty(setPos[0].rectIn));

    const RECT shown = Docked(edge, RECT{0, 0, kScreenW, kScreenH});
    d.RevealAutoHidden(TRUE);
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(WindowRect(d.m_hWnd), shown);

    d.RevealAutoHidden(FALSE);
    EXPECT_FALSE(d.IsShown());
    // Hiding moves the window outwards without shrinking it, leaving two border widths on the
    // screen. With a border of 1, the 40 pixel top bar lies from -38 to 2.
    RECT visible, screen = {0, 0, kScreenW, kScreenH}, hidden = WindowRect(d.m_hWnd);
    IntersectRect(&visible, &hidden, &screen);
    if (edge == ABE_LEFT || edge == ABE_RIGHT) {
      EXPECT_EQ(visible.right - visible.left, 2 * GetSystemMetrics(SM_CXBORDER));
      EXPECT_EQ(hidden.right - hidden.left, kThickness[edge]);
    } else {
      EXPECT_EQ(visible.bottom - visible.top, 2 * GetSystemMetrics(SM_CYBORDER));
      EXPECT_EQ(hidden.bottom - hidden.top, kThickness[edge]);
    }
    // The mouse over the strip slides it out.
    d.SendMessage(WM_NCMOUSEMOVE, HTBORDER, 0);
    EXPECT_TRUE(d.IsShown());
    EXPECT_EQ(WindowRect(d.m_hWnd), shown);
    // Losing activation slides it back; the shell hears of both.
    g_shell.calls.clear();
    d.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(d.IsShown());
    EXPECT_EQ(WindowRect(d.m_hWnd), hidden);
    EXPECT_EQ(g_shell.Of(ABM_ACTIVATE, d.m_hWnd).size(), 1u);
    EXPECT_FALSE(g_shell.Of(ABM_WINDOWPOSCHANGED, d.m_hWnd).empty());
  }
  // Leaving the edge gives up the auto-hide registration.
  Dock(d, kStateFloating, TRUE);
  // The record still asks for auto-hide, but a floating bar has no edge to hide on, so none is
  // registered and -1 comes back.
  EXPECT_EQ(d.FindAutoHideEdge(), -1);
  EXPECT_EQ(g_shell.autoHideBar[ABE_BOTTOM], nullptr);
  EXPECT_EQ(WindowRect(d.m_hWnd), kFloatRect);
}

TEST_F(EdgeBar, TimerHidesOnlyWhenTheCursorIsAwayFromAnInactiveBar) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP, TRUE);
  // An active bar would stay out wherever the cursor is, so the activation has to go elsewhere
  // before the timer is tried.
  SetForegroundWindow(OtherWindow());
  d.RevealAutoHidden(TRUE);
  ASSERT_NE(GetActiveWindow(), d.m_hWnd);
  const RECT shown = WindowRect(d.m_hWnd);
  // Within twice the double-click size of the window: stays.
  PlaceMessageCursor(d.m_hWnd,
                     {kScreenW / 2, shown.bottom + 2 * GetSystemMetrics(SM_CYDOUBLECLK) - 1});
  // With a bottom of 40 and a double-click height of 4 the margin ends at 48: the cursor at 47
  // keeps the bar out, and at 49 the next timer message hides it.
  d.SendMessage(WM_TIMER, 1, 0);
  EXPECT_TRUE(d.IsShown());
  PlaceMessageCursor(d.m_hWnd,
                     {kScreenW / 2, shown.bottom + 2 * GetSystemMetrics(SM_CYDOUBLECLK) + 1});
  // The id differs from the one sent before, and the bar hides all the same, so the handler does
  // not depend on it.
  d.SendMessage(WM_TIMER, 7, 0);
  EXPECT_FALSE(d.IsShown());

  // The window's own timer does it too.
  d.RevealAutoHidden(TRUE);
  MSG msg;
  // Timer messages arrive through the queue, so the loop has to pump it. It waits about five
  // seconds at most and stops as soon as the bar has hidden.
  for (int i = 0; i < 100 && d.IsShown(); ++i) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(50);
  }
  EXPECT_FALSE(d.IsShown());
}

TEST_F(EdgeBar, AutoHideRefusedOnAnEdgeThatHasOneAlready) {
  CScriptedPrompts prompts;
  CDockTestDlg& first = CreateBar();
  CDockTestDlg& second = CreateBar();
  Dock(first, ABE_TOP, TRUE);
  ASSERT_EQ(first.FindAutoHideEdge(), ABE_TOP);
  g_shell.calls.clear();
  Dock(second, ABE_TOP, TRUE);

  const auto records = prompts.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text,
            "There is already an auto hidden window on this edge.\n"
            "Only one auto hidden window is allowed on each edge.");
  EXPECT_EQ(records[0].caption, "Dock Test");
  EXPECT_EQ(records[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(records[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  // Docked normally without auto-hide.
  EXPECT_FALSE(second.GetState().autoHide);
  EXPECT_EQ(second.GetState().state, ABE_TOP);
  // A single position request shows that the refused auto-hide attempt left no reservation message
  // of its own before the normal docking.
  EXPECT_EQ(g_shell.Of(ABM_SETPOS, second.m_hWnd).size(), 1u);
  ExpectDocked(second.m_hWnd, ABE_TOP);
  EXPECT_EQ(g_shell.autoHideBar[ABE_TOP], first.m_hWnd);
}

TEST_F(EdgeBar, ShortRecordReplacesOnlyItsLeadingBytes) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP);
  EdgeBarState s = {};
  // Twelve bytes end just before alwaysOnTop, so that flag, the 999 and the floating rectangle set
  // below must not reach the dialog.
  s.size = 12;  // size, state, autoHide
  s.state = ABE_LEFT;
  s.autoHide = FALSE;
  s.alwaysOnTop = TRUE;
  s.dockSize[ABE_LEFT] = 999;
  s.floatRect = {100, 120, 400, 180};
  d.SetState(s);
  const EdgeBarState& now = d.GetState();
  EXPECT_EQ(now.size, 48u);
  EXPECT_EQ(now.state, ABE_LEFT);
  EXPECT_FALSE(now.alwaysOnTop);
  EXPECT_EQ(now.dockSize[ABE_LEFT], kThickness[ABE_LEFT]);
  EXPECT_EQ(now.floatRect, kFloatRect);
  ExpectDocked(d.m_hWnd, ABE_LEFT);

  // Sizes above 48 take the whole record and are kept as 48.
  s.size = 1000;
  s.state = kStateFloating;
  d.SetState(s);
  EXPECT_EQ(d.GetState().size, 48u);
  // The same values that were ignored in the short record now arrive, because the larger size
  // takes in all 48 bytes.
  EXPECT_TRUE(d.GetState().alwaysOnTop);
  EXPECT_EQ(d.GetState().dockSize[ABE_LEFT], 999);
  EXPECT_EQ(WindowRect(d.m_hWnd), (RECT{100, 120, 400, 180}));
}

TEST_F(EdgeBar, EndOfSizingStoresTheThicknessOrTheFloatingRectangle) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP);
  const RECT docked = WindowRect(d.m_hWnd);
  // The user sizes the bar to 70 pixels.
  d.SendMessage(WM_ENTERSIZEMOVE);
  EXPECT_EQ(d.ProposedState(), ABE_TOP);
  // Stands in for the user's drag of the border. The dialog reads the result from its own window
  // when WM_EXITSIZEMOVE comes, so the size must be set between the two messages.
  SetWindowPos(d.m_hWnd, nullptr, docked.left, docked.top, docked.right - docked.left, 70,
               SWP_NOZORDER | SWP_NOACTIVATE);
  d.SendMessage(WM_EXITSIZEMOVE);
  EXPECT_EQ(d.ProposedState(), kStateUnregistered);
  EXPECT_EQ(d.GetState().dockSize[ABE_TOP], 70);
  EXPECT_EQ(d.GetState().dockSize[ABE_LEFT], kThickness[ABE_LEFT]);
  ExpectDocked(d.m_hWnd, ABE_TOP, 70);

  Dock(d, kStateFloating);
  d.SendMessage(WM_ENTERSIZEMOVE);
  SetWindowPos(d.m_hWnd, nullptr, 300, 310, 420, 90, SWP_NOZORDER | SWP_NOACTIVATE);
  d.SendMessage(WM_EXITSIZEMOVE);
  // A window at 300,310 of 420 by 90 is stored as edges, not as a size: 300 + 420 = 720 and 310 +
  // 90 = 400.
  EXPECT_EQ(d.GetState().floatRect, (RECT{300, 310, 720, 400}));
  EXPECT_EQ(d.GetState().state, kStateFloating);
  EXPECT_EQ(WindowRect(d.m_hWnd), (RECT{300, 310, 720, 400}));
}

TEST_F(EdgeBar, DragProposesTheEdgeUnderTheCursorAndCommitsOnRelease) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP);
  d.changes.clear();
  d.SendMessage(WM_ENTERSIZEMOVE);

  // Near the right edge: the drag rectangle is the right-docked one.
  RECT drag = WindowRect(d.m_hWnd);
  PlaceMessageCursor(d.m_hWnd, {kScreenW - 3, kScreenH / 2});
  EXPECT_EQ(d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&drag)), 0);
  EXPECT_EQ(d.ProposedState(), ABE_RIGHT);
  EXPECT_EQ(d.EffectiveState(), ABE_RIGHT);
  // The record keeps the old edge during the whole drag; the proposal lives beside it until the
  // button is released.
  EXPECT_EQ(d.GetState().state, ABE_TOP);
  EXPECT_EQ(drag, Docked(ABE_RIGHT, LastQueryAnswer(d.m_hWnd)));
  ASSERT_EQ(d.changes.size(), 1u);
  EXPECT_TRUE(d.changes[0].proposed);
  EXPECT_EQ(d.changes[0].state, ABE_RIGHT);

  // Into the middle: it turns floating, hanging centred below the cursor.
  PlaceMessageCursor(d.m_hWnd, {500, 300});
  d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&drag));
  EXPECT_EQ(d.ProposedState(), kStateFloating);
  // The size comes from the stored floating rectangle, 400 by 70. Centred on x = 500 it spans 300
  // to 700, and its top is the cursor's y, 300.
  EXPECT_EQ(drag, (RECT{300, 300, 700, 370}));
  // Already floating: the rectangle is the user's.
  RECT moved = {310, 305, 710, 375};
  PlaceMessageCursor(d.m_hWnd, {510, 305});
  d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(moved, (RECT{310, 305, 710, 375}));

  // With Ctrl held it floats even at an edge.
  PlaceMessageCursor(d.m_hWnd, {2, kScreenH / 2});
  SetCtrl(true);
  d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(d.ProposedState(), kStateFloating);
  SetCtrl(false);
  // The cursor has not moved since the last message; releasing Ctrl alone turns the proposal into
  // the left edge.
  d.SendMessage(WM_MOVING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&moved));
  EXPECT_EQ(d.ProposedState(), ABE_LEFT);

  // Released at the left edge: docked there with its stored width; the top height stays.
  d.SendMessage(WM_EXITSIZEMOVE);
  EXPECT_EQ(d.ProposedState(), kStateUnregistered);
  EXPECT_EQ(d.GetState().state, ABE_LEFT);
  EXPECT_EQ(d.GetState().dockSize[ABE_TOP], kThickness[ABE_TOP]);
  ExpectDocked(d.m_hWnd, ABE_LEFT);
  EXPECT_FALSE(d.changes.back().proposed);
  EXPECT_EQ(d.changes.back().state, ABE_LEFT);
}

TEST_F(EdgeBar, SizingSnapsTheClientHeightToTheStep) {
  CDockTestDlg& d = CreateBar();
  RECT client, frame = {};
  GetClientRect(d.m_hWnd, &client);
  AdjustWindowRectEx(&frame, GetWindowLongA(d.m_hWnd, GWL_STYLE), FALSE,
                     GetWindowLongA(d.m_hWnd, GWL_EXSTYLE));
  // Adjusting an empty rectangle leaves just the frame, so its height is what a window needs
  // beyond its client area.
  const int frameH = frame.bottom - frame.top, step = client.bottom;
  // One pixel past the midpoint rounds up. With a step of 30 the client height is 60 + 15 + 1 =
  // 76, which snaps to 90.
  RECT r = {10, 0, 610, frameH + 2 * step + step / 2 + 1};
  EXPECT_EQ(d.SendMessage(WM_SIZING, WMSZ_BOTTOM, reinterpret_cast<LPARAM>(&r)), 0);
  EXPECT_EQ(r, (RECT{10, 0, 610, frameH + 3 * step}));
  r = {10, 500, 610, 500 + frameH + 2 * step + 1};
  d.SendMessage(WM_SIZING, WMSZ_TOP, reinterpret_cast<LPARAM>(&r));
  // Dragging the top keeps the bottom in place: a client height one over two steps rounds down, so
  // the top moves down by that one pixel.
  EXPECT_EQ(r.top, 500 + 1);
  EXPECT_EQ(r.bottom - r.top, frameH + 2 * step);
}

TEST_F(EdgeBar, HitTestSizesADockedBarOnlyAtItsInnerBorder) {
  CDockTestDlg& d = CreateBar();
  auto hit = [&](int x, int y) {
    return static_cast<int>(d.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(x, y)));
  };
  Dock(d, ABE_TOP);
  RECT w = WindowRect(d.m_hWnd), client;
  GetClientRect(d.m_hWnd, &client);
  // Hit tests take screen coordinates, so the client rectangle is converted as two points.
  MapWindowPoints(d.m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const int midX = (w.left + w.right) / 2, midY = (client.top + client.bottom) / 2;
  EXPECT_EQ(hit(midX, w.bottom - 1), HTBOTTOM);
  // The corner counts as the plain bottom border, so a docked bar cannot be made narrower from
  // there.
  EXPECT_EQ(hit(w.left + 1, w.bottom - 1), HTBOTTOM);
  EXPECT_EQ(hit(w.left + 1, midY), HTBORDER);
  EXPECT_EQ(hit(w.right - 1, midY), HTBORDER);
  EXPECT_EQ(hit(midX, client.top + 1), HTCLIENT);
  d.SetSizingSteps(1, 0);
  EXPECT_EQ(hit(midX, w.bottom - 1), HTBORDER);

  d.SetSizingSteps(1, 20);
  Dock(d, kStateFloating);
  w = WindowRect(d.m_hWnd);
  EXPECT_EQ(hit((w.left + w.right) / 2, w.bottom - 1), HTBOTTOM);
  EXPECT_EQ(hit(w.left + 1, (w.top + w.bottom) / 2), HTLEFT);
}

TEST_F(EdgeBar, FollowsTheTaskbarsStateThroughTheNotification) {
  CDockTestDlg& d = CreateBar();
  Dock(d, ABE_TOP);
  d.RevealAutoHidden(TRUE);
  const UINT notify = RegisterAppBarNotifyMessage();
  ASSERT_EQ(d.TaskbarState(), 0u);

  // The notification carries no state; the dialog asks the shell again, so the new answer has to
  // be in place before it is sent.
  g_shell.taskbarState = ABS_AUTOHIDE;
  d.changes.clear();
  EXPECT_EQ(d.SendMessage(notify, ABN_STATECHANGE), 0);
  EXPECT_TRUE(d.GetState().autoHide);
  EXPECT_FALSE(d.GetState().alwaysOnTop);
  EXPECT_EQ(d.TaskbarState(), static_cast<UINT>(ABS_AUTOHIDE));
  EXPECT_EQ(d.FindAutoHideEdge(), ABE_TOP);
  EXPECT_FALSE(d.IsShown()) << "slid away at once";
  ASSERT_EQ(d.changes.size(), 1u);

  g_shell.taskbarState = ABS_AUTOHIDE | ABS_ALWAYSONTOP;
  d.SendMessage(notify, ABN_STATECHANGE);
  EXPECT_TRUE(d.GetState().autoHide);
  EXPECT_TRUE(d.GetState().alwaysOnTop);
  EXPECT_TRUE(IsTopmost(d.m_hWnd));

  // What is not allowed is not followed.
  d.SetAllowedStates(0x37 & ~(kAllowAutoHide | kAllowAlwaysOnTop));
  g_shell.taskbarState = 0;
  d.changes.clear();
  d.SendMessage(notify, ABN_STATECHANGE);
  EXPECT_TRUE(d.GetState().autoHide);
  EXPECT_TRUE(d.GetState().alwaysOnTop);
  EXPECT_TRUE(d.changes.empty());
  // The taskbar's state is still stored when it is not followed, so it can differ from the flags
  // in the record.
  EXPECT_EQ(d.TaskbarState(), 0u);
}

TEST_F(EdgeBar, TaskbarMovesReapplyOnlyAReservingDockedBar) {
  CDockTestDlg& d = CreateBar();
  const UINT notify = RegisterAppBarNotifyMessage();
  const struct {
    int state;
    BOOL autoHide;
    size_t reapplied;
  } cases[] = {{ABE_TOP, FALSE, 1}, {ABE_TOP, TRUE, 0}, {kStateFloating, FALSE, 0}};
  for (const auto& c : cases) {
    Dock(d, c.state, c.autoHide);
    // Dock reports a change itself, so the log is emptied to count just what the notification
    // causes.
    d.changes.clear();
    d.SendMessage(notify, ABN_POSCHANGED);
    EXPECT_EQ(d.changes.size(), c.reapplied) << c.state << " " << c.autoHide;
  }
  d.SendMessage(notify, ABN_WINDOWARRANGE, TRUE);
  d.SendMessage(notify, ABN_WINDOWARRANGE, FALSE);
  EXPECT_EQ(d.arranges, (std::vector<BOOL>{TRUE, FALSE}));
}

}  // namespace
