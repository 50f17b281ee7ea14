// The system's message box, with its help (F1, and the Help button of MB_HELP) taken over:
// a box with a help context opens the help file there through the help seam; one without
// passes the request to its owner, once. Left to themselves, boxes differ from system to
// system here (Wine's ignore the Help button, and send F1 to the owner a second time).
#pragma once
#include <windows.h>

int MessageBoxWithHelp(HWND owner, const char* text, const char* caption, UINT type,
                       DWORD helpContext);
