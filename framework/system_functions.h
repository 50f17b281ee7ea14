// Functions newer than Windows 95 and NT 4 (NT 3.51 for the installer) are looked up at run
// time, so that the programs still load there; every caller keeps a fallback for "absent".
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

// The function `name` of the system library `module` (loaded if it is not yet), or null
// when the system lacks it.
FARPROC FindSystemFunction(const char* module, const char* name);

template <class Function>
Function SystemFunction(const char* module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void*>(FindSystemFunction(module, name)));
}

// For tests: while it lives, FindSystemFunction answers null for `name`, as an older system
// would.
class CAbsentSystemFunction {
 public:
  explicit CAbsentSystemFunction(const char* name);
  ~CAbsentSystemFunction();
  CAbsentSystemFunction(const CAbsentSystemFunction&) = delete;
  CAbsentSystemFunction& operator=(const CAbsentSystemFunction&) = delete;

 private:
  const char* m_name;
};

// The extended start-up of the common controls for `classes` (ICC_*), or, where comctl32
// predates it, the plain one, which registers all the Windows 95 classes.
void InitCommonControlClasses(DWORD classes);

// Lists that ask their owner for what they draw (owner-data list views) need comctl32 4.71
// or later, which answers DllGetVersion; Windows 95 and NT 4 as first shipped have 4.00, and
// 4.70 lacks the function too.
bool OwnerDataListsAvailable();

// Standard error of a program started without one goes to its parent's console, where the
// system can attach one (Windows XP and later); returns the handle, or null (no console).
HANDLE ErrorOutput();
// Writes `text` and a line end to ErrorOutput(), when there is one.
void WriteErrorLine(const std::string& text);
