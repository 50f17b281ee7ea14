// The matchers: the registry the driver picks from, and the pieces they share.
#pragma once
#include <cstddef>

#include "grep_state.h"

struct GrepMatcher {
  const char* name;
  GrepCompileFn compile;
  GrepExecuteFn execute;
};

// Ends with an entry whose name is null.
extern const GrepMatcher grepMatchers[];
// The first entry whose name is byte for byte equal; "default" when there is none.
const GrepMatcher& FindGrepMatcher(const char* name);

// Maps 'A'..'Z' to lower case, every other byte to itself; filled by FillCaseFoldTable while
// case is ignored (the keyword set and GNU regex's translate table both use it).
extern unsigned char caseFoldTable[256];
void FillCaseFoldTable();
// ASCII letters, digits and '_'; bytes of 128 and above never are.
bool IsWordCharacter(unsigned char c);
// Creates grepRunState.keywordSet, folding case when grepRunState.ignoreCase.
void NewKeywordSetForSearch();

void CompileFixed(const char* pattern, size_t length);
char* ExecuteFixed(char* text, size_t size, char** end);

void CompileRegex(const char* pattern, size_t length);
void CompileExtendedRegex(const char* pattern, size_t length);
char* ExecuteRegex(char* text, size_t size, char** end);
