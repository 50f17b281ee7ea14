/*
 * Runs one Find window on its own thread: InitInstance builds the document, frame and view through
 * a template and makes the frame the main window, and ExitInstance undoes this before the thread
 * leaves the bar's list.
 */
#include "find_thread.h"

#include <objbase.h>

#include "find_frame.h"
#include "find_resource.h"
#include "find_view.h"
#include "tarnwdlg.h"

// The shared list pointer is taken now, so ExitInstance can leave the list without going through
// m_pBar.
CFindThread::CFindThread(CTarnwDlg* bar)
    : m_pBar(bar), m_pThreadLists(bar ? bar->ThreadLists() : nullptr) {}

// ExitInstance resets the template, so this closes documents only when it has not run.
CFindThread::~CFindThread() {
  if (m_pDocTemplate) m_pDocTemplate->CloseAllDocuments(FALSE);
}

CWinThread* CreateFindThread(CTarnwDlg* bar) { return new CFindThread(bar); }

BOOL CFindThread::InitInstance() {
  // The folder browser is a shell object of this thread.
  m_bComInitialised = SUCCEEDED(::CoInitialize(nullptr));
  CBarLink* link = m_pBar ? &m_pBar->m_link : nullptr;
  m_pDocTemplate = std::make_unique<CSingleDocTemplate>(
      IDR_FIND, [] { return std::make_unique<CFindDoc>(); },
      [] { return std::make_unique<CFindFrame>(); },
      [link] { return std::make_unique<CFindView>(link); });
  m_pDocument = static_cast<CFindDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
  if (!m_pDocument) return FALSE;
  m_pView = static_cast<CFindView*>(m_pDocument->GetFirstView());
  if (!m_pView) return FALSE;
  CFrameWnd* frame = m_pView->GetParentFrame();
  SetMainWnd(frame);
  ::ShowWindow(frame->m_hWnd, SW_SHOWNORMAL);
  ::UpdateWindow(frame->m_hWnd);
  ::SetForegroundWindow(frame->m_hWnd);
  return TRUE;
}

int CFindThread::ExitInstance() {
  if (m_pDocTemplate) {
    m_pDocTemplate->CloseAllDocuments(FALSE);
    m_pDocTemplate.reset();
  }
  m_pDocument = nullptr;
  m_pView = nullptr;
  if (m_pThreadLists) m_pThreadLists->Remove(this);
  // Only a successful CoInitialize is balanced.
  if (m_bComInitialised) ::CoUninitialize();
  return CWinThread::ExitInstance();
}
