#include "viewer_thread.h"

#include <ole2.h>

#include "measure_ddx.h"
#include "tarnwdlg.h"
#include "viewer_window.h"

CViewerThread::CViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch)
    : m_pBar(bar), m_nWrapMode(launch.wrapMode), m_nStartLine(launch.startLine), m_launch(launch) {
  m_strPath = launch.path;
}

CViewerThread::~CViewerThread() = default;

CViewerThreadBase* CreateViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch) {
  return new CViewerThread(bar, launch);
}

BOOL CViewerThread::InitInstance() {
  // Embedded objects of rich text need OLE in the thread that shows them.
  m_bOleInitialised = SUCCEEDED(::OleInitialize(nullptr));
  LoadMeasureUnitNames();
  m_window = std::make_unique<CViewerWindow>(this);
  if (!m_window->Create()) return FALSE;
  m_pMainWnd = m_window.get();
  ::ShowWindow(m_window->m_hWnd, SW_SHOWNORMAL);
  ::UpdateWindow(m_window->m_hWnd);
  ::SetForegroundWindow(m_window->m_hWnd);
  return TRUE;
}

int CViewerThread::ExitInstance() {
  if (m_window && m_window->IsWindow()) m_window->DestroyWindow();
  m_window.reset();
  m_pBar->m_threads.Remove(this);
  if (m_bOleInitialised) ::OleUninitialize();
  return CViewerThreadBase::ExitInstance();
}

BOOL CViewerThread::PreTranslateMessage(MSG* msg) {
  CViewerWindow* window = m_window.get();
  if (window && window->m_hAccel && window->IsWindow() &&
      ::TranslateAcceleratorA(window->m_hWnd, window->m_hAccel, msg))
    return TRUE;
  return CViewerThreadBase::PreTranslateMessage(msg);
}
