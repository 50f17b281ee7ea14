// Lists in the settings key as a count value plus numbered values ("FindDir0", "FindDir1",
// ...), as the Find and Grep windows keep their histories and directories.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CRegKey;

// String values are read through a buffer of this many bytes, terminating null included.
constexpr DWORD kSettingsStringBytes = 2047;

// Entries 0 to count - 1 (at most 10,000, whatever a corrupt count says); absent or
// unreadable ones are skipped.
std::vector<std::string> ReadNumberedList(const CRegKey& key, const char* countName,
                                          const char* prefix);
// The count and every entry; values at or above the count stay as they are.
void WriteNumberedList(const CRegKey& key, const char* countName, const char* prefix,
                       const std::vector<std::string>& list);
