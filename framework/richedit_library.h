// The rich edit control: RichEdit 2.0 (riched20.dll, class "RichEdit20A") where it is
// installed, otherwise RichEdit 1.0 (riched32.dll, class "RICHEDIT") as on Windows 95 and
// NT 4. Callers use only the records both versions understand.
#pragma once
#include <windows.h>

struct RichEditLibrary {
  const char* className;  // null when neither library loads
  int version;            // 2, 1 or 0
};

// Loads the control's library once for the process and answers which one it is.
const RichEditLibrary& RichEdit();
// Loads a library without caching; tests force the 1.0 fallback with allowVersion2 false.
RichEditLibrary LoadRichEditLibrary(bool allowVersion2);
// Whether the control window is a RichEdit 1.0 one.
bool IsRichEdit1(HWND edit);
// Makes every later RichEdit() of this process use 1.0 (before its first use).
void PreferRichEdit1();
