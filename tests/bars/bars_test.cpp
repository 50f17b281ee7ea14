// Toolbars, the status bar and docking in a real frame: built as the viewer's frame builds
// its bars, updated through the thread's idle hook, dragged with mouse messages.
#include <windows.h>

#include <commctrl.h>
#include <functional>
#include <gtest/gtest.h>

#include "app.h"
#include "bar_drive.h"
#include "bars_test_res.h"
#include "dialog.h"
#include "framework_res.h"
#include "modal_stepper.h"
#include "statusbar.h"
#include "test_env.h"
#include "toolbar.h"
#include "window_harness.h"

namespace {
class CTestApp : public CWinApp {};
CTestApp theApp;

const UINT kIndicators[] = {ID_SEPARATOR, ID_PANE_SIZE, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                            ID_INDICATOR_SCRL};

class CBarsFrame : public CFrameWnd {
 public:
  CToolBar m_main;
  CToolBar m_second;
  CStatusBar m_status;
  bool m_enableA = true;
  int m_checkB = 0;
  int m_runs = 0;
  std::string m_sizeText = "12 Bytes";

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    static const MessageMapEntry<CBarsFrame> map[] = {
        OnMessage(WM_CREATE, &CBarsFrame::OnCreate),
        OnCommand(ID_TEST_A, &CBarsFrame::OnRun),
        OnCommand(ID_TEST_D, &CBarsFrame::OnRun),
        OnUpdate(ID_TEST_A, &CBarsFrame::OnUpdateA),
        OnUpdate(ID_TEST_B, &CBarsFrame::OnUpdateB),
        OnUpdate(ID_PANE_SIZE, &CBarsFrame::OnUpdateSize),
    };
    return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
           CFrameWnd::OnWndMsg(message, wParam, lParam, result);
  }

 private:
  // As the viewer's frame: main toolbar, status bar, a second toolbar docked to the right
  // of the main one on its row.
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam) {
    if (CFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY |
                        CBRS_SIZE_DYNAMIC;
    if (!m_main.Create(this, style, AFX_IDW_TOOLBAR) || !m_main.LoadToolBar(IDR_BARS_FRAME))
      return -1;
    if (!m_status.Create(this) || !m_status.SetIndicators(kIndicators, 5)) return -1;
    if (!m_second.Create(this, style, ID_SECOND_BAR) || !m_second.LoadToolBar(IDR_SECOND_BAR))
      return -1;
    m_second.SetWindowText("Second");
    m_main.EnableDocking(CBRS_ALIGN_ANY);
    m_second.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_main);
    RecalcLayout();
    RECT r;
    GetWindowRect(m_main.m_hWnd, &r);
    OffsetRect(&r, 1, 0);
    DockControlBar(&m_second, AFX_IDW_DOCKBAR_TOP, &r);
    return 0;
  }
  void OnRun() { ++m_runs; }
  void OnUpdateA(CCmdUI* ui) { ui->Enable(m_enableA); }
  void OnUpdateB(CCmdUI* ui) {
    ui->Enable(TRUE);
    ui->SetCheck(m_checkB);
  }
  void OnUpdateSize(CCmdUI* ui) { ui->SetText(m_sizeText); }
};

class BarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame = new CBarsFrame;  // deletes itself with its window
    ASSERT_TRUE(frame->LoadFrame(IDR_BARS_FRAME, WS_OVERLAPPEDWINDOW));
    hwnd = frame->m_hWnd;
    // Away from the middle of the screen, where the cursor rests.
    SetWindowPos(hwnd, nullptr, 0, 0, 480, 340, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    theApp.SetMainWnd(frame);
    PumpWaitingMessages();
  }
  void TearDown() override {
    theApp.SetMainWnd(nullptr);
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  void IdlePass() { RunIdlePass(hwnd); }
  RECT WindowRect(HWND h) const {
    RECT r;
    GetWindowRect(h, &r);
    return r;
  }
  RECT ClientScreenRect() const {
    RECT r;
    GetClientRect(hwnd, &r);
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  RECT ButtonScreenRect(CToolBar& bar, UINT id) const {
    RECT r;
    bar.GetItemRect(bar.CommandToIndex(id), &r);
    MapWindowPoints(bar.m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  CBarsFrame* frame = nullptr;
  HWND hwnd = nullptr;
};

POINT Center(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

LPARAM ClientLParam(HWND h, POINT screen) {
  ScreenToClient(h, &screen);
  return MAKELPARAM(screen.x, screen.y);
}
}  // namespace

TEST_F(BarsTest, ButtonsFollowTheUpdateHandlersAfterAnIdlePass) {
  IdlePass();
  HWND bar = frame->m_main.m_hWnd;
  EXPECT_TRUE(ReadToolButton(bar, ID_TEST_A).enabled);
  EXPECT_FALSE(ReadToolButton(bar, ID_TEST_B).checked);
  EXPECT_FALSE(ReadToolButton(bar, ID_TEST_C).enabled);  // no handler of any kind
  EXPECT_TRUE(ReadToolButton(bar, ID_TEST_D).enabled);   // a command handler only

  frame->m_enableA = false;
  frame->m_checkB = 1;
  EXPECT_TRUE(ReadToolButton(bar, ID_TEST_A).enabled);  // nothing changes before the pass
  IdlePass();
  EXPECT_FALSE(ReadToolButton(bar, ID_TEST_A).enabled);
  EXPECT_TRUE(ReadToolButton(bar, ID_TEST_B).checked);

  // A click on an enabled button runs its command; a disabled one does nothing.
  for (UINT id : {ID_TEST_D, ID_TEST_A}) {
    LPARAM at = ClientLParam(bar, Center(ButtonScreenRect(frame->m_main, id)));
    PostMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(bar, WM_LBUTTONUP, 0, at);
    PumpWaitingMessages();
  }
  EXPECT_EQ(frame->m_runs, 1);
}

// A modal dialog or a menu of the frame runs its own loop, not the thread's: the bars still
// follow the handlers whenever that loop is idle.
TEST_F(BarsTest, ButtonsAndPanesFollowTheHandlersWhileAModalLoopRuns) {
  IdlePass();
  struct Case {
    const char* name;
    std::function<void()> run;  // runs the loop; the stepper's ticks come in through it
    std::function<void()> end;
    std::function<void()> nudge;  // what the user does meanwhile
  } cases[] = {
      {"modal dialog",
       [&] { CDialog(IDD_BARS_MODAL, frame).DoModal(); },
       [] { PostMessageA(FindThreadWindow("#32770", "Modal"), WM_COMMAND, IDCANCEL, 0); },
       [] {}},
      {"menu",
       [&] {
         HMENU menu = GetSubMenu(GetMenu(hwnd), 0);
         TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, 100, 100, 0, hwnd, nullptr);
       },
       [] { EndMenu(); },
       // Wine's menu loop goes idle again only after input.
       [] { PostMessageA(ShownMenuWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2)); }},
  };
  for (const Case& c : cases) {
    bool on = !frame->m_enableA;
    std::string text = on ? "on" : "off";
    bool started = false;
    CModalStepper stepper([&] {
      if (!started) {
        // The first tick is inside the loop: change what the handlers say.
        started = true;
        frame->m_enableA = on;
        frame->m_sizeText = text;
        return false;
      }
      if (ReadToolButton(frame->m_main.m_hWnd, ID_TEST_A).enabled != on ||
          ReadStatusPane(frame->m_status.m_hWnd, 1) != text) {
        c.nudge();
        return false;
      }
      c.end();
      return true;
    });
    c.run();
    EXPECT_FALSE(stepper.GaveUp()) << c.name;
    EXPECT_EQ(ReadToolButton(frame->m_main.m_hWnd, ID_TEST_A).enabled, on) << c.name;
  }
}

TEST_F(BarsTest, StatusPanesAreAsWideAsTheirStringsAndShowTheirStates) {
  HWND status = frame->m_status.m_hWnd;
  int edges[5] = {};
  ASSERT_EQ(SendMessageA(status, SB_GETPARTS, 5, reinterpret_cast<LPARAM>(edges)), 5);
  int size = edges[1] - edges[0], caps = edges[2] - edges[1], num = edges[3] - edges[2];
  EXPECT_GT(size, caps);   // "9999999 Kb" against "CAP"
  EXPECT_GT(caps, 0);
  EXPECT_GT(num, 0);
  EXPECT_GT(edges[0], size);  // the message pane takes the rest

  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CAPITAL] = 1;
  keys[VK_NUMLOCK] = 0;
  keys[VK_SCROLL] = 1;
  SetKeyboardState(keys);
  IdlePass();
  EXPECT_EQ(ReadStatusPane(status, 1), "12 Bytes");
  EXPECT_EQ(ReadStatusPane(status, 2), "CAP");
  EXPECT_EQ(ReadStatusPane(status, 3), "");
  EXPECT_EQ(ReadStatusPane(status, 4), "SCRL");

  keys[VK_CAPITAL] = 0;
  SetKeyboardState(keys);
  frame->m_sizeText = "1.50 Kb";
  IdlePass();
  EXPECT_EQ(ReadStatusPane(status, 2), "");
  EXPECT_EQ(ReadStatusPane(status, 1), "1.50 Kb");
}

TEST_F(BarsTest, ButtonsShowTheirPromptWhileTheMouseIsOverThemAndATip) {
  HWND bar = frame->m_main.m_hWnd;
  HWND status = frame->m_status.m_hWnd;
  frame->ShowCommandPrompt(0);
  EXPECT_EQ(ReadStatusPane(status, 0), "Ready");

  MSG move = {};
  move.hwnd = bar;
  move.message = WM_MOUSEMOVE;
  move.lParam = ClientLParam(bar, Center(ButtonScreenRect(frame->m_main, ID_TEST_A)));
  frame->m_main.PreTranslateMessage(&move);
  EXPECT_EQ(ReadStatusPane(status, 0), "Run the first command");

  // Over the gap between two buttons: nothing to tell, the idle message comes back.
  RECT a = ButtonScreenRect(frame->m_main, ID_TEST_A), b = ButtonScreenRect(frame->m_main, ID_TEST_B);
  move.lParam = ClientLParam(bar, {(a.right + b.left) / 2, (a.top + a.bottom) / 2});
  frame->m_main.PreTranslateMessage(&move);
  EXPECT_EQ(ReadStatusPane(status, 0), "Ready");

  NMTTDISPINFOA tip = {};
  tip.hdr = {bar, ID_TEST_B, TTN_NEEDTEXTA};
  SendMessageA(bar, WM_NOTIFY, ID_TEST_B, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_STREQ(tip.lpszText, "Second");
}

TEST_F(BarsTest, ASeparatorHoldsAControlWithItsPromptAndTip) {
  CToolBar& bar = frame->m_main;
  RECT before = WindowRect(frame->m_second.m_hWnd);
  bar.SetButtonInfo(1, ID_TEST_COMBO, TBBS_SEPARATOR, 100);
  RECT r;
  bar.GetItemRect(1, &r);
  EXPECT_EQ(r.right - r.left, 100);
  HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN |
                               CBS_AUTOHSCROLL, r.left, 3, 100, 100, bar.m_hWnd,
                               reinterpret_cast<HMENU>(ID_TEST_COMBO), nullptr, nullptr);
  ASSERT_TRUE(combo);
  HWND edit = GetWindow(combo, GW_CHILD);
  ASSERT_TRUE(edit);
  frame->RecalcLayout();
  RECT after = WindowRect(frame->m_second.m_hWnd);
  EXPECT_GT(after.left, before.left);  // the wider bar pushes its neighbour on

  // The mouse over the combo box's edit field: the combo box's prompt, then its tip.
  MSG move = {};
  move.hwnd = edit;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(5, 5);
  bar.PreTranslateMessage(&move);
  EXPECT_EQ(ReadStatusPane(frame->m_status.m_hWnd, 0), "Search For Text");
  NMTTDISPINFOA tip = {};
  tip.hdr = {bar.m_hWnd, reinterpret_cast<UINT_PTR>(edit), TTN_NEEDTEXTA};
  tip.uFlags = TTF_IDISHWND;
  SendMessageA(bar.m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&tip));
  ASSERT_NE(tip.lpszText, nullptr);
  EXPECT_STREQ(tip.lpszText, "Text Search");

  // Laid vertically the bar shows its buttons only.
  EXPECT_LT(bar.CalcFixedLayout(false).cx, 100);
  EXPECT_TRUE(IsWindowVisible(combo));
  bar.SetOrientation(false);
  EXPECT_FALSE(IsWindowVisible(combo));
  bar.SetOrientation(true);
  EXPECT_TRUE(IsWindowVisible(combo));
}

TEST_F(BarsTest, ABarDraggedLeftThenFloatedThenDockedBackBesideTheOther) {
  CToolBar& second = frame->m_second;
  RECT main = WindowRect(frame->m_main.m_hWnd);
  RECT r = WindowRect(second.m_hWnd);
  EXPECT_EQ(r.top, main.top);  // on the main bar's row, right after it
  EXPECT_EQ(r.left, main.right);

  // To the left edge: it docks there, one button under the other.
  RECT client = ClientScreenRect();
  DragMouse(second.m_hWnd, HTBORDER, {r.left + 1, r.top + 1}, {client.left + 2, client.top + 150});
  r = WindowRect(second.m_hWnd);
  EXPECT_EQ(GetParent(second.m_hWnd), hwnd);
  EXPECT_TRUE(second.GetBarStyle() & CBRS_ALIGN_LEFT);
  EXPECT_EQ(r.left, client.left);
  EXPECT_GT(r.bottom - r.top, r.right - r.left);

  // Into the middle of the frame: it floats in a tool window of the frame, laid flat.
  DragMouse(second.m_hWnd, HTBORDER, {r.left + 1, r.top + 1}, Center(client));
  HWND tool = GetParent(second.m_hWnd);
  ASSERT_NE(tool, hwnd);
  EXPECT_TRUE(second.IsFloating());
  EXPECT_TRUE(GetWindowLongA(tool, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(tool, GW_OWNER), hwnd);
  EXPECT_TRUE(IsWindowVisible(tool));
  r = WindowRect(second.m_hWnd);
  EXPECT_GT(r.right - r.left, r.bottom - r.top);
  EXPECT_EQ(frame->GetControlBar(ID_SECOND_BAR), &second);

  // By its caption back onto the top row, past the main bar: it docks right after it.
  RECT toolRect = WindowRect(tool);
  main = WindowRect(frame->m_main.m_hWnd);
  DragMouse(tool, HTCAPTION, {toolRect.left + 20, toolRect.top + 5}, {main.right + 10, main.top + 5});
  r = WindowRect(second.m_hWnd);
  EXPECT_EQ(GetParent(second.m_hWnd), hwnd);
  EXPECT_FALSE(second.IsFloating());
  EXPECT_FALSE(IsWindowVisible(tool));
  EXPECT_TRUE(second.GetBarStyle() & CBRS_ALIGN_TOP);
  EXPECT_EQ(r.top, main.top);
  EXPECT_EQ(r.left, main.right);
}

TEST_F(BarsTest, AFloatingBarsCaptionDocksItBackAndItsCloseBoxHidesIt) {
  CToolBar& second = frame->m_second;
  RECT docked = WindowRect(second.m_hWnd);
  frame->FloatControlBar(&second, {200, 200});
  HWND tool = GetParent(second.m_hWnd);
  ASSERT_NE(tool, hwnd);
  RECT r = WindowRect(second.m_hWnd);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.top, 200);

  SendMessageA(tool, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(210, 190));
  r = WindowRect(second.m_hWnd);
  EXPECT_EQ(GetParent(second.m_hWnd), hwnd);
  EXPECT_TRUE(EqualRect(&r, &docked));

  // The close box hides the bar with its tool window; shown again, it floats where it was.
  frame->FloatControlBar(&second, {200, 200});
  SendMessageA(tool, WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(tool));
  EXPECT_FALSE(IsWindowVisible(tool));
  EXPECT_FALSE(second.IsVisible());
  frame->ShowControlBar(&second, TRUE);
  EXPECT_TRUE(IsWindowVisible(tool));
  EXPECT_EQ(WindowRect(second.m_hWnd).left, 200);

  // When the frame goes, its tool windows go with it.
  DestroyWindow(hwnd);
  EXPECT_FALSE(IsWindow(tool));
}

TEST_F(BarsTest, EscapeOrNoMovementLeavesTheBarWhereItWas) {
  CToolBar& second = frame->m_second;
  RECT before = WindowRect(second.m_hWnd);
  // Let go where it was pressed: a click, not a drag.
  DragMouse(second.m_hWnd, HTBORDER, {before.left + 1, before.top + 1},
            {before.left + 1, before.top + 1});
  RECT after = WindowRect(second.m_hWnd);
  EXPECT_TRUE(EqualRect(&before, &after));
  // Escape during the drag.
  POINT from = {before.left + 1, before.top + 1};
  PostMessageA(second.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(second.m_hWnd, {200, 200}));
  PostMessageA(second.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(second.m_hWnd, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(from.x, from.y));
  after = WindowRect(second.m_hWnd);
  EXPECT_TRUE(EqualRect(&before, &after));
  EXPECT_EQ(GetCapture(), nullptr);
}

// Floating, a bar with dynamic sizing is given rows by the edges of its tool window; docked it
// is one row again, and floated again it has the rows it was given.
TEST_F(BarsTest, AFloatingBarsEdgesWrapItsButtonsIntoRows) {
  CToolBar& bar = frame->m_main;  // A | B C D
  frame->FloatControlBar(&bar, {100, 100});
  HWND tool = GetParent(bar.m_hWnd);
  ASSERT_NE(tool, hwnd);
  EXPECT_TRUE(GetWindowLongA(tool, GWL_STYLE) & WS_THICKFRAME);
  const RECT oneRow = WindowRect(bar.m_hWnd);
  auto top = [&](UINT id) { return ButtonScreenRect(bar, id).top; };
  auto left = [&](UINT id) { return ButtonScreenRect(bar, id).left; };
  ASSERT_EQ(top(ID_TEST_A), top(ID_TEST_D));

  // The right edge in until A | B no longer leaves room for C: A B over C D, the separator
  // dropped; the left edge stays.
  RECT a = ButtonScreenRect(bar, ID_TEST_A), b = ButtonScreenRect(bar, ID_TEST_B),
       c = ButtonScreenRect(bar, ID_TEST_C), d = ButtonScreenRect(bar, ID_TEST_D);
  int shrink = (d.right - a.left) - ((b.right - a.left) + (c.right - c.left) / 2);
  RECT t = WindowRect(tool);
  POINT edge = {t.right - 1, (t.top + t.bottom) / 2};
  DragMouse(tool, HTRIGHT, edge, {edge.x - shrink, edge.y});
  RECT twoRows = WindowRect(bar.m_hWnd);
  EXPECT_EQ(WindowRect(tool).left, t.left);
  EXPECT_LT(twoRows.right - twoRows.left, oneRow.right - oneRow.left);
  EXPECT_GT(twoRows.bottom - twoRows.top, oneRow.bottom - oneRow.top);
  EXPECT_EQ(top(ID_TEST_A), top(ID_TEST_B));
  EXPECT_GT(top(ID_TEST_C), top(ID_TEST_B));
  EXPECT_EQ(top(ID_TEST_C), top(ID_TEST_D));
  EXPECT_EQ(left(ID_TEST_C), left(ID_TEST_A));
  // The tool window fits the bar.
  RECT client;
  GetClientRect(tool, &client);
  EXPECT_EQ(client.right, twoRows.right - twoRows.left);
  EXPECT_EQ(client.bottom, twoRows.bottom - twoRows.top);

  // The bottom edge far down: one button under the other.
  t = WindowRect(tool);
  edge = {(t.left + t.right) / 2, t.bottom - 1};
  DragMouse(tool, HTBOTTOM, edge, {edge.x, edge.y + 200});
  EXPECT_EQ(left(ID_TEST_A), left(ID_TEST_D));
  EXPECT_GT(top(ID_TEST_D), top(ID_TEST_C));
  EXPECT_GT(top(ID_TEST_C), top(ID_TEST_B));
  const RECT column = WindowRect(bar.m_hWnd);

  // Escape during a drag keeps the rows.
  t = WindowRect(tool);
  edge = {t.right - 1, (t.top + t.bottom) / 2};
  PostMessageA(tool, WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(tool, {edge.x + 300, edge.y}));
  PostMessageA(tool, WM_KEYDOWN, VK_ESCAPE, 0);
  SendMessageA(tool, WM_NCLBUTTONDOWN, HTRIGHT, MAKELPARAM(edge.x, edge.y));
  RECT after = WindowRect(bar.m_hWnd);
  EXPECT_TRUE(EqualRect(&after, &column));

  frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
  RECT docked = WindowRect(bar.m_hWnd);
  EXPECT_EQ(docked.bottom - docked.top, oneRow.bottom - oneRow.top);
  EXPECT_EQ(top(ID_TEST_A), top(ID_TEST_D));
  frame->FloatControlBar(&bar, {100, 100});
  after = WindowRect(bar.m_hWnd);
  EXPECT_EQ(after.bottom - after.top, column.bottom - column.top);
  EXPECT_EQ(left(ID_TEST_A), left(ID_TEST_D));
}

TEST_F(BarsTest, AFloatingBarWithoutDynamicSizingHasNoSizingEdges) {
  CToolBar& second = frame->m_second;
  second.SetBarStyle(second.GetBarStyle() & ~CBRS_SIZE_DYNAMIC);
  frame->FloatControlBar(&second, {100, 100});
  HWND tool = GetParent(second.m_hWnd);
  ASSERT_NE(tool, hwnd);
  EXPECT_FALSE(GetWindowLongA(tool, GWL_STYLE) & WS_THICKFRAME);
  RECT before = WindowRect(second.m_hWnd);
  SIZE size = second.CalcDynamicLayout(10, true);
  EXPECT_EQ(size.cx, before.right - before.left);
}

TEST_F(BarsTest, ViewTogglesHideAndShowTheBarsWithTheirChecks) {
  auto checked = [&](UINT id) { return ReadMenuItem(hwnd, id).checked; };
  EXPECT_TRUE(checked(ID_VIEW_TOOLBAR));
  EXPECT_TRUE(checked(ID_VIEW_STATUS_BAR));
  EXPECT_EQ(CommandTip(ID_VIEW_TOOLBAR), "Toggle ToolBar");

  RECT before = WindowRect(frame->m_second.m_hWnd);
  SendMessageA(hwnd, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_FALSE(frame->m_main.IsVisible());
  EXPECT_FALSE(checked(ID_VIEW_TOOLBAR));
  // The second bar moves toward the start of the row the main one left.
  RECT after = WindowRect(frame->m_second.m_hWnd);
  EXPECT_LT(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  SendMessageA(hwnd, WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
  EXPECT_FALSE(frame->m_status.IsVisible());
  EXPECT_FALSE(checked(ID_VIEW_STATUS_BAR));
  SendMessageA(hwnd, WM_COMMAND, ID_VIEW_TOOLBAR, 0);
  EXPECT_TRUE(frame->m_main.IsVisible());
  EXPECT_TRUE(checked(ID_VIEW_TOOLBAR));
}
