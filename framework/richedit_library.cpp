/*
 * Picks the rich edit DLL, trying 2.0 before 1.0, and keeps the choice in g_library;
 * PreferRichEdit1 counts only before the first RichEdit call.
 */
#include "richedit_library.h"

#include <windows.h>

#include "lock.h"

namespace {
bool g_preferVersion1 = false;
COnce g_once;
RichEditLibrary g_library{nullptr, 0};
}  // namespace

RichEditLibrary LoadRichEditLibrary(bool allowVersion2) {
  // The module is not freed, since its window class is needed while controls exist.
  if (allowVersion2 && LoadLibraryA("riched20.dll")) return {"RichEdit20A", 2};
  if (LoadLibraryA("riched32.dll")) return {"RICHEDIT", 1};
  return {nullptr, 0};
}

const RichEditLibrary& RichEdit() {
  g_once.Run([] { g_library = LoadRichEditLibrary(!g_preferVersion1); });
  return g_library;
}

void PreferRichEdit1() { g_preferVersion1 = true; }

bool IsRichEdit1(HWND edit) {
  char cls[32] = {};
  GetClassNameA(edit, cls, sizeof(cls));
  return lstrcmpiA(cls, "RICHEDIT") == 0;
}
