// File dialog filters: the "description|pattern|...||" texts of the programs turned into
// the list of null-terminated strings that the system's file dialogs read. Portable.
#pragma once
#include <string>

// Each pair becomes two null-terminated strings and the list always ends in two nulls.
// An empty item ends the list there (as the dialog would read it), and a description
// left without its pattern is dropped.
std::string DialogFilterString(const std::string& barFilter);
