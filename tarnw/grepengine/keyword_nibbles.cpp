/*
 * Builds the lookup tables that let a vector search test many text positions for several keywords
 * at once, and starts that search in the widest form the processor has. The tables can let a wrong
 * position through but never drop a right one, so candidates still need a full comparison.
 */
#include "keyword_nibbles.h"

#include <cstdint>
#include <cstring>

#include "sse2_target.h"

#ifdef TARNW_HAVE_SSE2
#include <immintrin.h>
#endif

void NibbleTablesPrepare(KeywordPrefilter* filter) {
  NibbleTables& t = filter->nibbles;
  std::memset(&t, 0, sizeof t);
  t.width = kNibbleMaxWidth;
  // The shortest keyword limits the width, so bytes[j] exists in every keyword below.
  for (size_t k = 0; k < filter->count; ++k)
    if (filter->keywords[k].length < t.width) t.width = filter->keywords[k].length;
  for (size_t k = 0; k < filter->count; ++k) {
    // One bit per keyword in an unsigned char: a ninth keyword would have no bit.
    const unsigned char bit = static_cast<unsigned char>(1u << k);
    for (size_t j = 0; j < t.width; ++j) {
      // Every text byte that translates to the keyword's byte.
      for (int b = 0; b < 256; ++b) {
        if ((filter->translation ? filter->translation[b] : b) != filter->keywords[k].bytes[j]) continue;
        // With case folded, keyword byte 'a' is reached from 0x61 and 0x41, which sets the bit in
        // low[j][1], high[j][6] and high[j][4].
        t.low[j][b & 15] |= bit;
        t.high[j][b >> 4] |= bit;
      }
    }
  }
}

#ifdef TARNW_HAVE_SSE2
namespace {
#pragma GCC push_options
#pragma GCC target("ssse3")
namespace blocks16 {
#include "vector_ops16.inc"
#include "nibble_blocks.inc"
}  // namespace blocks16
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2")
namespace blocks32 {
#include "vector_ops32.inc"
#include "nibble_blocks.inc"
}  // namespace blocks32
#pragma GCC pop_options
}  // namespace
#endif

const unsigned char* NibbleSearch(const KeywordPrefilter* filter, const unsigned char* text, size_t size,
                                  size_t* index, size_t* length, const unsigned char** covered) {
#ifdef TARNW_HAVE_SSE2
  // The 16-byte form is built for SSSE3 and is not checked here; KeywordPrefilterPrepare sets
  // byNibbles only after HaveSsse3() succeeds.
  return HaveAvx2() ? blocks32::Search(filter, text, size, index, length, covered)
                    : blocks16::Search(filter, text, size, index, length, covered);
#else
  (void)filter;
  (void)size;
  (void)index;
  (void)length;
  *covered = text;
  return nullptr;
#endif
}
