// The one application object of the bar program; the launcher's viewers are CViewerThreads,
// the Find button's windows CFindThreads.
#include "find_thread.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "viewer_thread.h"

CTarnwApp theApp;

namespace {
struct WindowThreadSetup {
  WindowThreadSetup() {
    SetViewerThreadFactory(&CreateViewerThread);
    SetFindThreadFactory(&CreateFindThread);
  }
} g_windowThreadSetup;
}  // namespace
