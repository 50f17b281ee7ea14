/*
 * Creates a bar's window, ties it to its frame, and cuts the bar's strip off the free space when
 * no dock manager places it. CreateBar sets the frame pointer that prompts and the destructor use;
 * the destructor leaves the dock manager before the frame.
 */
#include "controlbar.h"

#include <commctrl.h>

#include <algorithm>

#include "dockmanager.h"

CControlBar::~CControlBar() {
  if (m_pDockManager) m_pDockManager->Forget(this);
  if (m_pDockSite) m_pDockSite->RemoveBar(this);
}

BOOL CControlBar::CreateBar(const char* className, CFrameWnd* parent, DWORD style,
                            DWORD classStyle, UINT id) {
  InitCommonControls();
  m_dwStyle = style & CBRS_ALL;
  m_pDockSite = parent;
  // Bar styles lie in the low word, where a window class has its own bits, so those come
  // separately in classStyle.
  if (!CreateEx(0, className, nullptr, (style & ~kBarStyleMask) | classStyle, 0, 0, 0, 0,
                parent->m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    return FALSE;
  parent->AddBar(this);
  return TRUE;
}

bool CControlBar::IsFloating() const { return m_pDockManager && m_pDockManager->IsFloating(this); }

bool CControlBar::IsVisible() const {
  return m_hWnd && (GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE);
}

void CControlBar::ShowPrompt(UINT id) {
  if (m_pDockSite) m_pDockSite->ShowCommandPrompt(id);
}

void CControlBar::TakeLayoutSpace(RECT& free) {
  if (m_pDockManager || !IsVisible()) return;
  bool horizontal = !(m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  SetOrientation(horizontal);
  SIZE size = CalcFixedLayout(horizontal);
  RECT r = free;
  if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
    // With free from 0 to 600 and a height of 20, the bar gets 580 to 600 and free now ends at
    // 580.
    r.top = free.bottom = std::max(free.top, free.bottom - size.cy);
  } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
    r.right = free.left = std::min(free.right, free.left + size.cx);
  } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
    r.left = free.right = std::max(free.left, free.right - size.cx);
  } else {
    r.bottom = free.top = std::min(free.bottom, free.top + size.cy);
  }
  SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}
