#include "floatingbar.h"

#include "controlbar.h"
#include "dockmanager.h"

CFloatingBarWnd::~CFloatingBarWnd() {
  if (IsWindow()) DestroyWindow();
}

BOOL CFloatingBarWnd::Create(HWND owner, const RECT& windowRect, const std::string& title) {
  return CreateEx(kExStyle, nullptr, title.c_str(), kStyle, windowRect.left, windowRect.top,
                  windowRect.right - windowRect.left, windowRect.bottom - windowRect.top, owner,
                  nullptr);
}

bool CFloatingBarWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      m_manager.ShowControlBar(&m_bar, false);
      result = 0;
      return true;
    case WM_NCLBUTTONDOWN:
      if (wParam != HTCAPTION) break;
      m_manager.BeginDrag(&m_bar, m_hWnd,
                          POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      result = 0;
      return true;
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTCAPTION) break;
      m_manager.ToggleDocking(&m_bar);
      result = 0;
      return true;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
