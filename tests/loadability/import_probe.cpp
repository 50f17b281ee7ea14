// Not run: a program whose imports the loadability test must refuse (a Vista function, and a
// Windows 95 shell function that NT 3.51 lacks).
#include <windows.h>
#include <shellapi.h>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

int main() {
  APPBARDATA abd = {};
  abd.cbSize = sizeof(abd);
  return static_cast<int>(GetTickCount64() + SHAppBarMessage(ABM_GETSTATE, &abd));
}
