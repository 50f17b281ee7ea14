// The one application object of the bar program; the launcher's viewers are CViewerThreads,
// the Grep button's window a CGrepThread.
#include "grep_launch.h"
#include "grep_thread.h"
#include "tarnwapp.h"
#include "viewer_thread.h"

CTarnwApp theApp;

namespace {
struct WindowFactories {
  WindowFactories() {
    SetViewerThreadFactory(&CreateViewerThread);
    SetGrepThreadFactory(&CreateGrepThread);
  }
} g_windowFactories;
}  // namespace
