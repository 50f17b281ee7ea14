/*
 * Runs one viewer on its own thread, from OLE start-up to the thread's removal from the bar's
 * list. InitInstance builds a template whose factories make the document, frame and view; opening
 * an empty document creates all three, and the view then loads the file itself. ExitInstance
 * undoes this in reverse.
 */
#include "viewer_thread.h"

#include <ole2.h>

#include "main_frame.h"
#include "measure_ddx.h"
#include "tarnwdlg.h"
#include "viewer_doc.h"
#include "viewer_resource.h"
#include "viewer_view.h"

CViewerThread::CViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch)
    : m_pBar(bar), m_pThreadLists(bar->ThreadLists()), m_nWrapMode(launch.wrapMode), m_nStartLine(launch.startLine), m_launch(launch) {
  m_strPath = launch.path;
}

CViewerThread::~CViewerThread() = default;

CViewerThreadBase* CreateViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch) {
  return new CViewerThread(bar, launch);
}

BOOL CViewerThread::InitInstance() {
  // Embedded objects of rich text need OLE in the thread that shows them, for as long as
  // the document holds their storage.
  m_bOleInitialised = SUCCEEDED(::OleInitialize(nullptr));
  LoadMeasureUnitNames();
  m_pDocTemplate = std::make_unique<CSingleDocTemplate>(
      IDR_VIEWER, [this] { return std::make_unique<CViewerDoc>(this); },
      [] { return std::make_unique<CMainFrame>(); },
      [this] { return std::make_unique<CViewerView>(this); });
  // The view's initial update loads the file.
  m_pDocument = static_cast<CViewerDoc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
  // The view and frame are reached through the document, so nothing below may run without it.
  if (!m_pDocument) return FALSE;
  m_pView = m_pDocument->GetView();
  CFrameWnd* frame = m_pView->GetParentFrame();
  SetMainWnd(frame);
  ::ShowWindow(frame->m_hWnd, SW_SHOWNORMAL);
  ::UpdateWindow(frame->m_hWnd);
  ::SetForegroundWindow(frame->m_hWnd);
  ::ShowScrollBar(m_pView->m_hWnd, SB_BOTH, TRUE);
  return TRUE;
}

int CViewerThread::ExitInstance() {
  // The documents close while OLE is still initialised, since they may hold embedded objects. The
  // raw document and view pointers dangle from here on and are cleared next.
  if (m_pDocTemplate) {
    m_pDocTemplate->CloseAllDocuments(FALSE);
    m_pDocTemplate.reset();
  }
  m_pDocument = nullptr;
  m_pView = nullptr;
  m_pThreadLists->Remove(this);
  // Only a successful OleInitialize is balanced.
  if (m_bOleInitialised) ::OleUninitialize();
  return CViewerThreadBase::ExitInstance();
}
