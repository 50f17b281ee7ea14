/*
 * Stores a list of strings in a registry key as a count and zero-based numbered values, and reads
 * it back under the same names.
 */
#include "settings_lists.h"

#include "registry.h"

namespace {
constexpr DWORD kMaxEntriesRead = 10000;
std::string Numbered(const char* prefix, size_t i) { return prefix + std::to_string(i); }
}  // namespace

std::vector<std::string> ReadNumberedList(const CRegKey& key, const char* countName,
                                          const char* prefix) {
  std::vector<std::string> list;
  DWORD count = 0;
  if (!key.ReadDword(countName, count)) return list;
  for (DWORD i = 0; i < count && i < kMaxEntriesRead; ++i) {
    std::string entry;
    // A skipped entry leaves no gap: if value 1 of 0 to 2 is unreadable, value 2 comes back at
    // index 1.
    if (key.ReadString(Numbered(prefix, i).c_str(), entry, kSettingsStringBytes))
      list.push_back(entry);
  }
  return list;
}

void WriteNumberedList(const CRegKey& key, const char* countName, const char* prefix,
                       const std::vector<std::string>& list) {
  key.WriteDword(countName, static_cast<DWORD>(list.size()));
  for (size_t i = 0; i < list.size(); ++i) key.WriteString(Numbered(prefix, i).c_str(), list[i]);
}
