// The one application object of the bar program, and the windows it can start: the
// launcher's viewers are CViewerThreads, the Find button's windows CFindThreads, the Grep
// button's window a CGrepThread, the help a CHelpThread. The viewer's dialogs measure in
// the application's unit.
#include "find_thread.h"
#include "grep_thread.h"
#include "help_window.h"
#include "measure.h"
#include "tarnwapp.h"
#include "viewer_thread.h"

CTarnwApp theApp;

namespace {
const bool g_windowsPlugged =
    (TheWindowFactories() = {&CreateViewerThread, &CreateFindThread, &CreateGrepThread,
                             &CreateHelpThread},
     BindMeasureUnitIndex(&theApp.m_nMeasureUnit), true);
}  // namespace
