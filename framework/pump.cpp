#include "pump.h"

BOOL PumpLongOperationMessages(int maxMessages) {
  // Nearly always nothing waits: a look at the queue costs less than an empty PeekMessage
  // (under Wine 8 both are a round trip to its server, 8-11 us against 9-14 us), and it
  // still reads the display's input and shows a posted quit.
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
