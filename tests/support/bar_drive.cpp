/*
 * Reads toolbar and status bar state through the controls' own messages and plays mouse drags as
 * window messages. Screen points are turned into the target's client coordinates for the
 * client-area messages, while a non-client press keeps screen coordinates.
 */
#include "bar_drive.h"

#include <commctrl.h>

#include <vector>

namespace {
LPARAM ClientPoint(HWND hWnd, POINT screen) {
  ScreenToClient(hWnd, &screen);
  // The casts to short keep negative coordinates intact, as for a point left of or above the
  // window.
  return MAKELPARAM(static_cast<short>(screen.x), static_cast<short>(screen.y));
}
}  // namespace

ToolButtonState ReadToolButton(HWND toolbar, UINT id) {
  LRESULT state = SendMessageA(toolbar, TB_GETSTATE, id, 0);
  if (state == -1) return {false, false};
  return {(state & TBSTATE_ENABLED) != 0, (state & TBSTATE_CHECKED) != 0};
}

std::string ReadStatusPane(HWND status, int index) {
  LRESULT length = SendMessageA(status, SB_GETTEXTLENGTHA, static_cast<WPARAM>(index), 0);
  // The low word holds the length without the terminator, hence the extra character.
  std::vector<char> text(LOWORD(length) + 1u, '\0');
  SendMessageA(status, SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  return text.data();
}

void DragMouse(HWND target, UINT hit, POINT from, POINT to) {
  POINT nudge = {from.x + 8, from.y + 8};
  PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(target, nudge));
  PostMessageA(target, WM_MOUSEMOVE, MK_LBUTTON, ClientPoint(target, to));
  PostMessageA(target, WM_LBUTTONUP, 0, ClientPoint(target, to));
  if (hit == HTCLIENT)
    SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, ClientPoint(target, from));
  else
    SendMessageA(target, WM_NCLBUTTONDOWN, hit,
                 MAKELPARAM(static_cast<short>(from.x), static_cast<short>(from.y)));
}
