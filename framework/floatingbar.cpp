/*
 * Hosts one control bar in a small popup window and turns mouse actions on its frame into bar
 * operations. Caption drags, caption double clicks and the close box go to the dock manager, while
 * edge drags are handled here: the bar proposes a size for the dragged length, and the window is
 * then fitted around it. The manager and the bar are held by reference and must outlive the
 * window.
 */
#include "floatingbar.h"

#include "capture_drag.h"
#include "controlbar.h"
#include "dockmanager.h"

DWORD CFloatingBarWnd::StyleFor(const CControlBar& bar) {
  return kStyle | ((bar.GetBarStyle() & CBRS_SIZE_DYNAMIC) ? WS_THICKFRAME : 0);
}

CFloatingBarWnd::~CFloatingBarWnd() {
  if (IsWindow()) DestroyWindow();
}

BOOL CFloatingBarWnd::Create(HWND owner, const RECT& windowRect, const std::string& title) {
  return CreateEx(kExStyle, nullptr, title.c_str(), StyleFor(m_bar), windowRect.left, windowRect.top,
                  windowRect.right - windowRect.left, windowRect.bottom - windowRect.top, owner,
                  nullptr);
}

bool CFloatingBarWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      // Answered here because the default handling of WM_CLOSE would destroy the window.
      m_manager.ShowControlBar(&m_bar, false);
      result = 0;
      return true;
    case WM_NCLBUTTONDOWN:
      if (wParam >= HTLEFT && wParam <= HTBOTTOMRIGHT && (StyleFor(m_bar) & WS_THICKFRAME)) {
        // Screen coordinates are signed 16-bit values: on a monitor left of the primary one,
        // 0xFFF6 must become -10, not 65526.
        DragEdge(static_cast<UINT>(wParam), POINT{static_cast<short>(LOWORD(lParam)),
                                                  static_cast<short>(HIWORD(lParam))});
        result = 0;
        return true;
      }
      if (wParam != HTCAPTION) break;
      m_manager.BeginDrag(&m_bar, m_hWnd,
                          POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      result = 0;
      return true;
    case WM_GETMINMAXINFO: {
      // As small as the bar may get: the system's least tracking size would hold it wider.
      RECT least = {0, 0, 1, 1};
      AdjustWindowRectEx(&least, StyleFor(m_bar), FALSE, kExStyle);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {least.right - least.left,
                                                               least.bottom - least.top};
      result = 0;
      return true;
    }
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTCAPTION) break;
      m_manager.ToggleDocking(&m_bar);
      result = 0;
      return true;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CFloatingBarWnd::FitBar(SIZE size, const RECT& from, bool keepRight, bool keepBottom) {
  RECT window = {0, 0, size.cx, size.cy};
  // size is the bar's own; this adds the caption and borders around it.
  AdjustWindowRectEx(&window, StyleFor(m_bar), FALSE, kExStyle);
  int cx = window.right - window.left, cy = window.bottom - window.top;
  // With keepRight, a right edge at 300 and a new width of 120 put the window at x = 180, so the
  // right edge stays still.
  int x = keepRight ? from.right - cx : from.left;
  int y = keepBottom ? from.bottom - cy : from.top;
  SetWindowPos(m_bar.m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(m_hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFloatingBarWnd::DragEdge(UINT hit, POINT cursor) {
  RECT from, bar;
  GetWindowRect(m_hWnd, &from);
  GetWindowRect(m_bar.m_hWnd, &bar);
  // Corners count as width drags, so the height follows from the layout.
  const bool byWidth = hit != HTTOP && hit != HTBOTTOM;
  const bool left = hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT;
  const bool top = hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT;
  auto follow = [&](POINT p) {
    // Growth is measured from the starting point, not the last move, so rounding to the bar's
    // layouts does not add up. Dragging the left edge from x = 100 to 80 grows the bar by 20.
    int grow = byWidth ? (left ? cursor.x - p.x : p.x - cursor.x)
                       : (top ? cursor.y - p.y : p.y - cursor.y);
    int length = (byWidth ? bar.right - bar.left : bar.bottom - bar.top) + grow;
    FitBar(m_bar.CalcDynamicLayout(length, byWidth), from, left, top);
  };
  POINT at = cursor;
  if (RunCaptureDrag(m_hWnd, at, follow)) {
    follow(at);
  } else {
    // The rows it had are the ones its own width gives.
    FitBar(m_bar.CalcDynamicLayout(bar.right - bar.left, true), from, left, top);
  }
}
