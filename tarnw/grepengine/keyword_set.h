// Finds the leftmost-longest occurrence of any of a set of fixed strings: Boyer-Moore for a
// single keyword without translation, Commentz-Walter otherwise, both behind a vectorized
// filter on rare bytes of up to eight keywords. Nodes live in an obstack whose chunks come
// from the private heap.
#pragma once
#include <cstddef>

struct KeywordSet;

struct KeywordMatch {
  size_t index;   // of the keyword found, in the order of KeywordSetAdd
  size_t offset;  // where it starts, from the start of the searched text
  size_t length;
};

// The trie holds the last kKeywordTrieDepth bytes of a longer keyword, which is confirmed by
// comparing the rest: the nodes of a set stay bounded by its count, not its bytes.
constexpr size_t kKeywordTrieDepth = 256;

// translation (256 bytes, kept by reference) maps keyword and text bytes before comparing.
KeywordSet* KeywordSetAlloc(const unsigned char* translation);
// Whether the set may filter by nibble tables (it does by default); tests turn them off to try
// the other filter on the same sets. Before KeywordSetPrepare.
void KeywordSetAllowNibbles(KeywordSet* set, bool allow);
// Null, or an error text.
const char* KeywordSetAdd(KeywordSet* set, const char* bytes, size_t length);
// Once after the last keyword and before any search. Null, or an error text.
const char* KeywordSetPrepare(KeywordSet* set);
// The start of the leftmost-longest hit in [text, text + size), or null.
const char* KeywordSetExecute(KeywordSet* set, const char* text, size_t size,
                              KeywordMatch* match);
void KeywordSetFree(KeywordSet* set);
