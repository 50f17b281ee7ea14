#include "system_functions.h"

#include <commctrl.h>

#include <cstring>
#include <vector>

#include "lock.h"

namespace {
CLock g_absentLock;
// Holds the pointers, not copies, so a name must outlive its CAbsentSystemFunction.
std::vector<const char*> g_absent;

bool MadeAbsent(const char* name) {
  CLockGuard hold(g_absentLock);
  for (const char* n : g_absent)
    if (std::strcmp(n, name) == 0) return true;
  return false;
}

// GetStdHandle gives null for "none" and INVALID_HANDLE_VALUE for failure; CreateFile uses the
// latter.
bool Usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }
}  // namespace

FARPROC FindSystemFunction(const char* module, const char* name) {
  if (MadeAbsent(name)) return nullptr;
  HMODULE h = GetModuleHandleA(module);
  if (!h) h = LoadLibraryA(module);  // a system library, kept for the process's life
  return h ? GetProcAddress(h, name) : nullptr;
}

CAbsentSystemFunction::CAbsentSystemFunction(const char* name) : m_name(name) {
  CLockGuard hold(g_absentLock);
  g_absent.push_back(name);
}

CAbsentSystemFunction::~CAbsentSystemFunction() {
  CLockGuard hold(g_absentLock);
  for (auto it = g_absent.begin(); it != g_absent.end(); ++it)
    if (*it == m_name) {
      // Removes one entry only: a name listed by two objects stays absent until both are gone.
      g_absent.erase(it);
      break;
    }
}

void InitCommonControlClasses(DWORD classes) {
  using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto initEx = SystemFunction<InitEx>("comctl32.dll", "InitCommonControlsEx");
  INITCOMMONCONTROLSEX icc = {sizeof(icc), classes};
  // A failed extended call falls back too, not just a missing one.
  if (!initEx || !initEx(&icc)) InitCommonControls();
}

bool OwnerDataListsAvailable() {
  struct VersionInfo {  // DLLVERSIONINFO
    DWORD size, major, minor, build, platform;
  } info = {sizeof(VersionInfo), 0, 0, 0, 0};
  using GetVersion = HRESULT(CALLBACK*)(VersionInfo*);
  auto getVersion = SystemFunction<GetVersion>("comctl32.dll", "DllGetVersion");
  if (!getVersion || FAILED(getVersion(&info))) return false;
  return info.major > 4 || (info.major == 4 && info.minor >= 71);
}

HANDLE ErrorOutput() {
  HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
  if (Usable(err)) return err;
  using Attach = BOOL(WINAPI*)(DWORD);
  auto attach = SystemFunction<Attach>("kernel32.dll", "AttachConsole");
  if (!attach || !attach(ATTACH_PARENT_PROCESS)) return nullptr;
  err = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, 0, nullptr);
  if (!Usable(err)) return nullptr;
  // Stored so that the next call finds it at the first test and does not attach again.
  SetStdHandle(STD_ERROR_HANDLE, err);
  return err;
}

void WriteErrorLine(const std::string& text) {
  HANDLE err = ErrorOutput();
  if (!err) return;
  std::string line = text + "\r\n";
  DWORD written = 0;
  WriteFile(err, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}
