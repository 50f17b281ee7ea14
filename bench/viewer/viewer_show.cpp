// Shows one file in a viewer, started as the launcher starts it, until the viewer is closed:
// for the README's picture (scripts/viewer-screenshot.sh).
#include <windows.h>

#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "viewer_thread.h"

CTarnwApp theApp;

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  CTarnwDlg bar;
  ViewerLaunch launch;
  launch.path = argv[1];
  launch.startLine = argc > 2 ? atoi(argv[2]) : 0;
  launch.readOnly = 0;
  launch.fontName = "Courier New";
  launch.fontSize = 10;
  CViewerThreadBase* thread = CreateViewerThread(bar.ContextForWindows(), launch);
  bar.m_threads.AddViewer(thread);
  if (!thread->CreateThread()) return 1;
  // Until the viewer has come and gone.
  bool seen = false;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    const size_t listed = bar.m_threads.Count(CBarThreadLists::kViewers);
    if (!listed && seen) return 0;
    seen = seen || listed;
    Sleep(50);
  }
}
