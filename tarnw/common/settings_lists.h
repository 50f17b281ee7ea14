// Lists in the settings key as numbered values ("FindDir0", "FindDir1", ...) with a count
// value beside them, as the bar keeps its histories and exceptions and the Find and Grep
// windows their histories and directories.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CRegKey;

// String values are read through a buffer of this many bytes, terminating null included.
constexpr DWORD kSettingsStringBytes = 2047;
// Numbered values looked at, whatever a corrupt stored count says: a count cannot hold up
// the start.
constexpr DWORD kMaxNumberedValuesRead = 10000;

// "<prefix><number>".
std::string NumberedValueName(const char* prefix, size_t number);

// Hands take every value numbered 0 to count - 1 that reads (absent or unreadable ones are
// skipped), with its number.
void ForEachNumberedValue(const CRegKey& key, const char* prefix, DWORD count,
                          const std::function<void(size_t number, const std::string& text)>& take);
// The entries of the list whose count value is countName.
std::vector<std::string> ReadNumberedList(const CRegKey& key, const char* countName,
                                          const char* prefix);

// Writes the first kept entries as values numbered from 0 and deletes the values of the
// entries after them.
void WriteNumberedValues(const CRegKey& key, const char* prefix, const std::vector<std::string>& list,
                         size_t kept);
// The count and every entry; values at or above the count stay as they are.
void WriteNumberedList(const CRegKey& key, const char* countName, const char* prefix,
                       const std::vector<std::string>& list);
// Deletes the values numbered 0 to count - 1.
void DeleteNumberedValues(const CRegKey& key, const char* prefix, DWORD count);
