#include "grep_settings.h"

#include "registry.h"

namespace {

constexpr DWORD kMaxValueBytes = 2047;  // string values, terminating null included

std::string Numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

// Entries at or above the stored count are not read; absent ones are skipped.
std::vector<std::string> ReadList(const CRegKey& key, const char* countName, const char* prefix) {
  std::vector<std::string> list;
  DWORD count = 0;
  if (!key.ReadDword(countName, count)) return list;
  for (DWORD i = 0; i < count; ++i) {
    std::string entry;
    if (key.ReadString(Numbered(prefix, int(i)).c_str(), entry, kMaxValueBytes))
      list.push_back(entry);
  }
  return list;
}

void WriteList(const CRegKey& key, const char* countName, const char* prefix,
               const std::vector<std::string>& list) {
  key.WriteDword(countName, DWORD(list.size()));
  for (size_t i = 0; i < list.size(); ++i) key.WriteString(Numbered(prefix, int(i)).c_str(), list[i]);
}

struct Switch {
  const char* name;
  bool GrepCriteria::*member;
};

const Switch kSwitches[] = {
    {"GrepMatchWord", &GrepCriteria::matchWord},     {"GrepMatchLine", &GrepCriteria::matchLine},
    {"GrepOutputByte", &GrepCriteria::outputByte},   {"GrepCountMatches", &GrepCriteria::countMatches},
    {"GrepNamesOnly", &GrepCriteria::namesOnly},     {"GrepMatchCase", &GrepCriteria::matchCase},
    {"GrepNoMatchFile", &GrepCriteria::noMatchFile}, {"GrepNonMatching", &GrepCriteria::nonMatching},
    {"GrepNoErrors", &GrepCriteria::noErrors},       {"GrepRecurseDirs", &GrepCriteria::recurseDirs},
};

struct Text {
  const char* name;
  std::string GrepCriteria::*member;
};

const Text kTexts[] = {
    {"GrepPattern", &GrepCriteria::pattern},
    {"GrepAlgorithm", &GrepCriteria::algorithm},
    {"GrepContextBefore", &GrepCriteria::contextBefore},
    {"GrepContextAfter", &GrepCriteria::contextAfter},
};

}  // namespace

bool LoadGrepCriteria(HKEY root, const std::string& keyPath, GrepCriteria& criteria) {
  CRegKey key;
  if (!key.OpenForRead(root, keyPath)) return false;
  criteria.specHistory = ReadList(key, "GrepSpecsCntHistory", "GrepSpec");
  criteria.directories = ReadList(key, "GrepDirsCnt", "GrepDir");
  for (const Text& text : kTexts) key.ReadString(text.name, criteria.*text.member, kMaxValueBytes);
  for (const Switch& s : kSwitches) {
    DWORD value = 0;
    if (key.ReadDword(s.name, value)) criteria.*s.member = value != 0;
  }
  return true;
}

bool SaveGrepCriteria(HKEY root, const std::string& keyPath, const GrepCriteria& criteria) {
  CRegKey key;
  if (!key.CreateForWrite(root, keyPath)) return false;
  WriteList(key, "GrepSpecsCntHistory", "GrepSpec", criteria.specHistory);
  WriteList(key, "GrepDirsCnt", "GrepDir", criteria.directories);
  for (const Text& text : kTexts) key.WriteString(text.name, criteria.*text.member);
  for (const Switch& s : kSwitches) key.WriteDword(s.name, criteria.*s.member ? 1 : 0);
  return true;
}
