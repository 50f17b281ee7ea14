// What the Grep window searches with, as its settings key holds it between sessions.
#pragma once
#include <string>
#include <vector>

struct GrepCriteria {
  // In the combo's order; a sorted combo shows them alphabetically once loaded.
  std::vector<std::string> specHistory;
  std::vector<std::string> directories;
  std::string pattern;  // line breaks included
  std::string algorithm = "GNU E-Grep";
  std::string contextBefore;  // as typed
  std::string contextAfter;
  bool matchWord = false;
  bool matchLine = false;
  bool outputByte = false;
  bool countMatches = false;
  bool namesOnly = false;
  bool matchCase = false;
  bool noMatchFile = false;
  bool nonMatching = false;
  bool noErrors = false;
  bool recurseDirs = false;
};
