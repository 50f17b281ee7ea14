#include "keyword_prefilter.h"

#include <cstring>

#include "keyword_nibbles.h"
#include "sse2_target.h"

namespace {

bool nibblesAllowed = true;

// A rough weight of how often a byte occurs in text and source code: lower is rarer.
int Commonness(unsigned char c) {
  static const char kByFrequency[] = " etaoinsrhldcu\nmpfg\tywb,._v();=k*/-\"0x1>2:<{}";
  if (const char* at = c ? std::strchr(kByFrequency, c) : nullptr)
    return 200 - static_cast<int>(at - kByFrequency);
  if (c >= 'A' && c <= 'Z') return 100;
  if (c >= '0' && c <= '9') return 90;
  if (c > ' ' && c < 127) return 80;
  return 10;
}

// The text bytes that translate to c: false when there are more than two, or two that
// differ in more than one bit (the filter compares them as one, that bit set).
bool Preimages(unsigned char c, const unsigned char* translation, unsigned char cases[2], int* weight) {
  int n = 0;
  *weight = 0;
  for (int b = 0; b < 256; ++b) {
    if ((translation ? translation[b] : b) != c) continue;
    if (n == 2) return false;
    cases[n++] = static_cast<unsigned char>(b);
    *weight += Commonness(static_cast<unsigned char>(b));
  }
  if (n == 1) cases[1] = cases[0];
  const unsigned apart = cases[0] ^ cases[1];
  return n > 0 && (apart & (apart - 1)) == 0;
}

// Picks the two rarest usable positions of the keyword; false when none is usable.
bool ChooseFilterBytes(PrefilterKeyword* k, const unsigned char* translation, bool* twoCases) {
  int best[2] = {-1, -1};
  int bestWeight[2] = {0, 0};
  unsigned char bestCases[2][2] = {};
  for (size_t i = 0; i < k->length; ++i) {
    unsigned char cases[2];
    int weight;
    if (!Preimages(k->bytes[i], translation, cases, &weight)) continue;
    int slot = best[0] < 0 || weight < bestWeight[0] ? 0 : best[1] < 0 || weight < bestWeight[1] ? 1 : 2;
    if (slot == 2) continue;
    if (slot == 0) {
      best[1] = best[0];
      bestWeight[1] = bestWeight[0];
      std::memcpy(bestCases[1], bestCases[0], 2);
    }
    best[slot] = static_cast<int>(i);
    bestWeight[slot] = weight;
    std::memcpy(bestCases[slot], cases, 2);
  }
  if (best[0] < 0) return false;
  if (best[1] < 0) {
    best[1] = best[0];
    std::memcpy(bestCases[1], bestCases[0], 2);
  }
  int first = best[0] < best[1] ? 0 : 1;
  for (int j = 0; j < 2; ++j) {
    int from = j == 0 ? first : 1 - first;
    k->offsets[j] = static_cast<size_t>(best[from]);
    std::memcpy(k->cases[j], bestCases[from], 2);
    if (k->cases[j][0] != k->cases[j][1]) *twoCases = true;
  }
  return true;
}

bool Confirms(const PrefilterKeyword& k, const unsigned char* s, const unsigned char* end,
              const unsigned char* translation) {
  if (static_cast<size_t>(end - s) < k.length) return false;
  if (!translation) return std::memcmp(s, k.bytes, k.length) == 0;
  for (size_t i = 0; i < k.length; ++i)
    if (translation[s[i]] != k.bytes[i]) return false;
  return true;
}

#ifdef TARNW_HAVE_SSE2
struct FilterVectors {
  size_t offsets[2];
  __m128i want[2];  // the filter byte with its case bit set
  __m128i fold[2];  // the bit in which its two text bytes differ, or none
};

// Positions among the 16 starting at p where the two filter bytes of the keyword fit.
template <bool kTwoCases>
TARNW_SSE2_TARGET inline __m128i Candidates(const FilterVectors& v, const unsigned char* p) {
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + v.offsets[0]));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + v.offsets[1]));
  if (kTwoCases) {
    a = _mm_or_si128(a, v.fold[0]);
    b = _mm_or_si128(b, v.fold[1]);
  }
  return _mm_and_si128(_mm_cmpeq_epi8(a, v.want[0]), _mm_cmpeq_epi8(b, v.want[1]));
}

// Confirms the candidates of the block at p in order; the first confirmed is the leftmost hit.
template <bool kTwoCases, bool kOne>
TARNW_SSE2_TARGET const unsigned char* ConfirmBlock(const KeywordPrefilter* f, const FilterVectors* v,
                                                    const unsigned char* p, const unsigned char* end,
                                                    size_t* index, size_t* length) {
  if (kOne) {
    const PrefilterKeyword& k = f->keywords[0];
    for (unsigned any = static_cast<unsigned>(_mm_movemask_epi8(Candidates<kTwoCases>(v[0], p))); any;
         any &= any - 1) {
      const unsigned char* s = p + __builtin_ctz(any);
      if (Confirms(k, s, end, f->translation)) {
        *index = k.index;
        *length = k.length;
        return s;
      }
    }
    return nullptr;
  }
  unsigned masks[kPrefilterMaxKeywords];
  unsigned any = 0;
  for (size_t k = 0; k < f->count; ++k) {
    masks[k] = static_cast<unsigned>(_mm_movemask_epi8(Candidates<kTwoCases>(v[k], p)));
    any |= masks[k];
  }
  for (; any; any &= any - 1) {
    const int bit = __builtin_ctz(any);
    unsigned keywords = 0;
    for (size_t k = 0; k < f->count; ++k) keywords |= (masks[k] >> bit & 1) << k;
    if (const PrefilterKeyword* best = LongestConfirmed(f, p + bit, end, keywords)) {
      *index = best->index;
      *length = best->length;
      return p + bit;
    }
  }
  return nullptr;
}

// Candidates of all keywords in the block at p.
template <bool kTwoCases, bool kOne>
TARNW_SSE2_TARGET inline __m128i AllCandidates(const FilterVectors* v, size_t n, const unsigned char* p) {
  __m128i c = Candidates<kTwoCases>(v[0], p);
  if (!kOne)
    for (size_t k = 1; k < n; ++k) c = _mm_or_si128(c, Candidates<kTwoCases>(v[k], p));
  return c;
}

// Skips blocks of 64 bytes without candidates, then blocks of 16; confirms the blocks that
// have some. kOne: a single keyword, whose vectors stay in registers.
template <bool kTwoCases, bool kOne>
TARNW_SSE2_TARGET const unsigned char* ScanBlocks(const KeywordPrefilter* f, const FilterVectors* v,
                                                  const unsigned char* text, size_t size,
                                                  size_t* index, size_t* length,
                                                  const unsigned char** covered) {
  const unsigned char* const end = text + size;
  const unsigned char* p = text;
  const size_t n = f->count;
  // A block at p loads up to p + reach + 16.
  const size_t need = f->reach + 16;
  while (static_cast<size_t>(end - p) >= need + 48) {
    const __m128i any = _mm_or_si128(
        _mm_or_si128(AllCandidates<kTwoCases, kOne>(v, n, p), AllCandidates<kTwoCases, kOne>(v, n, p + 16)),
        _mm_or_si128(AllCandidates<kTwoCases, kOne>(v, n, p + 32), AllCandidates<kTwoCases, kOne>(v, n, p + 48)));
    if (_mm_movemask_epi8(any) == 0) {
      p += 64;
      continue;
    }
    for (int block = 0; block < 4; ++block, p += 16)
      if (const unsigned char* hit = ConfirmBlock<kTwoCases, kOne>(f, v, p, end, index, length)) return hit;
  }
  while (static_cast<size_t>(end - p) >= need) {
    if (_mm_movemask_epi8(AllCandidates<kTwoCases, kOne>(v, n, p)) != 0)
      if (const unsigned char* hit = ConfirmBlock<kTwoCases, kOne>(f, v, p, end, index, length)) return hit;
    p += 16;
  }
  *covered = p;
  return nullptr;
}

template <bool kTwoCases>
TARNW_SSE2_TARGET const unsigned char* Scan(const KeywordPrefilter* f, const unsigned char* text,
                                            size_t size, size_t* index, size_t* length,
                                            const unsigned char** covered) {
  FilterVectors v[kPrefilterMaxKeywords];
  for (size_t k = 0; k < f->count; ++k)
    for (int j = 0; j < 2; ++j) {
      v[k].offsets[j] = f->keywords[k].offsets[j];
      const unsigned char* cases = f->keywords[k].cases[j];
      const unsigned char apart = static_cast<unsigned char>(cases[0] ^ cases[1]);
      v[k].want[j] = _mm_set1_epi8(static_cast<char>(cases[0] | apart));
      v[k].fold[j] = _mm_set1_epi8(static_cast<char>(apart));
    }
  return f->count == 1 ? ScanBlocks<kTwoCases, true>(f, v, text, size, index, length, covered)
                       : ScanBlocks<kTwoCases, false>(f, v, text, size, index, length, covered);
}
#endif

}  // namespace

void KeywordPrefilterAllowNibbles(bool allow) { nibblesAllowed = allow; }

const PrefilterKeyword* LongestConfirmed(const KeywordPrefilter* filter, const unsigned char* s,
                                         const unsigned char* end, unsigned keywords) {
  const PrefilterKeyword* best = nullptr;
  for (; keywords; keywords &= keywords - 1) {
    const PrefilterKeyword& k = filter->keywords[__builtin_ctz(keywords)];
    if ((!best || k.length > best->length) && Confirms(k, s, end, filter->translation)) best = &k;
  }
  return best;
}

void KeywordPrefilterPrepare(KeywordPrefilter* filter, const unsigned char* const* keywords,
                             const size_t* lengths, size_t count, const unsigned char* translation) {
  filter->count = 0;
#ifdef TARNW_HAVE_SSE2
  if (!HaveSse2() || count == 0 || count > kPrefilterMaxKeywords) return;
  filter->twoCases = false;
  filter->reach = 0;
  filter->translation = translation;
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) {
    if (lengths[i] == 0) return;
    // A keyword added again is found as the first of its copies.
    bool again = false;
    for (size_t j = 0; j < n && !again; ++j)
      again = filter->keywords[j].length == lengths[i] &&
              std::memcmp(filter->keywords[j].bytes, keywords[i], lengths[i]) == 0;
    if (again) continue;
    PrefilterKeyword& k = filter->keywords[n++];
    k.bytes = keywords[i];
    k.length = lengths[i];
    k.index = i;
  }
  // One byte alone is looked for faster by FindByte.
  if (n == 1 && filter->keywords[0].length == 1 && !translation) return;
  filter->byNibbles = n >= 2 && nibblesAllowed && HaveSsse3();
  if (filter->byNibbles) {
    filter->count = n;
    NibbleTablesPrepare(filter);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    PrefilterKeyword& k = filter->keywords[i];
    if (!ChooseFilterBytes(&k, translation, &filter->twoCases)) return;
    if (k.offsets[1] > filter->reach) filter->reach = k.offsets[1];
  }
  filter->count = n;
#else
  (void)keywords;
  (void)lengths;
  (void)count;
  (void)translation;
#endif
}

const unsigned char* KeywordPrefilterSearch(const KeywordPrefilter* filter, const unsigned char* text,
                                            size_t size, size_t* index, size_t* length,
                                            const unsigned char** covered) {
#ifdef TARNW_HAVE_SSE2
  if (filter->count > 0 && filter->byNibbles) return NibbleSearch(filter, text, size, index, length, covered);
  if (filter->count > 0)
    return filter->twoCases ? Scan<true>(filter, text, size, index, length, covered)
                            : Scan<false>(filter, text, size, index, length, covered);
#else
  (void)filter;
  (void)size;
  (void)index;
  (void)length;
#endif
  *covered = text;
  return nullptr;
}
