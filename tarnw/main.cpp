// The one application object of the bar program; the launcher's viewers are CViewerThreads.
#include "tarnwapp.h"
#include "viewer_thread.h"

CTarnwApp theApp;

namespace {
struct ViewerSetup {
  ViewerSetup() { SetViewerThreadFactory(&CreateViewerThread); }
} g_viewerSetup;
}  // namespace
