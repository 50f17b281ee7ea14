// The frame's side of its control bars: docking them, showing and hiding them, and the View
// menu's toggles, whose ids are the bars' window ids.
#include "controlbar.h"
#include "dockmanager.h"
#include "frame.h"

// The first call makes the dock manager and adds it as one more bar, so it takes its layout space
// after the bars added earlier; later calls only pass on a new mask. Until that first call,
// docking and floating requests do nothing.
void CFrameWnd::EnableDocking(DWORD alignMask) {
  if (!m_pDockManager) {
    m_pDockManager = std::make_unique<CDockManager>(*this);
    AddBar(m_pDockManager.get());
  }
  m_pDockManager->EnableDocking(alignMask & CBRS_ALIGN_ANY);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect) {
  if (m_pDockManager) m_pDockManager->DockControlBar(bar, dockBarId, rect);
}

void CFrameWnd::FloatControlBar(CControlBar* bar, POINT screen) {
  if (m_pDockManager) m_pDockManager->FloatControlBar(bar, screen);
}

// A floating bar is left to the dock manager and returns early; any other bar is shown without
// being activated, then the layout is redone so that the view gives up or regains its space.
void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show) {
  if (m_pDockManager && bar->IsFloating()) {
    m_pDockManager->ShowControlBar(bar, show != FALSE);
    return;
  }
  ::ShowWindow(bar->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
  RecalcLayout();
}

// GetDlgItem sees only direct children of the frame, so the dock manager is asked for the rest.
// The cast turns away a child with this id that is no control bar.
CControlBar* CFrameWnd::GetControlBar(UINT id) const {
  if (CControlBar* bar = dynamic_cast<CControlBar*>(FromHandle(GetDlgItem(static_cast<int>(id)))))
    return bar;
  return m_pDockManager ? m_pDockManager->FindBar(id) : nullptr;
}

void CFrameWnd::OnBarCheck(UINT id) {
  if (CControlBar* bar = GetControlBar(id)) ShowControlBar(bar, !bar->IsVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  CControlBar* bar = GetControlBar(ui->m_nID);
  ui->Enable(bar != nullptr);
  ui->SetCheck(bar && bar->IsVisible());
}
