// The nibble-table filter (SSSE3, or AVX2) in front of the keyword set's search for two to
// eight keywords: at 16 (32) text positions at once, the first one to three bytes there are
// looked up in tables indexed by the low and by the high half of each byte, one bit per
// keyword; a position where a keyword's bit survives every lookup is confirmed by comparing
// the whole keyword.
#pragma once
#include <cstddef>

#include "keyword_prefilter.h"

// Fills filter->nibbles from filter->keywords[0 .. filter->count).
void NibbleTablesPrepare(KeywordPrefilter* filter);

// As KeywordPrefilterSearch; only for a filter whose nibble tables are prepared.
const unsigned char* NibbleSearch(const KeywordPrefilter* filter, const unsigned char* text, size_t size,
                                  size_t* index, size_t* length, const unsigned char** covered);
