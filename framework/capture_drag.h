// The loop of a mouse drag with the mouse captured, as a menu's: it runs on the calling
// thread, sees the keys that go to the focus window, and dispatches everything else.
#pragma once
#include <windows.h>

#include <functional>

// Runs until the left button goes up (true, at: where) or Escape, the right button or a
// lost capture cancels (false). onMove gets each position the mouse moves to, onKey the
// other keys going down or up. A WM_QUIT met on the way is posted again.
bool RunCaptureDrag(HWND capture, POINT& at, const std::function<void(POINT)>& onMove,
                    const std::function<void(UINT vk)>& onKey = nullptr);
