#include "byte_scan.h"

#include <cstring>

#include "sse2_target.h"

namespace {

#ifdef TARNW_HAVE_SSE2
// Scans whole 16-byte blocks; leaves begin at the block holding a hit, or at the tail.
template <typename Match>
TARNW_SSE2_TARGET inline int ScanBlocks(const char*& begin, const char* end, Match match) {
  while (end - begin >= 16) {
    int mask = _mm_movemask_epi8(match(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin))));
    if (mask) return mask;
    begin += 16;
  }
  return 0;
}

#ifndef __GLIBC__
// Four blocks a round while the text lasts, then one at a time.
TARNW_SSE2_TARGET const char* FindByteSse2(const char* begin, const char* end, char c) {
  const __m128i v = _mm_set1_epi8(c);
  auto hits = [v](const char* p) TARNW_SSE2_TARGET {
    return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), v);
  };
  while (end - begin >= 64 &&
         !_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(hits(begin), hits(begin + 16)),
                                         _mm_or_si128(hits(begin + 32), hits(begin + 48)))))
    begin += 64;
  int mask = ScanBlocks(begin, end, [v](__m128i b) TARNW_SSE2_TARGET { return _mm_cmpeq_epi8(b, v); });
  return mask ? begin + __builtin_ctz(mask) : begin;
}
#endif

// Four blocks a round while the text lasts, then one at a time; leaves begin at the first
// hit, or at the tail.
TARNW_SSE2_TARGET void FindEitherByteSse2(const char*& begin, const char* end, char a, char b) {
  const __m128i va = _mm_set1_epi8(a), vb = _mm_set1_epi8(b);
  auto hits = [va, vb](__m128i x) TARNW_SSE2_TARGET {
    return _mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb));
  };
  const __m128i* p = reinterpret_cast<const __m128i*>(begin);
  while (end - begin >= 64 &&
         !_mm_movemask_epi8(_mm_or_si128(
             _mm_or_si128(hits(_mm_loadu_si128(p)), hits(_mm_loadu_si128(p + 1))),
             _mm_or_si128(hits(_mm_loadu_si128(p + 2)), hits(_mm_loadu_si128(p + 3)))))) {
    begin += 64;
    p += 4;
  }
  if (int mask = ScanBlocks(begin, end, hits)) begin += __builtin_ctz(mask);
}

TARNW_SSE2_TARGET int64_t CountNewlinesSse2(const char*& begin, const char* end) {
  int64_t count = 0;
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  size_t blocks = static_cast<size_t>(end - begin) / 64;
  while (blocks > 0) {
    // Each byte lane of acc counts down at most 4 per block: 63 blocks stay above -256.
    const size_t run = blocks < 63 ? blocks : 63;
    blocks -= run;
    __m128i acc = zero;
    for (const char* const stop = begin + 64 * run; begin != stop; begin += 64) {
      const __m128i* p = reinterpret_cast<const __m128i*>(begin);
      const __m128i a = _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p), newline),
                                     _mm_cmpeq_epi8(_mm_loadu_si128(p + 1), newline));
      const __m128i b = _mm_add_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(p + 2), newline),
                                     _mm_cmpeq_epi8(_mm_loadu_si128(p + 3), newline));
      acc = _mm_add_epi8(acc, _mm_add_epi8(a, b));
    }
    const __m128i sums = _mm_sad_epu8(_mm_sub_epi8(zero, acc), zero);
    count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
  }
  return count;
}
#endif

const uintptr_t kOnes = ~uintptr_t(0) / 255;
const ptrdiff_t kWord = sizeof(uintptr_t);

uintptr_t LoadWord(const char* p) {
  uintptr_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

#ifndef __GLIBC__
// Nonzero when some byte of w is zero.
uintptr_t HasZeroByte(uintptr_t w) { return (w - kOnes) & ~w & (kOnes << 7); }
#endif

}  // namespace

const char* FindByte(const char* begin, const char* end, char c) {
#ifdef __GLIBC__
  return static_cast<const char*>(std::memchr(begin, c, end - begin));
#else
#ifdef TARNW_HAVE_SSE2
  if (HaveSse2()) begin = FindByteSse2(begin, end, c);
#endif
  const uintptr_t pattern = kOnes * static_cast<unsigned char>(c);
  while (end - begin >= kWord && !HasZeroByte(LoadWord(begin) ^ pattern)) begin += kWord;
  for (; begin < end; ++begin)
    if (*begin == c) return begin;
  return nullptr;
#endif
}

const char* FindEitherByte(const char* begin, const char* end, char a, char b) {
#ifdef TARNW_HAVE_SSE2
  if (HaveSse2()) FindEitherByteSse2(begin, end, a, b);
#endif
  for (; begin < end; ++begin)
    if (*begin == a || *begin == b) return begin;
  return nullptr;
}

const char* FindLastByte(const char* begin, const char* end, char c) {
#ifdef __GLIBC__
  return static_cast<const char*>(memrchr(begin, c, end - begin));
#else
  // Lines are short: the last newline is near the end.
  while (end > begin)
    if (*--end == c) return end;
  return nullptr;
#endif
}

int64_t CountNewlines(const char* begin, const char* end) {
  int64_t count = 0;
#ifdef TARNW_HAVE_SSE2
  if (HaveSse2()) count += CountNewlinesSse2(begin, end);
#endif
  // A word at a time; byte lanes of acc count up to 255 words.
  const uintptr_t low7 = kOnes * 0x7f;
  const uintptr_t lowBytes = ~uintptr_t(0) / 0xffff * 0xff;  // 0x00ff00ff...
  while (end - begin >= kWord) {
    uintptr_t acc = 0;
    for (int words = 0; words < 255 && end - begin >= kWord; ++words, begin += kWord) {
      uintptr_t x = LoadWord(begin) ^ (kOnes * '\n');
      acc += ~(((x & low7) + low7) | x | low7) >> 7;  // 1 in every byte that was '\n'
    }
    uintptr_t pairs = (acc & lowBytes) + ((acc >> 8) & lowBytes);
    count += static_cast<int64_t>((pairs * (~uintptr_t(0) / 0xffff)) >> (8 * sizeof(uintptr_t) - 16));
  }
  for (; begin < end; ++begin) count += *begin == '\n';
  return count;
}
