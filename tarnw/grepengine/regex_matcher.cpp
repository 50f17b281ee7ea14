// The regular-expression matcher: a keyword set of the must-strings skips to candidate
// lines, the DFA decides them, and GNU regex is asked only where the DFA cannot decide
// (back-references) and to place word matches.
#include "gnu_regex.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "byte_scan.h"
#include "dfa.h"
#include "engine_error.h"
#include "engine_heap.h"
#include "grep_matchers.h"
#include "keyword_set.h"

// One syntax number goes both to re_set_syntax for GNU regex and to DfaSyntax for the DFA; if a
// bit differed, the two would read the same pattern differently.
static_assert(RE_BACKSLASH_ESCAPE_IN_LISTS == dfa_syntax::kBackslashEscapeInLists &&
                  RE_BK_PLUS_QM == dfa_syntax::kBkPlusQm && RE_CHAR_CLASSES == dfa_syntax::kCharClasses &&
                  RE_CONTEXT_INDEP_ANCHORS == dfa_syntax::kContextIndepAnchors &&
                  RE_CONTEXT_INDEP_OPS == dfa_syntax::kContextIndepOps &&
                  RE_DOT_NEWLINE == dfa_syntax::kDotNewline && RE_DOT_NOT_NULL == dfa_syntax::kDotNotNull &&
                  RE_HAT_LISTS_NOT_NEWLINE == dfa_syntax::kHatListsNotNewline &&
                  RE_INTERVALS == dfa_syntax::kIntervals && RE_LIMITED_OPS == dfa_syntax::kLimitedOps &&
                  RE_NEWLINE_ALT == dfa_syntax::kNewlineAlt && RE_NO_BK_BRACES == dfa_syntax::kNoBkBraces &&
                  RE_NO_BK_PARENS == dfa_syntax::kNoBkParens && RE_NO_BK_REFS == dfa_syntax::kNoBkRefs &&
                  RE_NO_BK_VBAR == dfa_syntax::kNoBkVbar &&
                  RE_UNMATCHED_RIGHT_PAREN_ORD == dfa_syntax::kUnmatchedRightParenOrd,
              "the DFA takes the syntax bits of GNU regex");

// The compiled expression of a search, its one register set and the DFA.
struct RegexPattern {
  re_pattern_buffer buffer;
  // GNU regex allocates the start and end arrays with malloc during a search and reuses them in
  // later ones, so they live until ReleaseMatchers frees them.
  re_registers registers;
  Dfa dfa;
};

namespace {

constexpr unsigned long kBasicSyntax = 0xB06;
constexpr unsigned long kPosixExtendedSyntax = 0xBB1C;
constexpr unsigned long kExtendedSyntax = 0xA91C;

// Text put around the pattern for the DFA alone. The word forms also consume the neighbouring
// non-word character, or match an anchor where the line has none.
struct Wrapping {
  const char* linePrefix;
  const char* wordPrefix;
  const char* wordSuffix;
  const char* lineSuffix;
};
constexpr Wrapping kBasicWrapping = {"^\\(", "\\(^\\|[^0-9A-Za-z_]\\)\\(", "\\)\\([^0-9A-Za-z_]\\|$\\)",
                                     "\\)$"};
constexpr Wrapping kExtendedWrapping = {"^(", "(^|[^0-9A-Za-z_])(", ")([^0-9A-Za-z_]|$)", ")$"};

// Adds the must-strings in two passes because KeywordMatch::index follows the order of adding.
// With "foo" inexact and "bar" exact, "bar" gets index 0, "foo" index 1 and exactMustCount is 1,
// so ExecuteRegex needs the DFA only for index 1 and up.
void PrepareMustStrings(const Dfa& dfa) {
  GrepRunState& st = grepRunState;
  st.exactMustCount = 0;
  if (!dfa.musts) return;
  NewKeywordSetForSearch();
  for (int pass = 0; pass < 2; ++pass) {
    const bool exact = pass == 0;  // exact ones first: their hits are complete matches
    for (const MustString* m = dfa.musts; m; m = m->next) {
      if (m->exact != exact) continue;
      if (const char* error = KeywordSetAdd(st.keywordSet, m->text, std::strlen(m->text)))
        FatalError(error);
      if (exact) ++st.exactMustCount;
    }
  }
  if (const char* error = KeywordSetPrepare(st.keywordSet)) FatalError(error);
}

// Compiles the pattern twice: bare for GNU regex, so that its registers delimit the pattern's own
// match, and wrapped for the DFA when words or whole lines are wanted, so that the DFA tests the
// boundaries itself.
void Compile(const char* pattern, size_t length, unsigned long syntax, const Wrapping& wrap) {
  GrepRunState& st = grepRunState;
  if (DfaGroupNesting(pattern, length, syntax) > kMaxGroupNesting) FatalError(kPatternTooBig);
  // Both calls set state that the compilers read later, so they must come before
  // re_compile_pattern and DfaCompile.
  re_set_syntax(syntax);
  DfaSyntax(syntax, st.ignoreCase);
  // Zero-filled: GNU regex takes an empty buffer and register set.
  st.regex = new (EngineAlloc(sizeof(RegexPattern))) RegexPattern();
  re_pattern_buffer& buffer = st.regex->buffer;
  if (st.ignoreCase) {
    // Filled here too: without must-strings no keyword set would fill it.
    FillCaseFoldTable();
    buffer.translate = st.caseFoldTable;
  }
  if (const char* error = re_compile_pattern(pattern, length, &buffer)) FatalError(error);

  Dfa& dfa = st.regex->dfa;
  DfaInit(&dfa);
  if (!st.matchWords && !st.matchLines) {
    DfaCompile(pattern, length, &dfa, true);
  } else {
    const char* prefix = st.matchWords ? wrap.wordPrefix : wrap.linePrefix;
    const char* suffix = st.matchLines ? wrap.lineSuffix : wrap.wordSuffix;
    // The longest wrapping is the basic word form, 22 bytes before and 22 after, so 50 spare bytes
    // suffice. The length is passed along; no terminating zero is written.
    char* wrapped = static_cast<char*>(EngineAlloc(length + 50));
    size_t n = std::strlen(prefix);
    std::memcpy(wrapped, prefix, n);
    std::memcpy(wrapped + n, pattern, length);
    n += length;
    std::memcpy(wrapped + n, suffix, std::strlen(suffix));
    n += std::strlen(suffix);
    DfaCompile(wrapped, n, &dfa, true);
  }
  PrepareMustStrings(dfa);
}

// Whether GNU regex finds, in the line [line, line + size), a match that the search's
// options accept.
bool ConfirmLine(const char* line, size_t size) {
  const GrepRunState& st = grepRunState;
  re_pattern_buffer& patternBuffer = st.regex->buffer;
  re_registers& registers = st.regex->registers;
  const regoff_t len = static_cast<regoff_t>(size);
  // An earlier call may have returned with not_eol still set by the shortening below.
  patternBuffer.not_eol = 0;
  // A negative result covers both no match and a failure inside GNU regex; either rejects the
  // line.
  regoff_t start = re_search(&patternBuffer, line, len, 0, len, &registers);
  if (start < 0) return false;
  regoff_t matchLen = registers.end[0] - start;
  if (st.matchLines) {
    if (matchLen == len) return true;
    if (!st.matchWords) return false;
  }
  if (!st.matchWords) return true;
  auto word = [&](regoff_t i) { return IsWordCharacter(static_cast<unsigned char>(line[i])); };
  while (start >= 0) {
    if ((start == 0 || !word(start - 1)) && (start + matchLen == len || !word(start + matchLen)))
      return true;
    if (matchLen > 0) {
      // A shorter match at the same start may end on a boundary.
      patternBuffer.not_eol = 1;
      // Cutting the text one byte before the old end forces a shorter match, and not_eol keeps $
      // from matching at that cut. For foo(-b)? on "foo-bar" the first match is 5 long and
      // followed by "a"; retried on 4 bytes it is "foo", followed by "-", and is accepted.
      matchLen = re_match(&patternBuffer, line, start + matchLen - 1, start, &registers);
      if (matchLen > 0) continue;
    }
    // No acceptable match begins here, so the search resumes one byte further with the true line
    // end restored. At the end of the line nothing is left to try.
    if (start == len) return false;
    ++start;
    patternBuffer.not_eol = 0;
    start = re_search(&patternBuffer, line, len, start, len - start, &registers);
    if (start >= 0) matchLen = registers.end[0] - start;
  }
  return false;
}

char* EndOfLine(char* p, char* limit) {
  char* nl = const_cast<char*>(FindByte(p, limit, '\n'));
  return nl ? nl : limit;
}

// Runs the DFA on [begin, end), restoring the byte its sentinel overwrites.
char* RunDfa(char* begin, char* end, bool* backRef) {
  // The end may be the limit of the text, so the caller's buffer must have one readable and
  // writable byte beyond its size.
  const char saved = *end;
  char* hit = DfaExecute(&grepRunState.regex->dfa, begin, end, false, nullptr, backRef);
  *end = saved;
  return hit;
}

}  // namespace

void ReleaseMatchers() {
  GrepRunState& st = grepRunState;
  KeywordSetFree(st.keywordSet);
  st.keywordSet = nullptr;
  if (st.regex) {
    // GNU regex's storage is its own; the translate table and the DFA are the search's.
    st.regex->buffer.translate = nullptr;
    regfree(&st.regex->buffer);
    std::free(st.regex->registers.start);
    std::free(st.regex->registers.end);
    st.regex = nullptr;
  }
}

void CompileRegex(const char* pattern, size_t length) {
  Compile(pattern, length, kBasicSyntax, kBasicWrapping);
}

void CompileExtendedRegex(const char* pattern, size_t length) {
  // The two extended matchers share this entry and differ only in their syntax bits.
  const bool posix = std::strcmp(grepRunState.matcherName, "posix-egrep") == 0;
  Compile(pattern, length, posix ? kPosixExtendedSyntax : kExtendedSyntax, kExtendedWrapping);
}

// Returns the start of the first accepted line and sets *end behind its newline. On null, *end is
// left untouched.
char* ExecuteRegex(char* text, size_t size, char** end) {
  const GrepRunState& st = grepRunState;
  char* const limit = text + size;
  for (char* beg = text; beg < limit;) {
    char* lineStart;
    char* lineEnd;
    // Reset for each candidate. An exact must-string skips the DFA and leaves this false, so its
    // line is accepted without asking GNU regex.
    bool backRef = false;
    if (st.keywordSet) {
      KeywordMatch m;
      const char* hit = KeywordSetExecute(st.keywordSet, beg, limit - beg, &m);
      if (!hit) return nullptr;
      char* p = text + (hit - text);
      lineEnd = EndOfLine(p, limit);
      // The keyword may lie in the middle of the line; the DFA has to see the line from its start.
      lineStart = beg = LineStartBefore(beg, p);
      if (m.index >= static_cast<size_t>(st.exactMustCount)) {
        if (!RunDfa(beg, lineEnd, &backRef)) {
          // For a last line without a newline this goes past limit, which ends the loop.
          beg = lineEnd + 1;
          continue;
        }
      }
    } else {
      // Without a keyword set the DFA scans all the remaining text in one run, and the line is cut
      // out around its hit afterwards.
      char* hit = RunDfa(beg, limit, &backRef);
      if (!hit) return nullptr;
      lineEnd = EndOfLine(hit, limit);
      lineStart = LineStartBefore(beg, hit);
    }
    // The DFA's yes is final unless it met a back-reference; then only GNU regex can decide, and a
    // refusal moves on to the next line.
    if (backRef && !ConfirmLine(lineStart, static_cast<size_t>(lineEnd - lineStart))) {
      beg = lineEnd + 1;
      continue;
    }
    *end = lineEnd < limit ? lineEnd + 1 : limit;
    return lineStart;
  }
  return nullptr;
}
