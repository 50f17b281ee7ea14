// SSE2 code paths: x86-64 always has SSE2; the 32-bit build must still run without it and
// asks the processor at run time.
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
#endif
