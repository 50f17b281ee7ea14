#include "byte_scan.h"

#include <cstring>

#include "sse2_target.h"

#ifdef TARNW_HAVE_SSE2
#include <immintrin.h>
#endif

namespace {

#ifdef TARNW_HAVE_SSE2
#pragma GCC push_options
#pragma GCC target("sse2")
namespace blocks16 {
#include "vector_ops16.inc"
#include "byte_scan_blocks.inc"
}  // namespace blocks16
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2")
namespace blocks32 {
#include "vector_ops32.inc"
#include "byte_scan_blocks.inc"
}  // namespace blocks32
#pragma GCC pop_options
#endif

// A 1 in every byte; multiplied by a byte value it repeats that value through the word.
const uintptr_t kOnes = ~uintptr_t(0) / 255;
const ptrdiff_t kWord = sizeof(uintptr_t);

// Text pointers may be unaligned, so the word is copied rather than read through a cast pointer.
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
  if (HaveAvx2())
    begin = blocks32::FindByteBlocks(begin, end, c);
  else if (HaveSse2())
    begin = blocks16::FindByteBlocks(begin, end, c);
#endif
  const uintptr_t pattern = kOnes * static_cast<unsigned char>(c);
  while (end - begin >= kWord && !HasZeroByte(LoadWord(begin) ^ pattern)) begin += kWord;
  // Either less than a word is left or the word at begin holds c, and this loop finds which byte
  // it is.
  for (; begin < end; ++begin)
    if (*begin == c) return begin;
  return nullptr;
#endif
}

const char* FindEitherByte(const char* begin, const char* end, char a, char b) {
#ifdef TARNW_HAVE_SSE2
  if (HaveAvx2())
    begin = blocks32::FindEitherByteBlocks(begin, end, a, b);
  else if (HaveSse2())
    begin = blocks16::FindEitherByteBlocks(begin, end, a, b);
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
  if (HaveAvx2())
    count += blocks32::CountNewlineRounds(begin, end);
  else if (HaveSse2())
    count += blocks16::CountNewlineRounds(begin, end);
#endif
  // A word at a time; byte lanes of acc count up to 255 words.
  const uintptr_t low7 = kOnes * 0x7f;
  const uintptr_t lowBytes = ~uintptr_t(0) / 0xffff * 0xff;  // 0x00ff00ff...
  while (end - begin >= kWord) {
    uintptr_t acc = 0;
    // At the 256th word a lane could pass 255 and carry into its neighbour.
    for (int words = 0; words < 255 && end - begin >= kWord; ++words, begin += kWord) {
      uintptr_t x = LoadWord(begin) ^ (kOnes * '\n');
      // A zero byte of x becomes 0x7f, then 0x80 complemented, then 1; in any other byte the top
      // bit is set and gives 0. The addition reaches at most 0xfe, so no byte carries.
      acc += ~(((x & low7) + low7) | x | low7) >> 7;  // 1 in every byte that was '\n'
    }
    uintptr_t pairs = (acc & lowBytes) + ((acc >> 8) & lowBytes);
    // The multiplication adds up all 16-bit lanes, each at most 510, in the topmost one, which the
    // shift brings down.
    count += static_cast<int64_t>((pairs * (~uintptr_t(0) / 0xffff)) >> (8 * sizeof(uintptr_t) - 16));
  }
  for (; begin < end; ++begin) count += *begin == '\n';
  return count;
}

size_t CountStrideNewlines(const char* begin, const char* end, char a, char b, uint32_t* counts) {
#ifdef TARNW_HAVE_SSE2
  if (HaveAvx2()) return blocks32::CountStrideNewlinesBlocks(begin, end, a, b, counts);
  if (HaveSse2()) return blocks16::CountStrideNewlinesBlocks(begin, end, a, b, counts);
#endif
  size_t strides = 0;
  for (; static_cast<size_t>(end - begin) >= kNewlineStride; begin += kNewlineStride) {
    const char* const stop = begin + kNewlineStride;
    // Searching first keeps a stride with a or b out of counts. For 10000 bytes at most 2 entries
    // are written; the last 1808 bytes are not counted.
    if (FindEitherByte(begin, stop, a, b)) break;
    counts[strides++] = static_cast<uint32_t>(CountNewlines(begin, stop));
  }
  return strides;
}
