/*
 * Maps matcher names to pairs of compile and execute functions, and implements the pair for fixed
 * strings on top of a keyword set. Compiling splits the pattern at newlines into keywords and
 * prepares a fresh set from them; executing searches the buffer and widens an accepted hit to its
 * whole line. Options, fold table and set sit in grepRunState, so the options must be in place
 * before compiling, and compiling must come before executing.
 */
#include "grep_matchers.h"

#include <cctype>
#include <cstring>

#include "byte_scan.h"
#include "engine_error.h"
#include "keyword_set.h"

// "default" has to stay first, since a failed lookup returns entry 0.
const GrepMatcher grepMatchers[] = {
    {"default", CompileRegex, ExecuteRegex},
    {"grep", CompileRegex, ExecuteRegex},
    {"ggrep", CompileRegex, ExecuteRegex},
    {"egrep", CompileExtendedRegex, ExecuteRegex},
    {"posix-egrep", CompileExtendedRegex, ExecuteRegex},
    {"gegrep", CompileExtendedRegex, ExecuteRegex},
    {"fgrep", CompileFixed, ExecuteFixed},
    {"gfgrep", CompileFixed, ExecuteFixed},
    {nullptr, nullptr, nullptr},
};

const GrepMatcher& FindGrepMatcher(const char* name) {
  for (const GrepMatcher* m = grepMatchers; m->name; ++m)
    if (std::strcmp(m->name, name) == 0) return *m;
  return grepMatchers[0];
}

bool IsWordCharacter(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void FillCaseFoldTable() {
  for (int c = 0; c < 256; ++c)
    grepRunState.caseFoldTable[c] = static_cast<unsigned char>(c < 128 && std::isupper(c) ? std::tolower(c) : c);
}

void NewKeywordSetForSearch() {
  // The set keeps the pointer and reads the table while adding, preparing and searching, so the
  // table is filled first and must not change while the set lives.
  if (grepRunState.ignoreCase) FillCaseFoldTable();
  grepRunState.keywordSet = KeywordSetAlloc(grepRunState.ignoreCase ? grepRunState.caseFoldTable : nullptr);
  if (!grepRunState.keywordSet) FatalError("memory exhausted");
}

void CompileFixed(const char* pattern, size_t length) {
  NewKeywordSetForSearch();
  const char* p = pattern;
  const char* const end = pattern + length;
  // The body runs before the test, so an empty pattern still adds one empty keyword, while a final
  // newline adds none: "a\n" gives just "a".
  do {
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
    const char* segmentEnd = nl ? nl : end;
    if (const char* error = KeywordSetAdd(grepRunState.keywordSet, p, segmentEnd - p)) FatalError(error);
    p = nl ? nl + 1 : end;
  } while (p < end);
  if (const char* error = KeywordSetPrepare(grepRunState.keywordSet)) FatalError(error);
}

namespace {

// Whether the hit of `length` bytes at p stands as a whole word, or a shorter keyword at p does.
bool AcceptWord(const char* text, const char* limit, const char* p, size_t length) {
  const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
  const char* at = p;
  while (length > 0 && at) {
    if (at > text && IsWordCharacter(t[at - text - 1])) return false;
    if (at + length < limit && IsWordCharacter(static_cast<unsigned char>(at[length]))) {
      KeywordMatch m;
      // Only length - 1 bytes are searched, so each retry is shorter and the loop ends. With
      // "foo-bar" and "foo" on "foo-bars", the 's' rules out 7 bytes; "foo-ba" then yields "foo",
      // accepted before '-'.
      at = KeywordSetExecute(grepRunState.keywordSet, p, length - 1, &m);
      if (at) length = m.length;
      continue;
    }
    return true;
  }
  return false;
}

}  // namespace

char* ExecuteFixed(char* text, size_t size, char** end) {
  char* const limit = text + size;
  for (char* beg = text; beg <= limit;) {
    KeywordMatch m;
    const char* hit = KeywordSetExecute(grepRunState.keywordSet, beg, limit - beg, &m);
    if (!hit) return nullptr;
    char* p = text + (hit - text);
    const size_t len = m.length;
    if (grepRunState.matchLines) {
      bool atLineStart = p == text || p[-1] == '\n';
      bool atLineEnd = p + len == limit || p[len] == '\n';
      if (!(atLineStart && atLineEnd)) {
        // Going on one byte behind the start, not behind the hit, keeps overlapping hits in reach.
        beg = p + 1;
        continue;
      }
    } else if (grepRunState.matchWords) {
      if (len == 0 || !AcceptWord(text, limit, p, len)) {
        beg = p + 1;
        continue;
      }
    }
    char* nl = const_cast<char*>(FindByte(p + len, limit, '\n'));
    *end = nl ? nl + 1 : limit;
    return LineStartBefore(text, p);
  }
  return nullptr;
}
