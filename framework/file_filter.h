// File dialog filters: the "description|pattern|...||" texts of the programs, read into
// their pairs, written back, and turned into the list of null-terminated strings that the
// system's file dialogs read. One reading serves the file dialogs and the filter editor.
// Portable.
#pragma once
#include <string>
#include <vector>

struct FilterPair {
  std::string description;
  std::string pattern;
};

// The pairs of a filter text, items trimmed. The first empty (or blank) item ends the list,
// as the system's dialogs would end it there: "||", a leading '|', the end of the text. A
// description left without its pattern is dropped; the last pattern needs no closing '|'.
std::vector<FilterPair> ParseFilterPairs(const std::string& filter);

// "description|pattern|" for each pair and one more '|'; no pairs give "|".
std::string BuildFilterString(const std::vector<FilterPair>& pairs);

// Each pair becomes two null-terminated strings and the list always ends in two nulls.
std::string DialogFilterString(const std::string& barFilter);
