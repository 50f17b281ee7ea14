#include "pump.h"

BOOL PumpLongOperationMessages(int maxMessages) {
  // Nearly always nothing waits: a look at the queue costs a quarter of an empty
  // PeekMessage under Wine (it still reads the display's input, and a posted quit shows).
  if (HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0) return TRUE;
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
