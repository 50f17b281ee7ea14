// The one application object of the bar program; the launcher's viewers are CViewerThreads,
// the Find button's windows CFindThreads, the Grep button's window a CGrepThread.
#include "find_thread.h"
#include "grep_launch.h"
#include "grep_thread.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "viewer_thread.h"

CTarnwApp theApp;

namespace {
struct WindowFactories {
  WindowFactories() {
    SetViewerThreadFactory(&CreateViewerThread);
    SetFindThreadFactory(&CreateFindThread);
    SetGrepThreadFactory(&CreateGrepThread);
  }
} g_windowFactories;
}  // namespace
