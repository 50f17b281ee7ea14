// The DFA matcher: parses a regular expression in a syntax given by GNU syntax bits,
// builds its position automaton and, while searching, the states and transition tables
// of the deterministic automaton on demand. Back-references cannot be decided here: a
// match that runs through one is reported with a flag so that the caller can confirm it.
// While compiling it extracts a must-string, a fixed string that every match contains.
// All storage comes from the engine's private heap; errors go to FatalError.
#pragma once
#include <cstddef>
#include <cstdint>

// Syntax bits, numerically those of the GNU regular-expression interface.
namespace dfa_syntax {
constexpr unsigned long kBackslashEscapeInLists = 1ul << 0;
constexpr unsigned long kBkPlusQm = 1ul << 1;
constexpr unsigned long kCharClasses = 1ul << 2;
constexpr unsigned long kContextIndepAnchors = 1ul << 3;
constexpr unsigned long kContextIndepOps = 1ul << 4;
constexpr unsigned long kContextInvalidOps = 1ul << 5;
constexpr unsigned long kDotNewline = 1ul << 6;
constexpr unsigned long kDotNotNull = 1ul << 7;
constexpr unsigned long kHatListsNotNewline = 1ul << 8;
constexpr unsigned long kIntervals = 1ul << 9;
constexpr unsigned long kLimitedOps = 1ul << 10;
constexpr unsigned long kNewlineAlt = 1ul << 11;
constexpr unsigned long kNoBkBraces = 1ul << 12;
constexpr unsigned long kNoBkParens = 1ul << 13;
constexpr unsigned long kNoBkRefs = 1ul << 14;
constexpr unsigned long kNoBkVbar = 1ul << 15;
constexpr unsigned long kNoEmptyRanges = 1ul << 16;
constexpr unsigned long kUnmatchedRightParenOrd = 1ul << 17;
}  // namespace dfa_syntax

// Tokens: 0..255 literal bytes, then the kinds below, then ClassToken + n for class n.
// The end marker lies below every other value.
using DfaToken = int;
enum : DfaToken {
  EndMarker = -1,
  EmptyToken = 256,
  BackRef,
  LineStart,
  LineEnd,
  WordStart,
  WordEnd,
  WordBoundary,
  NotWordBoundary,
  Optional,
  Star,
  Plus,
  Repeat,
  Concat,
  Or,
  TopOr,
  OpenGroup,
  CloseGroup,
  ClassToken
};
static_assert(CloseGroup == 272 && ClassToken == 273, "token values are fixed");

struct MustString {
  bool exact;        // the whole pattern matches this string and nothing else
  char* text;        // NUL-terminated
  MustString* next;
};

// A growable array in the private heap (capacity doubles). Plain data only.
template <class T>
struct DfaArray {
  T* data = nullptr;
  int size = 0;
  int capacity = 0;
  T& operator[](int i) { return data[i]; }
  const T& operator[](int i) const { return data[i]; }
};

struct DfaCharClass {
  uint32_t bits[8];
};

struct DfaPosition {
  int index;               // token index
  unsigned char constraint;  // context constraint, 0xFF for none
};

struct DfaState {
  unsigned hash;
  int firstPosition;   // into Dfa::statePositions
  int positionCount;
  bool newline;        // built for a previous newline
  bool letter;         // built for a previous word constituent
  bool backRef;
  unsigned char accept;   // acceptance constraint; 0 when it never accepts
  unsigned char success;  // 4 accepts before a newline, 2 before a word constituent, 1 other
};

// A transition table of a state: the next state by byte, and for the search loop the table
// of that next state where it is an ordinary one already built (null where the loop stops:
// a newline, an accepting state, a state without a table yet). Following the tables
// themselves costs one dependent load a byte instead of two.
struct DfaTable {
  DfaTable* next[256];
  int target[256];
  int state;
};

struct Dfa {
  // Syntax snapshot.
  unsigned long syntaxBits = 0;
  bool foldCase = false;
  // Parse.
  DfaArray<DfaCharClass> classes;
  DfaArray<DfaToken> tokens;
  // Analysis.
  DfaArray<DfaArray<DfaPosition>> follow;  // per token; for literals and classes closed over anchors
  DfaArray<DfaPosition> initial;           // position sets are sorted by decreasing index
  bool searching = false;
  // States and the transition cache. The per-state arrays keep a slot at index -1 (the
  // newline sentinel) that never holds a table.
  DfaArray<DfaState> states;
  DfaArray<DfaPosition> statePositions;
  int* stateHash = nullptr;      // open addressing: state index + 1, 0 for an empty slot
  int stateHashSize = 0;
  int stateCapacity = 0;         // of the per-state arrays below
  DfaTable** ordinaryTables = nullptr;   // [-1 .. stateCapacity)
  DfaTable** acceptingTables = nullptr;  // [-1 .. stateCapacity)
  int* newlineNext = nullptr;            // [-1 .. stateCapacity)
  DfaTable** tablePool = nullptr;        // reused after a flush
  int tablesInUse = 0;
  int tablesAllocated = 0;
  int tableFlushes = 0;
  int searchStates[3] = {-1, -1, -1};  // state 0's positions: plain, newline, letter variant
  // Scratch of the table builder, kept between builds.
  DfaArray<DfaPosition> scratch;
  DfaArray<int>* groupMembers = nullptr;  // 257 lists
  unsigned char* tokenMarks = nullptr;    // per token, all zero between uses
  // Must-strings found while compiling.
  MustString* musts = nullptr;
};

// The deepest nesting of groups a pattern may have; a deeper one is refused before anything
// compiles it, with "Regular expression too big": GNU regex parses groups by recursion, about
// 370 bytes of stack a level in the 32-bit build, and the Grep window's thread has the
// program's 2 MiB.
constexpr int kMaxGroupNesting = 1000;
constexpr const char* kPatternTooBig = "Regular expression too big";
// The deepest nesting of groups in the pattern under the syntax bits. A tolerant scan: what
// is malformed is left to the compilers' own messages.
int DfaGroupNesting(const char* pattern, size_t length, unsigned long syntaxBits);

// Sets the syntax bits and case folding for the next compile.
void DfaSyntax(unsigned long bits, bool foldCase);
// Empties the DFA; storage of an earlier search is not touched (its heap is gone).
void DfaInit(Dfa* dfa);
// Parses the pattern, extracts the must-string and builds the position automaton.
// A searching DFA may start a match anywhere.
void DfaCompile(const char* pattern, size_t length, Dfa* dfa, bool searching);
// Searches [begin, end): returns the position just behind the earliest-ending match, or
// null. Writes a newline at *end for its duration (the caller restores the byte). Without
// newlineAllowed no match spans a line. lineCount, when given, counts the newlines passed.
char* DfaExecute(Dfa* dfa, char* begin, char* end, bool newlineAllowed, int* lineCount,
                 bool* backRef);
