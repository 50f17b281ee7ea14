// Control bars as the user sees and moves them: button states and pane texts read back from
// the common controls, and mouse drags made of messages, so that no real input is needed.
#pragma once
#include <windows.h>

#include <string>

struct ToolButtonState {
  bool enabled;
  bool checked;
};
ToolButtonState ReadToolButton(HWND toolbar, UINT id);
// The text a status pane shows.
std::string ReadStatusPane(HWND status, int index);

// Drags with the left button from `from` to `to` (screen points) on target, which captures
// the mouse: a move of a few pixels, a move to `to` and the release are posted first, then
// the press is sent (WM_LBUTTONDOWN for HTCLIENT, otherwise WM_NCLBUTTONDOWN with hit), so
// that the drag's own loop finds them waiting.
void DragMouse(HWND target, UINT hit, POINT from, POINT to);
