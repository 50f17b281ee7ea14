// SSE2 code paths: x86-64 always has SSE2; the 32-bit build must still run without it and
// asks the processor at run time. SSSE3 (byte shuffles) is asked for at run time everywhere.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <emmintrin.h>
#define TARNW_HAVE_SSE2 1
#ifdef __SSE2__
#define TARNW_SSE2_TARGET
inline bool HaveSse2() { return true; }
#else
#define TARNW_SSE2_TARGET __attribute__((target("sse2")))
inline bool HaveSse2() {
  static const bool have = __builtin_cpu_supports("sse2");
  return have;
}
#endif
#define TARNW_SSSE3_TARGET __attribute__((target("ssse3")))
inline bool HaveSsse3() {
  static const bool have = HaveSse2() && __builtin_cpu_supports("ssse3");
  return have;
}
#endif
