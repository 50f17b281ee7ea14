/*
 * Builds and runs a filter that jumps over text where no keyword can start. Preparing drops
 * repeated keywords, then either has nibble tables built or picks two filter bytes per keyword;
 * searching dispatches to the matching block search and, for the rare bytes, to the widest vectors
 * available. A count of zero marks the filter as off, and the search then covers nothing, which
 * leaves all the text to the caller.
 */
#include "keyword_prefilter.h"

#include <cstdint>
#include <cstring>

#include "keyword_nibbles.h"
#include "sse2_target.h"

#ifdef TARNW_HAVE_SSE2
#include <immintrin.h>
#endif

namespace {

// A rough weight of how often a byte occurs in text and source code: lower is rarer.
int Commonness(unsigned char c) {
  // A byte's place in the string is its rank: ' ' weighs 200, 'e' 199, 'x' 163. Zero is kept from
  // strchr, which would find the terminator.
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
  // With upper case folded to lower, 'k' comes from 'K' (0x4B) and 'k' (0x6B), 0x20 apart, and
  // their weights add up; 'K' comes from no byte and fails.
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
    // Slot 0 holds the lightest position so far and slot 1 the next; a new lightest one pushes the
    // old into slot 1. For untranslated "tax" (198, 197, 163) offsets 1 and 2 remain.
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
  // A single usable position serves as both filter bytes.
  if (best[1] < 0) {
    best[1] = best[0];
    std::memcpy(bestCases[1], bestCases[0], 2);
  }
  // Ordered by position, not weight, so that offsets[1] is the larger one, which reach is taken
  // from.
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
  if (!translation) {
    // Most candidates differ early: a call to the runtime's memcmp (a byte loop under Wine)
    // costs more than the loop here.
    if (k.length > 32) return std::memcmp(s, k.bytes, k.length) == 0;
    for (size_t i = 0; i < k.length; ++i)
      if (s[i] != k.bytes[i]) return false;
    return true;
  }
  for (size_t i = 0; i < k.length; ++i)
    if (translation[s[i]] != k.bytes[i]) return false;
  return true;
}

#ifdef TARNW_HAVE_SSE2
#pragma GCC push_options
#pragma GCC target("sse2")
namespace blocks16 {
#include "vector_ops16.inc"
#include "rare_byte_blocks.inc"
}  // namespace blocks16
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx2")
namespace blocks32 {
#include "vector_ops32.inc"
#include "rare_byte_blocks.inc"
}  // namespace blocks32
#pragma GCC pop_options
#endif

}  // namespace

const PrefilterKeyword* LongestConfirmed(const KeywordPrefilter* filter, const unsigned char* s,
                                         const unsigned char* end, unsigned keywords) {
  const PrefilterKeyword* best = nullptr;
  // Each round takes the lowest set bit and clears it. A bit is a place in filter->keywords, not
  // the index of the added keyword. The cheap length test comes before the comparison, and of
  // equal lengths the first confirmed stays.
  for (; keywords; keywords &= keywords - 1) {
    const PrefilterKeyword& k = filter->keywords[__builtin_ctz(keywords)];
    if ((!best || k.length > best->length) && Confirms(k, s, end, filter->translation)) best = &k;
  }
  return best;
}

void KeywordPrefilterPrepare(KeywordPrefilter* filter, const unsigned char* const* keywords,
                             const size_t* lengths, size_t count, const unsigned char* translation,
                             bool nibbleTables) {
  // Set first, so that the early returns that give up leave the filter off.
  filter->count = 0;
#ifdef TARNW_HAVE_SSE2
  if (!HaveSse2() || count == 0 || count > kPrefilterMaxKeywords) return;
  filter->twoCases = false;
  filter->reach = 0;
  filter->translation = translation;
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) {
    // An empty keyword matches at every position, so nothing could be filtered out.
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
  filter->byNibbles = n >= 2 && nibbleTables && HaveSsse3();
  if (filter->byNibbles) {
    // The count goes in first because the table builder reads keywords[0 .. count).
    filter->count = n;
    NibbleTablesPrepare(filter);
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    PrefilterKeyword& k = filter->keywords[i];
    // One keyword without a usable byte switches the filter off for all, since its hits would be
    // missed.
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
  // byNibbles is read only behind a nonzero count, as preparing may return before setting it.
  if (filter->count > 0 && filter->byNibbles) return NibbleSearch(filter, text, size, index, length, covered);
  if (filter->count > 0)
    return HaveAvx2() ? blocks32::RareByteSearch(filter, text, size, index, length, covered)
                      : blocks16::RareByteSearch(filter, text, size, index, length, covered);
#else
  (void)filter;
  (void)size;
  (void)index;
  (void)length;
#endif
  *covered = text;
  return nullptr;
}
