// A control's help: its text in a small window beside it, as long as the user does nothing
// else. A click anywhere, a key or the loss of the focus closes it, and the focus goes back
// where it was.
#pragma once
#include <windows.h>

#include <string>

// Shows text beside the window `control`; the popup runs in the calling thread.
HWND ShowHelpPopup(HWND control, const std::string& text);
// The help id a (control id, help id) table ending with (0, 0) gives the control, or the
// nearest of its parents the table names (a combo box for its edit field); 0 if none.
// control becomes the window the table names.
DWORD HelpIdOfControl(HWND& control, const DWORD* ids);
