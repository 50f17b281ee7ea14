/*
 * Asks Windows whether SSE2 may be used, finding the query function at run time; a failed lookup
 * means no.
 */
#include "sse2_target.h"

#include <windows.h>

bool Sse2StateSaved(ProcessorFeatureQuery query) {
  return query && query(PF_XMMI64_INSTRUCTIONS_AVAILABLE);
}

bool SystemSavesSse2State() {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  return Sse2StateSaved(reinterpret_cast<ProcessorFeatureQuery>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "IsProcessorFeaturePresent"))));
}
