// A vectorized filter in front of the keyword set's search, for a few keywords: two of the
// rarest bytes of each keyword (every text byte the translation maps onto them) are compared
// at 16 text positions at once, and a position where they fit is confirmed by comparing the
// whole keyword. Only positions behind which the two bytes can still be loaded are covered;
// the caller searches the rest as before.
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

struct KeywordPrefilter {
  size_t count;      // 0 when the filter is not used
  bool twoCases;     // some filter byte has two text bytes
  size_t reach;      // the largest second offset
  const unsigned char* translation;
  PrefilterKeyword keywords[kPrefilterMaxKeywords];
};

// keywords[i] (translated, lengths[i] bytes) was added i-th. Leaves filter->count 0 when the
// filter cannot help: no SSE2, too many keywords, an empty keyword, a keyword none of whose
// bytes is the translation of one text byte or of two that differ in a single bit.
void KeywordPrefilterPrepare(KeywordPrefilter* filter, const unsigned char* const* keywords,
                             const size_t* lengths, size_t count, const unsigned char* translation);

// The leftmost-longest hit in [text, text + size) when it starts before *covered; else null,
// and no keyword starts in [text, *covered).
const unsigned char* KeywordPrefilterSearch(const KeywordPrefilter* filter, const unsigned char* text,
                                            size_t size, size_t* index, size_t* length,
                                            const unsigned char** covered);
