#include "keyword_nibbles.h"

#include <cstring>

#include "sse2_target.h"

#ifdef TARNW_HAVE_SSE2
#include <tmmintrin.h>
#endif

void NibbleTablesPrepare(KeywordPrefilter* filter) {
  NibbleTables& t = filter->nibbles;
  std::memset(&t, 0, sizeof t);
  t.width = kNibbleMaxWidth;
  for (size_t k = 0; k < filter->count; ++k)
    if (filter->keywords[k].length < t.width) t.width = filter->keywords[k].length;
  for (size_t k = 0; k < filter->count; ++k) {
    const unsigned char bit = static_cast<unsigned char>(1u << k);
    for (size_t j = 0; j < t.width; ++j) {
      // Every text byte that translates to the keyword's byte.
      for (int b = 0; b < 256; ++b) {
        if ((filter->translation ? filter->translation[b] : b) != filter->keywords[k].bytes[j]) continue;
        t.low[j][b & 15] |= bit;
        t.high[j][b >> 4] |= bit;
      }
    }
  }
}

#ifdef TARNW_HAVE_SSE2
namespace {

struct NibbleVectors {
  __m128i low[kNibbleMaxWidth];
  __m128i high[kNibbleMaxWidth];
  __m128i lowHalf;
};

// Per position of the block at p, the keywords whose first kWidth bytes fit there.
template <size_t kWidth>
TARNW_SSSE3_TARGET inline __m128i Fits(const NibbleVectors& v, const unsigned char* p) {
  __m128i fit = _mm_set1_epi8(-1);
  for (size_t j = 0; j < kWidth; ++j) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j));
    const __m128i lo = _mm_shuffle_epi8(v.low[j], _mm_and_si128(x, v.lowHalf));
    const __m128i hi = _mm_shuffle_epi8(v.high[j], _mm_and_si128(_mm_srli_epi16(x, 4), v.lowHalf));
    fit = _mm_and_si128(fit, _mm_and_si128(lo, hi));
  }
  return fit;
}

TARNW_SSSE3_TARGET inline unsigned NonZeroBytes(__m128i x) {
  return ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128()))) & 0xFFFF;
}

// Confirms the positions of the block at p in order; the first confirmed is the leftmost hit.
template <size_t kWidth>
TARNW_SSSE3_TARGET const unsigned char* ConfirmBlock(const KeywordPrefilter* f, const NibbleVectors& v,
                                                     const unsigned char* p, const unsigned char* end,
                                                     size_t* index, size_t* length) {
  const __m128i fit = Fits<kWidth>(v, p);
  unsigned char keywords[16];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(keywords), fit);
  for (unsigned any = NonZeroBytes(fit); any; any &= any - 1) {
    const int at = __builtin_ctz(any);
    if (const PrefilterKeyword* k = LongestConfirmed(f, p + at, end, keywords[at])) {
      *index = k->index;
      *length = k->length;
      return p + at;
    }
  }
  return nullptr;
}

template <size_t kWidth>
TARNW_SSSE3_TARGET const unsigned char* Scan(const KeywordPrefilter* f, const unsigned char* text,
                                             size_t size, size_t* index, size_t* length,
                                             const unsigned char** covered) {
  NibbleVectors v;
  for (size_t j = 0; j < kWidth; ++j) {
    v.low[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f->nibbles.low[j]));
    v.high[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(f->nibbles.high[j]));
  }
  v.lowHalf = _mm_set1_epi8(0x0f);
  const unsigned char* const end = text + size;
  const unsigned char* p = text;
  // A block at p loads up to p + kWidth - 1 + 16.
  const size_t need = kWidth - 1 + 16;
  while (static_cast<size_t>(end - p) >= need + 16) {
    const __m128i any = _mm_or_si128(Fits<kWidth>(v, p), Fits<kWidth>(v, p + 16));
    if (!NonZeroBytes(any)) {
      p += 32;
      continue;
    }
    for (int block = 0; block < 2; ++block, p += 16)
      if (const unsigned char* hit = ConfirmBlock<kWidth>(f, v, p, end, index, length)) return hit;
  }
  while (static_cast<size_t>(end - p) >= need) {
    if (const unsigned char* hit = ConfirmBlock<kWidth>(f, v, p, end, index, length)) return hit;
    p += 16;
  }
  *covered = p;
  return nullptr;
}

}  // namespace
#endif

const unsigned char* NibbleSearch(const KeywordPrefilter* filter, const unsigned char* text, size_t size,
                                  size_t* index, size_t* length, const unsigned char** covered) {
#ifdef TARNW_HAVE_SSE2
  if (filter->nibbles.width == 1) return Scan<1>(filter, text, size, index, length, covered);
  if (filter->nibbles.width == 2) return Scan<2>(filter, text, size, index, length, covered);
  return Scan<kNibbleMaxWidth>(filter, text, size, index, length, covered);
#else
  (void)filter;
  (void)size;
  (void)index;
  (void)length;
  *covered = text;
  return nullptr;
#endif
}
