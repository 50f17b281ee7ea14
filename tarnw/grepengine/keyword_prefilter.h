// A vectorized filter in front of the keyword set's search, for a few keywords. Two or more
// keywords, where the processor has SSSE3: the nibble tables of keyword_nibbles.h. Otherwise
// two of the rarest bytes of each keyword (every text byte the translation maps onto them) are
// compared at 16 or, with AVX2, 32 text positions at once. A position where they fit is confirmed by comparing
// the whole keyword. Only positions behind which the filter can still load its bytes are
// covered; the caller searches the rest as before.
#pragma once
#include <cstddef>

constexpr size_t kPrefilterMaxKeywords = 8;

struct PrefilterKeyword {
  const unsigned char* bytes;  // translated already
  size_t length;
  size_t index;                // in the order the keywords were added
  size_t offsets[2];           // of the two filter bytes, the first not behind the second
  unsigned char cases[2][2];   // the text bytes that translate to each filter byte, one bit apart
};

constexpr size_t kNibbleMaxWidth = 3;

// Bit k of low[j][n] (high[j][n]): keyword k may have a byte with low (high) half n at j.
struct NibbleTables {
  size_t width;  // bytes looked up per position: 1 to 3, none beyond the shortest keyword
  unsigned char low[kNibbleMaxWidth][16];
  unsigned char high[kNibbleMaxWidth][16];
};

struct KeywordPrefilter {
  size_t count;      // 0 when the filter is not used
  bool byNibbles;    // the nibble tables, else the rare bytes
  NibbleTables nibbles;
  bool twoCases;     // some filter byte has two text bytes
  size_t reach;      // the largest second offset
  const unsigned char* translation;
  PrefilterKeyword keywords[kPrefilterMaxKeywords];
};

// keywords[i] (translated, lengths[i] bytes) was added i-th. Leaves filter->count 0 when the
// filter cannot help: no SSE2, too many keywords, an empty keyword, a keyword none of whose
// bytes is the translation of one text byte or of two that differ in a single bit.
void KeywordPrefilterPrepare(KeywordPrefilter* filter, const unsigned char* const* keywords,
                             const size_t* lengths, size_t count, const unsigned char* translation,
                             bool nibbleTables);


// The longest of the keywords whose bits are set in `keywords` that starts at s, or null.
const PrefilterKeyword* LongestConfirmed(const KeywordPrefilter* filter, const unsigned char* s,
                                         const unsigned char* end, unsigned keywords);

// The leftmost-longest hit in [text, text + size) when it starts before *covered; else null,
// and no keyword starts in [text, *covered).
const unsigned char* KeywordPrefilterSearch(const KeywordPrefilter* filter, const unsigned char* text,
                                            size_t size, size_t* index, size_t* length,
                                            const unsigned char** covered);
