/*
 * Keeps the Grep criteria in a registry key and reads them back. Two tables of member pointers tie
 * each value name to its field, and loading and saving walk the same tables, so both directions
 * stay in step. The specification history and the directories go through the numbered-list helpers
 * instead, as a count and one value per entry.
 */
#include "grep_settings.h"

#include "registry.h"
#include "settings_lists.h"

namespace {

struct Switch {
  const char* name;
  bool GrepCriteria::*member;
};

// A new switch needs only its row here to be both loaded and saved. Changing a name cuts the field
// off from values already stored.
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
  // Both lists are assigned whole: entries already in criteria are replaced, not merged.
  criteria.specHistory = ReadNumberedList(key, "GrepSpecsCntHistory", "GrepSpec");
  criteria.directories = ReadNumberedList(key, "GrepDirsCnt", "GrepDir");
  for (const Text& text : kTexts) key.ReadString(text.name, criteria.*text.member, kSettingsStringBytes);
  for (const Switch& s : kSwitches) {
    DWORD value = 0;
    // Without a stored value the caller's default stays. A stored 2 loads as true and is written
    // back as 1.
    if (key.ReadDword(s.name, value)) criteria.*s.member = value != 0;
  }
  return true;
}

bool SaveGrepCriteria(HKEY root, const std::string& keyPath, const GrepCriteria& criteria) {
  CRegKey key;
  if (!key.CreateForWrite(root, keyPath)) return false;
  WriteNumberedList(key, "GrepSpecsCntHistory", "GrepSpec", criteria.specHistory);
  WriteNumberedList(key, "GrepDirsCnt", "GrepDir", criteria.directories);
  for (const Text& text : kTexts) key.WriteString(text.name, criteria.*text.member);
  for (const Switch& s : kSwitches) key.WriteDword(s.name, criteria.*s.member ? 1 : 0);
  return true;
}
