// An up-down control: its range (either order: a range given high to low makes the up
// arrow decrease), its position and its buddy window. 16-bit values, as every version of
// the control understands them.
#pragma once
#include <commctrl.h>

#include "wnd.h"

class CSpinButtonCtrl : public CWnd {
 public:
  void SetRange(short lower, short upper) const {
    SendMessage(UDM_SETRANGE, 0, MAKELPARAM(upper, lower));
  }
  void GetRange(int& lower, int& upper) const {
    DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
    lower = static_cast<short>(HIWORD(range));
    upper = static_cast<short>(LOWORD(range));
  }
  // The position; the high word of UDM_GETPOS flags an error (the buddy's text is no number).
  int GetPos(bool* valid = nullptr) const {
    DWORD pos = static_cast<DWORD>(SendMessage(UDM_GETPOS));
    if (valid) *valid = HIWORD(pos) == 0;
    return static_cast<short>(LOWORD(pos));
  }
  void SetPos(short pos) const { SendMessage(UDM_SETPOS, 0, MAKELPARAM(pos, 0)); }
  void SetBuddy(HWND buddy) const { SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)); }
};
