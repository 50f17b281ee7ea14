// Shared pieces of the DFA matcher's parts: heap arrays, byte sets, context constraints.
#pragma once
#include <cstring>

#include "dfa.h"
#include "engine_error.h"
#include "engine_heap.h"

// Limits that keep pathological patterns (huge repeat counts, deep nesting) from
// exhausting memory or the stack; real patterns stay far below them.
constexpr int kDfaMaxTokens = 1 << 17;
constexpr int kDfaMaxGroupDepth = kMaxGroupNesting + 2;  // the word and line wrapping add a group
constexpr long kDfaMaxFollowEntries = 1L << 21;
constexpr int kDfaMaxTables = 1024;
// The positions all states hold together, and the states: beyond them the states are made
// afresh (a long literal of one repeated byte makes states of every length up to its own).
constexpr int kDfaMaxStatePositions = 1 << 18;
constexpr int kDfaMaxStates = 1 << 14;
constexpr const char* kDfaTooBig = kPatternTooBig;

template <class T>
void DfaReserve(DfaArray<T>& a, int need) {
  if (need <= a.capacity) return;
  int cap = a.capacity ? a.capacity : 1;
  while (cap < need) {
    if (cap > (1 << 29)) FatalError("out of memory");
    cap *= 2;
  }
  a.data = static_cast<T*>(EngineRealloc(a.data, sizeof(T) * static_cast<size_t>(cap)));
  a.capacity = cap;
}

template <class T>
void DfaPush(DfaArray<T>& a, const T& v) {
  if (a.size == a.capacity) DfaReserve(a, a.size + 1);
  a.data[a.size++] = v;
}

// Word constituents of this matcher: ASCII letters and digits (no underscore).
inline bool DfaIsWordByte(unsigned c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool DfaIsUpper(unsigned c) { return c >= 'A' && c <= 'Z'; }
inline bool DfaIsLower(unsigned c) { return c >= 'a' && c <= 'z'; }
inline unsigned DfaToLower(unsigned c) { return DfaIsUpper(c) ? c + 32 : c; }

inline void ClassSet(DfaCharClass& c, unsigned b) { c.bits[b >> 5] |= 1u << (b & 31); }
inline void ClassClear(DfaCharClass& c, unsigned b) { c.bits[b >> 5] &= ~(1u << (b & 31)); }
inline bool ClassHas(const DfaCharClass& c, unsigned b) { return (c.bits[b >> 5] >> (b & 31)) & 1; }
inline bool ClassEmpty(const DfaCharClass& c) {
  for (uint32_t w : c.bits)
    if (w) return false;
  return true;
}
inline bool ClassEqual(const DfaCharClass& a, const DfaCharClass& b) {
  return std::memcmp(a.bits, b.bits, sizeof a.bits) == 0;
}

// Context constraints: bits 7..4 pair previous/next newline-ness, bits 3..0 word-ness.
constexpr unsigned char kNoConstraint = 0xFF;
inline bool ConstraintHolds(unsigned c, bool prevNewline, bool nextNewline, bool prevWord,
                            bool nextWord) {
  unsigned nl = 4 + (prevNewline ? 2 : 0) + (nextNewline ? 1 : 0);
  unsigned w = (prevWord ? 2 : 0) + (nextWord ? 1 : 0);
  return ((c >> nl) & 1) && ((c >> w) & 1);
}
inline bool DependsOnPrevNewline(unsigned c) { return ((c >> 2) ^ c) & 0x30; }
inline bool DependsOnPrevWord(unsigned c) { return ((c >> 2) ^ c) & 0x03; }
unsigned char AnchorConstraint(DfaToken t);  // 0 for tokens that are not anchors

inline bool IsAnchor(DfaToken t) { return t >= LineStart && t <= NotWordBoundary; }
inline bool IsConsuming(DfaToken t) { return (t >= 0 && t < 256) || t >= ClassToken; }
inline bool IsLeaf(DfaToken t) { return IsConsuming(t) || t == BackRef || IsAnchor(t) || t < 0; }

// Parts of DfaCompile.
void DfaParse(Dfa* d, const char* pattern, size_t length, bool fold);
void DfaExtractMust(Dfa* d);
void DfaAnalyse(Dfa* d, bool searching);
// State 0: the initial positions, as following a newline where they depend on it.
void DfaMakeInitialState(Dfa* d);
// The state of a position set and previous-context flags, made when new.
int DfaStateFor(Dfa* d, const DfaPosition* p, int n, bool newline, bool letter);
// Sorts positions by decreasing index and merges duplicates by OR-ing their constraints;
// returns the new count.
int DfaCanonicalise(DfaPosition* p, int n);
