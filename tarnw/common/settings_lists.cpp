#include "settings_lists.h"

#include <algorithm>

#include "registry.h"

std::string NumberedValueName(const char* prefix, size_t number) {
  return prefix + std::to_string(number);
}

void ForEachNumberedValue(const CRegKey& key, const char* prefix, DWORD count,
                          const std::function<void(size_t number, const std::string& text)>& take) {
  for (DWORD i = 0; i < std::min(count, kMaxNumberedValuesRead); ++i) {
    std::string text;
    if (key.ReadString(NumberedValueName(prefix, i).c_str(), text, kSettingsStringBytes)) take(i, text);
  }
}

std::vector<std::string> ReadNumberedList(const CRegKey& key, const char* countName,
                                          const char* prefix) {
  std::vector<std::string> list;
  DWORD count = 0;
  if (!key.ReadDword(countName, count)) return list;
  ForEachNumberedValue(key, prefix, count, [&](size_t, const std::string& text) { list.push_back(text); });
  return list;
}

void WriteNumberedValues(const CRegKey& key, const char* prefix, const std::vector<std::string>& list,
                         size_t kept) {
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string name = NumberedValueName(prefix, i);
    if (i < kept)
      key.WriteString(name.c_str(), list[i]);
    else
      key.DeleteValue(name.c_str());
  }
}

void WriteNumberedList(const CRegKey& key, const char* countName, const char* prefix,
                       const std::vector<std::string>& list) {
  key.WriteDword(countName, static_cast<DWORD>(list.size()));
  WriteNumberedValues(key, prefix, list, list.size());
}

void DeleteNumberedValues(const CRegKey& key, const char* prefix, DWORD count) {
  for (DWORD i = 0; i < std::min(count, kMaxNumberedValuesRead); ++i)
    key.DeleteValue(NumberedValueName(prefix, i).c_str());
}
