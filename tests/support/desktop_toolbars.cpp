/*
 * Registers a throwaway window as a toolbar, asks the shell where it would go at the top, and
 * removes it again.
 */
#include "desktop_toolbars.h"

#include <windows.h>
#include <shellapi.h>

int TopEdgeLeftToOthers() {
  HWND probe = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "probe", WS_POPUP, 0, 0, 10, 10,
                               nullptr, nullptr, nullptr, nullptr);
  APPBARDATA abd = {sizeof(abd), probe, WM_USER + 1, ABE_TOP, {0, 0, 0, 0}, 0};
  SHAppBarMessage(ABM_NEW, &abd);
  abd.uEdge = ABE_TOP;
  abd.rc = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The shell moves abd.rc.top below bars already docked; without ABM_SETPOS no space is reserved.
  SHAppBarMessage(ABM_QUERYPOS, &abd);
  const int top = abd.rc.top;
  SHAppBarMessage(ABM_REMOVE, &abd);
  DestroyWindow(probe);
  return top;
}
