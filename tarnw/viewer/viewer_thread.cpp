#include "viewer_thread.h"

#include "measure_ddx.h"
#include "viewer_resource.h"

// Embedded objects of rich text need OLE in the thread that shows them, for as long as the
// document holds their storage.
CViewerThread::CViewerThread(const WindowContext& context, const ViewerLaunch& launch)
    : TWindowThread(context, IDR_VIEWER, ThreadApartment::kOle), m_launch(launch) {
  m_strPath = launch.path;
}

CViewerThreadBase* CreateViewerThread(const WindowContext& context, const ViewerLaunch& launch) {
  return new CViewerThread(context, launch);
}

std::unique_ptr<CViewerDoc> CViewerThread::MakeDocument() { return std::make_unique<CViewerDoc>(this); }

// The view's initial update loads the file.
std::unique_ptr<CViewerView> CViewerThread::MakeView() { return std::make_unique<CViewerView>(this); }

void CViewerThread::BeforeWindow() { LoadMeasureUnitNames(); }

void CViewerThread::AfterWindowShown() { ::ShowScrollBar(m_pView->m_hWnd, SB_BOTH, TRUE); }
