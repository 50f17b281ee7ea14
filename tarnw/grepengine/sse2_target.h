// SSE2 code paths: x86-64 always has SSE2; the 32-bit build must still run without it and
// asks the processor at run time, and on Windows also the system, which must save the
// vector registers across task switches (Windows 95 does not). SSSE3 (byte shuffles) and AVX2
// (32-byte vectors) are asked for at run time everywhere, on top of SSE2; the processor
// reports AVX2 usable only where the system has enabled saving the 32-byte registers (XGETBV),
// which no system before Windows 7 SP1 does.
#pragma once

#ifdef _WIN32
// Whether the system saves the SSE2 state, asked through `query` (the system's
// IsProcessorFeaturePresent); no when the system lacks that function (null).
using ProcessorFeatureQuery = int(__stdcall*)(unsigned long feature);
bool Sse2StateSaved(ProcessorFeatureQuery query);
// Sse2StateSaved with the system's own function, looked up at run time.
bool SystemSavesSse2State();
#endif

// Tests turn the 32-byte paths off to compare the 16-byte ones on the same texts.
inline bool avx2Allowed = true;

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define TARNW_HAVE_SSE2 1
#ifdef __SSE2__
inline bool HaveSse2() { return true; }
#else
inline bool HaveSse2() {
#ifdef _WIN32
  static const bool have = __builtin_cpu_supports("sse2") && SystemSavesSse2State();
#else
  static const bool have = __builtin_cpu_supports("sse2");
#endif
  return have;
}
#endif
inline bool HaveSsse3() {
  static const bool have = HaveSse2() && __builtin_cpu_supports("ssse3");
  return have;
}
inline bool HaveAvx2() {
  static const bool have = HaveSse2() && __builtin_cpu_supports("avx2");
  return have && avx2Allowed;
}
#endif
