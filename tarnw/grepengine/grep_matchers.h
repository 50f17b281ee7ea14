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

// Fills grepRunState.caseFoldTable.
void FillCaseFoldTable();
// ASCII letters, digits and '_'; bytes of 128 and above never are.
bool IsWordCharacter(unsigned char c);
// Creates grepRunState.keywordSet, folding case when grepRunState.ignoreCase.
void NewKeywordSetForSearch();
// Releases what the matchers hold of the search (the keyword set, the compiled expression);
// before the private heap goes.
void ReleaseMatchers();

void CompileFixed(const char* pattern, size_t length);
char* ExecuteFixed(char* text, size_t size, char** end);

void CompileRegex(const char* pattern, size_t length);
void CompileExtendedRegex(const char* pattern, size_t length);
char* ExecuteRegex(char* text, size_t size, char** end);
