// The message pump of a long command that runs on a window's own thread (a search, an
// installation run): it dispatches what is waiting so that windows repaint and buttons
// answer, translates no keys (no accelerator may start another command meanwhile), and
// never swallows WM_QUIT.
#pragma once
#include <windows.h>

// Dispatches at most maxMessages waiting messages. FALSE when a WM_QUIT came: it is posted
// again for the thread's own loop, and the long command should end.
BOOL PumpLongOperationMessages(int maxMessages = 200);
