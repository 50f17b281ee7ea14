/*
 * Runs a dialog as a bar that docks to a screen edge, floats or hides itself, and keeps the shell
 * informed of it. Window messages and shell notifications end in SetState, which registers the
 * bar's place, moves the window and sets its Z-order from m_record. During a drag m_proposedState
 * overrides the recorded state, and EffectiveState chooses between them. RevealAutoHidden slides
 * an auto-hide bar in and out, driven by the timer, activation and mouse movement. The bar must be
 * registered with ABM_NEW before other placement requests, and is removed again when the window is
 * destroyed.
 */
#include "edgebar.h"

#include <windowsx.h>

#include <atomic>
#include <cstring>

#include "prompts.h"

using namespace EdgeGeometry;

static_assert(kHitClient == HTCLIENT && kHitCaption == HTCAPTION && kHitLeft == HTLEFT &&
                  kHitRight == HTRIGHT && kHitTop == HTTOP && kHitBottom == HTBOTTOM &&
                  kHitBottomRight == HTBOTTOMRIGHT && kHitBorder == HTBORDER,
              "hit-test codes are the system's");
static_assert(kSizeLeft == WMSZ_LEFT && kSizeBottomRight == WMSZ_BOTTOMRIGHT &&
                  kSizeTop == WMSZ_TOP && kSizeBottom == WMSZ_BOTTOM,
              "sizing edges are the system's");
// Edge numbers go to the shell unconverted and also index dockSize, so they must stay 0 to 3 in
// this order.
static_assert(kEdgeLeft == ABE_LEFT && kEdgeTop == ABE_TOP && kEdgeRight == ABE_RIGHT &&
                  kEdgeBottom == ABE_BOTTOM,
              "edges are the shell's");
static_assert(kTaskbarAutoHide == ABS_AUTOHIDE && kTaskbarAlwaysOnTop == ABS_ALWAYSONTOP,
              "taskbar bits are the shell's");
static_assert(sizeof(Rect) == sizeof(RECT) && sizeof(Point) == sizeof(POINT),
              "geometry types mirror RECT and POINT");

namespace {

constexpr UINT_PTR kAutoHideTimer = 1;
constexpr UINT kAutoHideTimerMs = 400;
constexpr DWORD kAnimationMs = 400;

// Every shell request in this code goes through this pointer, so replacing it redirects them all;
// it is atomic because the replacement may come from another thread.
std::atomic<AppBarMessageFunction> g_appBarMessage{&SHAppBarMessage};

Rect ToRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
RECT ToRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
Point ToPoint(POINT p) { return {p.x, p.y}; }

Screen CurrentScreen() {
  RECT work = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), ToRect(work),
          GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL),
          GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
}

// The cursor position when the message being handled was posted.
POINT MessagePoint() {
  // The macros extract signed 16-bit coordinates, which matters on a monitor left of or above the
  // primary one, where they are negative.
  const DWORD pos = GetMessagePos();
  return {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
}

// What the window's present style adds around its client area.
SIZE FrameSize(HWND hWnd) {
  // Starting from an empty rectangle, the adjusted one consists of the frame alone, so its width
  // and height are the amounts added.
  RECT r = {};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongA(hWnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(hWnd, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

UINT TaskbarStateNow() {
  APPBARDATA abd = {};
  abd.cbSize = sizeof(abd);
  return static_cast<UINT>(g_appBarMessage.load()(ABM_GETSTATE, &abd));
}

}  // namespace

UINT RegisterAppBarNotifyMessage() {
  static const UINT message = RegisterWindowMessageA("AppBarNotify");
  return message;
}

AppBarMessageFunction SetAppBarMessageFunction(AppBarMessageFunction fn) {
  // Null puts the system function back, so the pointer is never null when called; the previous
  // function is returned so that a caller can restore it.
  return g_appBarMessage.exchange(fn ? fn : &SHAppBarMessage);
}

CEdgeBarDialog::CEdgeBarDialog(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent), m_record{sizeof(EdgeBarState), ABE_BOTTOM, FALSE, FALSE,
                                            {0, 0, 0, 0}, {0, 0, 0, 0}},
      m_taskbarState(TaskbarStateNow()) {}

UINT_PTR CEdgeBarDialog::ShellBarMessage(DWORD message, int edge, LPARAM lParam, RECT* rect) {
  APPBARDATA abd = {};
  abd.cbSize = sizeof(abd);
  abd.hWnd = m_hWnd;
  abd.uCallbackMessage = RegisterAppBarNotifyMessage();
  abd.uEdge = static_cast<UINT>(edge);
  // The rectangle travels both ways: the shell may change abd.rc, and the copy after the call
  // hands its answer back to the caller.
  if (rect) abd.rc = *rect;
  abd.lParam = lParam;
  const UINT_PTR result = g_appBarMessage.load()(message, &abd);
  if (rect) *rect = abd.rc;
  return result;
}

int CEdgeBarDialog::EffectiveState() const {
  // kStateUnregistered in m_proposedState means that no drag or sizing is under way.
  return m_proposedState != kStateUnregistered ? m_proposedState : m_record.state;
}

void CEdgeBarDialog::SetSizingSteps(int horizontal, int vertical) {
  m_stepX = horizontal;
  m_stepY = vertical;
}

void CEdgeBarDialog::SetState(int state) {
  // The auto-hide claim belongs to an edge, so the old one is given up before the state changes.
  // The shell is asked which edge it is, since the bar keeps no record of it.
  const int autoHideEdge = FindAutoHideEdge();
  if (autoHideEdge != -1) ShellBarMessage(ABM_SETAUTOHIDEBAR, autoHideEdge, FALSE);
  m_record.state = state;

  if (state == kStateFloating) {
    ShellBarMessage(ABM_SETPOS, kStateFloating);
    const RECT& f = m_record.floatRect;
    SetWindowPos(m_hWnd, nullptr, f.left, f.top, f.right - f.left, f.bottom - f.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (state == kStateUnregistered) {
    ShellBarMessage(ABM_REMOVE, 0);
  } else if (IsEdge(state)) {
    const int effective = EffectiveState();
    // A refusal clears autoHide before the rectangle is computed, so the bar goes on as an
    // ordinary docked one that reserves its space.
    if (m_record.autoHide && !ShellBarMessage(ABM_SETAUTOHIDEBAR, effective, TRUE)) {
      m_record.autoHide = FALSE;
      OnAutoHideRefused();
    }
    RECT rect = {};
    ComputeDockedRect(effective, rect);
    // An auto-hide bar reserves no space.
    if (m_record.autoHide)
      ShellBarMessage(ABM_SETPOS, ABE_LEFT);
    else
      ShellBarMessage(ABM_SETPOS, state, 0, &rect);
    // This changes the rectangle only for an auto-hide bar; while m_shown is false, it moves there
    // to the hidden position.
    PlaceForAutoHide(m_shown, rect);
    AnimateToRect(rect);
  }

  // An always-on-top bar drops to the bottom while a full-screen application is open, and SetState
  // must run again when that ends to bring it back.
  HWND after = HWND_NOTOPMOST;
  if (m_record.alwaysOnTop) after = m_fullScreenApp ? HWND_BOTTOM : HWND_TOPMOST;
  SetWindowPos(m_hWnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShellBarMessage(ABM_ACTIVATE, 0);
  OnDockStateChanged(FALSE, state);
}

void CEdgeBarDialog::SetState(const EdgeBarState& record) {
  // The record's own size limits the copy: a shorter record leaves the remaining fields of
  // m_record at their current values, and size is then set back to the full length.
  const size_t taken = record.size < sizeof(EdgeBarState) ? record.size : sizeof(EdgeBarState);
  std::memcpy(&m_record, &record, taken);
  m_record.size = sizeof(EdgeBarState);
  if (IsWindow()) SetState(EffectiveState());
}

int CEdgeBarDialog::FindAutoHideEdge() {
  // The shell answers null for an edge without an auto-hide bar, which would match a null m_hWnd
  // and report a false claim.
  if (!m_hWnd) return -1;
  for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge)
    if (reinterpret_cast<HWND>(ShellBarMessage(ABM_GETAUTOHIDEBAR, edge)) == m_hWnd) return edge;
  return -1;
}

int CEdgeBarDialog::NearestEdge(UINT allowed, POINT point) const {
  return EdgeGeometry::NearestEdge(allowed, ToPoint(point), CurrentScreen());
}

int CEdgeBarDialog::ProposedStateAt(POINT point) const {
  return EdgeGeometry::ProposedStateAt(m_allowedStates, GetKeyState(VK_CONTROL) < 0,
                                       ToPoint(point), CurrentScreen());
}

void CEdgeBarDialog::ComputeDockedRect(int state, RECT& rect) {
  // Only the edges have a thickness; any other state leaves the rectangle alone.
  if (!IsEdge(state)) return;
  // An auto-hide bar starts from the whole screen; others let the shell trim the area first. If
  // the shell cuts a 768-high screen to a bottom of 740 and the bottom dock size is 40, the bar
  // runs from 700 to 740.
  RECT area = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (!m_record.autoHide) ShellBarMessage(ABM_QUERYPOS, state, 0, &area);
  Rect r = ToRect(area);
  EdgeGeometry::ComputeDockedRect(state, m_record.dockSize, r);
  rect = ToRECT(r);
}

BOOL CEdgeBarDialog::PlaceForAutoHide(BOOL show, RECT& rect) const {
  Rect r = ToRect(rect);
  if (!EdgeGeometry::PlaceForAutoHide(EffectiveState(), m_record.autoHide != FALSE,
                                      show != FALSE, CurrentScreen(), r))
    return FALSE;
  rect = ToRECT(r);
  return TRUE;
}

void CEdgeBarDialog::RevealAutoHidden(BOOL show) {
  RECT rect = {};
  GetWindowRect(m_hWnd, &rect);
  // A bar that is not an auto-hide bar on an edge counts as shown whatever was asked, so m_shown
  // takes the value of show only when the placement succeeds.
  m_shown = TRUE;
  if (PlaceForAutoHide(show, rect)) {
    m_shown = show;
    AnimateToRect(rect);
  }
}

void CEdgeBarDialog::AnimateToRect(const RECT& rect) {
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED;
  RECT start = {};
  GetWindowRect(m_hWnd, &start);
  BOOL fullDrag = FALSE;
  SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
  // The slide runs only if the user has windows drawn while dragging; without that setting, or
  // with no distance to cover, the bar goes straight to its target.
  if (fullDrag && !EqualRect(&start, &rect)) {
    const int x0 = start.left, y0 = start.top;
    const int w0 = start.right - start.left, h0 = start.bottom - start.top;
    const int dx = rect.left - x0, dy = rect.top - y0;
    const int dw = (rect.right - rect.left) - w0, dh = (rect.bottom - rect.top) - h0;
    const DWORD begin = GetTickCount();
    // Progress follows the clock, not a step count, so a slow machine draws fewer steps in the
    // same time: 100 ms into 400, a move of -80 has covered -20. The unsigned subtraction stays
    // right when the tick count wraps.
    for (DWORD t; (t = GetTickCount() - begin) < kAnimationMs;) {
      const int n = static_cast<int>(t), d = static_cast<int>(kAnimationMs);
      SetWindowPos(m_hWnd, nullptr, x0 + n * dx / d, y0 + n * dy / d, w0 + n * dw / d,
                   h0 + n * dh / d, flags);
      UpdateWindow(m_hWnd);
    }
  }
  // The loop ends before reaching the full time, so this call is what lands exactly on the target.
  SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left,
               rect.bottom - rect.top, flags);
  UpdateWindow(m_hWnd);
}

void CEdgeBarDialog::OnDockStateChanged(BOOL, int) {}

void CEdgeBarDialog::OnAutoHideRefused() {
  Prompts().MessageBox(nullptr,
                       "There is already an auto hidden window on this edge.\n"
                       "Only one auto hidden window is allowed on each edge.",
                       GetWindowText(), MB_OK | MB_ICONERROR);
}

void CEdgeBarDialog::OnFullScreenAppChange(BOOL open) {
  // SetState reads this flag to choose the Z-order, so it must be set first.
  m_fullScreenApp = open;
  SetState(EffectiveState());
}

void CEdgeBarDialog::OnTaskbarPositionChange() {
  // A floating bar has its own rectangle and an auto-hide bar is placed from the whole screen, so
  // neither depends on the space the taskbar leaves.
  if (EffectiveState() != kStateFloating && !m_record.autoHide) SetState(EffectiveState());
}

void CEdgeBarDialog::OnTaskbarStateChange(UINT changedMask, UINT state) {
  int autoHide = m_record.autoHide, alwaysOnTop = m_record.alwaysOnTop;
  if (!FollowTaskbar(changedMask, state, m_allowedStates, autoHide, alwaysOnTop)) return;
  m_record.autoHide = autoHide;
  m_record.alwaysOnTop = alwaysOnTop;
  SetState(EffectiveState());
  // SetState docks the bar in its current shown or hidden position; this then slides it away if it
  // has become an auto-hide bar, and otherwise only marks it shown.
  RevealAutoHidden(FALSE);
}

void CEdgeBarDialog::OnArrangeWindows(BOOL) {}

bool CEdgeBarDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CEdgeBarDialog> map[] = {
      OnMessage(WM_CREATE, &CEdgeBarDialog::OnCreate),
      OnMessage(WM_DESTROY, &CEdgeBarDialog::OnDestroy),
      OnMessage(WM_WINDOWPOSCHANGED, &CEdgeBarDialog::OnWindowPosChanged),
      OnMessage(WM_ACTIVATE, &CEdgeBarDialog::OnActivate),
      OnMessage(WM_TIMER, &CEdgeBarDialog::OnTimer),
      OnMessage(WM_NCMOUSEMOVE, &CEdgeBarDialog::OnNcMouseMove),
      OnMessage(WM_NCHITTEST, &CEdgeBarDialog::OnNcHitTest),
      OnMessage(WM_ENTERSIZEMOVE, &CEdgeBarDialog::OnEnterSizeMove),
      OnMessage(WM_MOVING, &CEdgeBarDialog::OnMoving),
      OnMessage(WM_SIZING, &CEdgeBarDialog::OnSizing),
      OnMessage(WM_EXITSIZEMOVE, &CEdgeBarDialog::OnExitSizeMove),
  };
  // The registered message has no compile-time number.
  if (message == RegisterAppBarNotifyMessage()) {
    result = OnAppBarNotify(wParam, lParam);
    return true;
  }
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CEdgeBarDialog::OnCreate(WPARAM, LPARAM) {
  const LRESULT result = Default();
  // A failed creation stops here, before a timer or shell registration exists that would need
  // undoing.
  if (result == -1) return -1;
  SetTimer(m_hWnd, kAutoHideTimer, kAutoHideTimerMs, nullptr);
  ShellBarMessage(ABM_NEW, 0);
  // Passing both bits as changed makes the bar take over the taskbar's present settings, as far as
  // m_allowedStates permits, instead of waiting for a first change.
  OnTaskbarStateChange(kTaskbarAutoHide | kTaskbarAlwaysOnTop, m_taskbarState);
  return result;
}

LRESULT CEdgeBarDialog::OnDestroy(WPARAM, LPARAM) {
  const LRESULT result = Default();
  KillTimer(m_hWnd, kAutoHideTimer);
  // SetState releases an auto-hide edge and then removes the registration. Both requests name the
  // bar by m_hWnd, so this has to happen while the handle is still set.
  SetState(kStateUnregistered);
  return result;
}

LRESULT CEdgeBarDialog::OnWindowPosChanged(WPARAM, LPARAM) {
  const LRESULT result = Default();
  ShellBarMessage(ABM_WINDOWPOSCHANGED, 0);
  return result;
}

LRESULT CEdgeBarDialog::OnActivate(WPARAM wParam, LPARAM) {
  const LRESULT result = Default();
  if (LOWORD(wParam) == WA_INACTIVE) RevealAutoHidden(FALSE);
  ShellBarMessage(ABM_ACTIVATE, 0);
  return result;
}

LRESULT CEdgeBarDialog::OnTimer(WPARAM, LPARAM) {
  // The active bar stays out wherever the mouse is. An inactive one hides once the cursor is
  // beyond a margin of twice the double-click distance, so slipping just past its border does not
  // close it.
  if (GetActiveWindow() != m_hWnd) {
    RECT around = {};
    GetWindowRect(m_hWnd, &around);
    InflateRect(&around, 2 * GetSystemMetrics(SM_CXDOUBLECLK),
                2 * GetSystemMetrics(SM_CYDOUBLECLK));
    // Repeated ticks on a hidden bar compute the same rectangle again, so they start no new slide.
    if (!PtInRect(&around, MessagePoint())) RevealAutoHidden(FALSE);
  }
  return Default();
}

LRESULT CEdgeBarDialog::OnNcMouseMove(WPARAM, LPARAM) {
  // A docked bar's border counts as non-client area, so touching the strip that a hidden bar
  // leaves on the screen arrives here and brings it out.
  RevealAutoHidden(TRUE);
  return Default();
}

LRESULT CEdgeBarDialog::OnNcHitTest(WPARAM, LPARAM lParam) {
  const int hit = static_cast<int>(Default());
  // GetAsyncKeyState reports the physical buttons, so with swapped buttons the primary one is the
  // right.
  const int button = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
  const bool primaryDown = GetAsyncKeyState(button) < 0;
  RECT client = {};
  GetClientRect(m_hWnd, &client);
  // The hit point is in screen coordinates, so the client rectangle is converted to match; the two
  // points are its opposite corners.
  MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const Point point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return HitTestAnswer(EffectiveState(), hit, primaryDown, point, ToRect(client), m_stepX,
                       m_stepY);
}

LRESULT CEdgeBarDialog::OnEnterSizeMove(WPARAM, LPARAM) {
  // Starting from the recorded state lets OnMoving recognise a change to floating, and lets a pure
  // sizing end with the state it began with.
  if (m_proposedState == kStateUnregistered) m_proposedState = m_record.state;
  return Default();
}

LRESULT CEdgeBarDialog::OnMoving(WPARAM, LPARAM lParam) {
  RECT& drag = *reinterpret_cast<RECT*>(lParam);
  const POINT cursor = MessagePoint();
  const int state = ProposedStateAt(cursor);
  // The drag rectangle is replaced only on the step that turns floating; after that the system's
  // own rectangle follows the cursor, and replacing it each time would recentre the bar.
  if (m_proposedState != kStateFloating && state == kStateFloating)
    drag = ToRECT(FloatingDragRect(ToPoint(cursor), ToRect(m_record.floatRect)));
  m_proposedState = state;
  if (IsEdge(state)) ComputeDockedRect(state, drag);
  OnDockStateChanged(TRUE, state);
  return 0;
}

LRESULT CEdgeBarDialog::OnSizing(WPARAM wParam, LPARAM lParam) {
  RECT& drag = *reinterpret_cast<RECT*>(lParam);
  const SIZE frame = FrameSize(m_hWnd);
  drag = ToRECT(SnapSizingRect(static_cast<int>(wParam), ToRect(drag), frame.cx, frame.cy,
                               m_stepX, m_stepY));
  return 0;
}

LRESULT CEdgeBarDialog::OnExitSizeMove(WPARAM, LPARAM) {
  const int proposed = m_proposedState;
  // Cleared before SetState, so that EffectiveState there yields the new recorded state and not
  // the finished drag.
  m_proposedState = kStateUnregistered;
  RECT window = {};
  GetWindowRect(m_hWnd, &window);
  // The thickness is kept only when the bar stayed on its edge, since the window's size then
  // reflects the user's sizing; left and right edges store the width, top and bottom the height.
  if (proposed == m_record.state && IsEdge(proposed))
    m_record.dockSize[proposed] =
        IsVerticalEdge(proposed) ? window.right - window.left : window.bottom - window.top;
  // Stored before SetState, which places a floating window from floatRect and would otherwise move
  // it back to its old position.
  if (proposed == kStateFloating) m_record.floatRect = window;
  SetState(proposed);
  return Default();
}

LRESULT CEdgeBarDialog::OnAppBarNotify(WPARAM wParam, LPARAM lParam) {
  switch (wParam) {
    case ABN_STATECHANGE: {
      const UINT state = static_cast<UINT>(ShellBarMessage(ABM_GETSTATE, 0));
      // The exclusive or leaves just the bits that differ: going from 1 to 3 gives 2, so only
      // always-on-top is followed and the bar's own auto-hide choice is kept.
      OnTaskbarStateChange((state ^ m_taskbarState) & (kTaskbarAutoHide | kTaskbarAlwaysOnTop),
                           state);
      m_taskbarState = state;
      break;
    }
    case ABN_POSCHANGED: OnTaskbarPositionChange(); break;
    case ABN_FULLSCREENAPP: OnFullScreenAppChange(static_cast<BOOL>(lParam)); break;
    case ABN_WINDOWARRANGE: OnArrangeWindows(static_cast<BOOL>(lParam)); break;
  }
  return 0;
}
