/*
 * Builds the viewer's frame with its toolbars and status bar, and decides whether it may close. A
 * plain close and the end of a Windows session ask the same questions by separate paths. They
 * share m_bSessionEndAnswered, which is set once the user has agreed to the session's end and
 * keeps later messages of that ending from asking again.
 */
#include "main_frame.h"

#include <iterator>

#include "document.h"
#include "viewer_resource.h"
#include "viewer_view.h"

namespace {
constexpr UINT kIndicators[] = {ID_SEPARATOR,      ID_VIEWER_SIZE_PANE, ID_VIEWER_LINE_PANE,
                                ID_INDICATOR_CAPS, ID_INDICATOR_NUM,    ID_INDICATOR_SCRL};
constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE;
}  // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  cs.cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
  // Multiplied before dividing to keep the precision: 1040 pixels give 780.
  cs.cy = ::GetSystemMetrics(SM_CYFULLSCREEN) * 3 / 4;
  return TRUE;
}

LRESULT CMainFrame::OnCreate(WPARAM wParam, LPARAM lParam) {
  // A result of -1 from WM_CREATE makes Windows destroy the window, so a failed bar stops the
  // frame from opening.
  if (CFrameWnd::OnCreate(wParam, lParam) == -1) return -1;
  if (!m_wndToolBar.Create(this, kBarStyle | CBRS_TOP, AFX_IDW_TOOLBAR) ||
      !m_wndToolBar.LoadToolBar(IDR_VIEWER))
    return -1;
  if (!m_wndStatusBar.Create(this, kBarStyle | CBRS_BOTTOM, AFX_IDW_STATUS_BAR) ||
      !m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
    return -1;
  m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
  EnableDocking(CBRS_ALIGN_ANY);
  if (!m_wndSearchBar.Create(this, m_wndToolBar.GetBarStyle())) return -1;
  DockControlBar(&m_wndToolBar);
  // Comes after the main toolbar is docked, because the search bar's place is derived from the
  // main one's rectangle and side.
  DockSearchBarBesideMain();
  return 0;
}

void CMainFrame::DockSearchBarBesideMain() {
  // Settles the layout first, so that the rectangle read next is the docked toolbar's. Shifted one
  // pixel right, it asks for a place in the same row, after the main bar.
  RecalcLayout();
  RECT rect;
  ::GetWindowRect(m_wndToolBar.m_hWnd, &rect);
  ::OffsetRect(&rect, 1, 0);
  const DWORD style = m_wndToolBar.GetBarStyle();
  UINT dockBar = 0;  // none matches: the framework chooses
  if (style & CBRS_ALIGN_TOP)
    dockBar = AFX_IDW_DOCKBAR_TOP;
  else if (style & CBRS_ALIGN_BOTTOM)
    dockBar = AFX_IDW_DOCKBAR_BOTTOM;
  else if (style & CBRS_ALIGN_LEFT)
    dockBar = AFX_IDW_DOCKBAR_LEFT;
  else if (style & CBRS_ALIGN_RIGHT)
    dockBar = AFX_IDW_DOCKBAR_RIGHT;
  DockControlBar(&m_wndSearchBar, dockBar, &rect);
}

// The view's question comes first, and a refusal there skips the document's. A missing view or
// document counts as agreement.
bool CMainFrame::AgreesToClose() {
  CViewerView* view = dynamic_cast<CViewerView*>(GetActiveView());
  if (view && !view->ConfirmDiscardReadOnlyEdits()) return false;
  CDocument* doc = GetActiveDocument();
  return !doc || doc->SaveModified();
}

LRESULT CMainFrame::OnClose(WPARAM wParam, LPARAM lParam) {
  CViewerView* view = dynamic_cast<CViewerView*>(GetActiveView());
  // The flag is still set only while an agreed ending is under way, so the view's question is
  // skipped here.
  if (m_bSessionEndAnswered) {
    // Answered for this ending of the session (No: the edits go).
    if (view) view->SendMessage(EM_SETMODIFY, FALSE);
  } else if (view && !view->ConfirmDiscardReadOnlyEdits()) {
    RefuseClose();
    return 0;
  }
  return CFrameWnd::OnClose(wParam, lParam);
}

// Yes saves, No lets the edits go, Cancel keeps the session.
LRESULT CMainFrame::OnQueryEndSession(WPARAM, LPARAM) {
  if (m_bSessionEndAnswered) return TRUE;
  // A refusal leaves the flag false, so the next query asks anew.
  if (!AgreesToClose()) return FALSE;
  m_bSessionEndAnswered = true;
  return TRUE;
}

LRESULT CMainFrame::OnEndSession(WPARAM ending, LPARAM) {
  // Windows sends zero here when the session's end was called off, for instance because another
  // program refused it.
  if (!ending) m_bSessionEndAnswered = false;  // the session goes on: the next ending asks again
  return 0;
}

bool CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CMainFrame> map[] = {
      OnMessage(WM_CREATE, &CMainFrame::OnCreate),
      OnMessage(WM_CLOSE, &CMainFrame::OnClose),
      OnMessage(WM_QUERYENDSESSION, &CMainFrame::OnQueryEndSession),
      OnMessage(WM_ENDSESSION, &CMainFrame::OnEndSession),
  };
  // The frame's own handlers go first; a message they leave unhandled goes to the base class.
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}
