/*
 * Runs a mouse drag in a message loop of its own, reporting moves in screen coordinates, and
 * returns true only when the left button is released. Escape, the right button, lost capture,
 * WM_QUIT or a failed GetMessageA end it with false.
 */
#include "capture_drag.h"

bool RunCaptureDrag(HWND capture, POINT& at, const std::function<void(POINT)>& onMove,
                    const std::function<void(UINT vk)>& onKey) {
  SetCapture(capture);
  bool released = false;
  for (;;) {
    if (GetCapture() != capture) break;
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == -1) break;
    if (got == 0) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop outside
      break;
    }
    bool done = false;
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        // The casts keep the sign: under capture the mouse can be left of or above the client
        // area, where 0xFFFB means -5, not 65531.
        POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        ClientToScreen(msg.hwnd, &p);
        // The release point is stored too, though onMove is not called for it.
        at = p;
        if (msg.message == WM_LBUTTONUP)
          released = done = true;
        else
          onMove(p);
        break;
      }
      case WM_KEYDOWN:
      case WM_KEYUP:
        if (msg.wParam == VK_ESCAPE)
          done = true;
        else if (onKey)
          onKey(static_cast<UINT>(msg.wParam));
        break;
      case WM_RBUTTONDOWN:
        done = true;
        break;
      default:
        DispatchMessageA(&msg);
    }
    if (done) break;
  }
  if (GetCapture() == capture) ReleaseCapture();
  return released;
}
