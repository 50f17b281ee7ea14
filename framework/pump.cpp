/*
 * Empties the thread's message queue without waiting; the limit returns control even when messages
 * keep coming.
 */
#include "pump.h"

BOOL PumpLongOperationMessages(int maxMessages) {
  MSG msg;
  for (int n = 0; n < maxMessages && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    DispatchMessageA(&msg);
  }
  return TRUE;
}
