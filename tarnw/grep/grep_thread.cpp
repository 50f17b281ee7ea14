/*
 * Runs the Grep window on a thread of its own. InitInstance builds the document template, opens
 * its one document and shows the frame as the thread's main window; ExitInstance closes the
 * documents and takes the thread off the bar's lists. The frame asks its view whether a search
 * runs before it lets a close through.
 */
#include "grep_thread.h"

#include "grep_resource.h"
#include "grep_view.h"
#include "prompts.h"
#include "thread_lists.h"

const char CGrepFrame::kExecutingMessage[] = "Grep currently executing.  Abort Grep before exiting.";

CGrepThread::CGrepThread(CBarLink* link, std::shared_ptr<CBarThreadLists> lists,
                         std::string version)
    : m_pLink(link), m_pLists(std::move(lists)), m_strVersion(std::move(version)) {}

CGrepThread::~CGrepThread() = default;

BOOL CGrepThread::InitInstance() {
  CBarLink* link = m_pLink;
  std::string version = m_strVersion;
  // The factories capture copies of the link pointer and the version, so they do not depend on
  // this function's locals after it returns.
  m_template = std::make_unique<CSingleDocTemplate>(
      IDR_GREP, [] { return std::make_unique<CGrepDoc>(); },
      [] { return std::make_unique<CGrepFrame>(); },
      [link, version] { return std::make_unique<CGrepView>(link, version); });
  CDocument* doc = m_template->OpenDocumentFile(nullptr, FALSE);
  if (!doc || !doc->GetFirstView()) return FALSE;
  m_pView = doc->GetFirstView();
  CFrameWnd* frame = m_pView->GetParentFrame();
  if (!frame) return FALSE;
  m_pMainWnd = frame;
  ::ShowWindow(frame->m_hWnd, SW_SHOWNORMAL);
  ::UpdateWindow(frame->m_hWnd);
  ::SetForegroundWindow(frame->m_hWnd);
  return TRUE;
}

// The thread leaves the lists only after its documents are closed. Until then the bar's Grep
// button finds it listed and starts no second one.
int CGrepThread::ExitInstance() {
  if (m_template) m_template->CloseAllDocuments(FALSE);
  m_template.reset();
  m_pView = nullptr;
  if (m_pLists) m_pLists->Remove(this);
  return CWinThread::ExitInstance();
}

BOOL CGrepFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  // Room for the whole form (365 x 250 dialog units of an 8-point font) with the menu.
  LONG units = ::GetDialogBaseUnits();
  // With base units of 8 by 16 this is 365 * 8 / 4 + 16 = 746 by 250 * 16 / 8 + 16 = 516 pixels of
  // client area; the call below adds borders, caption and menu.
  RECT r = {0, 0, MulDiv(365, LOWORD(units), 4) + 16, MulDiv(250, HIWORD(units), 8) + 16};
  ::AdjustWindowRectEx(&r, cs.style, TRUE, cs.dwExStyle);
  cs.cx = r.right - r.left;
  cs.cy = r.bottom - r.top;
  return TRUE;
}

bool CGrepFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CGrepFrame> map[] = {
      OnMessage(WM_CLOSE, &CGrepFrame::OnClose),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CGrepFrame::OnClose(WPARAM wParam, LPARAM lParam) {
  CGrepView* view = dynamic_cast<CGrepView*>(GetActiveView());
  // An aborted search no longer counts as running, even if the engine has yet to return; the busy
  // guard in RunEngine covers that interval.
  if (view && view->IsSearching()) {
    AppMessageBox(kExecutingMessage, MB_OK | MB_ICONEXCLAMATION, m_hWnd);
    // Close and Exit set the closing mark; a refused close must not leave Abort dead.
    view->CloseRefused();
    RefuseClose();
    return 0;
  }
  return CFrameWnd::OnClose(wParam, lParam);
}

CWinThread* CreateGrepThread(CBarLink* link, std::shared_ptr<CBarThreadLists> lists,
                             const std::string& version) {
  return new CGrepThread(link, std::move(lists), version);
}
