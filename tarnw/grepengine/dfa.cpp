// The DFA matcher's entry points: syntax settings, initialisation and compilation.
#include "dfa_internal.h"

namespace {
unsigned long g_syntaxBits = 0;
bool g_foldCase = false;
bool g_syntaxGiven = false;
}  // namespace

void DfaSyntax(unsigned long bits, bool foldCase) {
  g_syntaxBits = bits;
  g_foldCase = foldCase;
  g_syntaxGiven = true;
}

void DfaInit(Dfa* dfa) { *dfa = Dfa{}; }

void DfaCompile(const char* pattern, size_t length, Dfa* dfa, bool searching) {
  if (!g_syntaxGiven) FatalError("No syntax specified");
  dfa->syntaxBits = g_syntaxBits;
  dfa->foldCase = g_foldCase;
  if (dfa->foldCase) {
    // The must-string comes from the lower-cased pattern, so that it is found through
    // a case-folding keyword set; the automaton is parsed with folding.
    char* lowered = static_cast<char*>(EngineAlloc(length + 1));
    for (size_t i = 0; i < length; ++i)
      lowered[i] = static_cast<char>(DfaToLower(static_cast<unsigned char>(pattern[i])));
    DfaParse(dfa, lowered, length, false);
    DfaExtractMust(dfa);
    dfa->tokens.size = 0;
    dfa->classes.size = 0;
    EngineFree(lowered);
    DfaParse(dfa, pattern, length, true);
  } else {
    DfaParse(dfa, pattern, length, false);
    DfaExtractMust(dfa);
  }
  DfaAnalyse(dfa, searching);
}
