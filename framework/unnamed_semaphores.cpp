// The C++ runtime's locks (libgcc's win32 thread model) make their semaphores with
// CreateSemaphoreW, which Windows 95 only stubs: the first lock two threads contend for
// would fail. Its import is bound here to the ANSI function instead; the runtime never names
// its semaphores. Linked as an object into every program, before the runtime's libraries.
#include <windows.h>

namespace {
HANDLE WINAPI CreateUnnamedSemaphore(LPSECURITY_ATTRIBUTES attributes, LONG initial,
                                     LONG maximum, LPCWSTR name) {
  if (name) {
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
  }
  return CreateSemaphoreA(attributes, initial, maximum, nullptr);
}
}  // namespace

#ifdef _WIN64
#define TARNW_IMPORT_SLOT "__imp_CreateSemaphoreW"
#else
#define TARNW_IMPORT_SLOT "__imp__CreateSemaphoreW@16"
#endif
extern "C" {
decltype(&CreateUnnamedSemaphore) g_createSemaphoreW __asm__(TARNW_IMPORT_SLOT) =
    &CreateUnnamedSemaphore;
}
