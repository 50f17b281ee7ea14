/*
 * Keeps the Find fields as values of one registry key, with the same value names for reading and
 * writing. The lists are stored as numbered values, dates and sizes as text, and the switches as
 * DWORDs. Saving holds a lock shared by the whole process; loading takes none.
 */
#include "find_criteria_store.h"

#include "lock.h"
#include "registry.h"
#include "settings_lists.h"

namespace {

// Built on first use and shared by all callers; it does not hold off another process.
CLock& SaveLock() {
  static CLock lock;
  return lock;
}

void ReadDate(const CRegKey& key, const char* name, COleDateTime& date) {
  std::string text;
  if (key.ReadString(name, text, kSettingsStringBytes)) date.ParseDateTime(text);
}

void ReadSwitch(const CRegKey& key, const char* name, int& value) {
  DWORD stored = 0;
  // Any non-zero stored value becomes 1.
  if (key.ReadDword(name, stored)) value = stored ? 1 : 0;
}

}  // namespace

// The printed report compares the dates with these two values to tell whether a range was given,
// so both places must keep using the same ones.
COleDateTime NoLowerDate() { return COleDateTime(1899, 12, 31, 0, 0, 0); }
COleDateTime NoUpperDate() { return COleDateTime(9999, 12, 30, 0, 0, 0); }

bool LoadFindCriteria(HKEY root, const std::string& keyPath, FindCriteria& criteria) {
  CRegKey key;
  // Creating the key when it is absent lets a first run succeed with the defaults, though only
  // read access is asked for.
  if (!key.CreateForWrite(root, keyPath, KEY_READ)) return false;
  criteria.specHistory = ReadNumberedList(key, "FindSpecsCntHistory", "FindSpec");
  criteria.directories = ReadNumberedList(key, "FindDirsCnt", "FindDir");
  key.ReadString("FindMaxSize", criteria.maxSize, kSettingsStringBytes);
  key.ReadString("FindMinSize", criteria.minSize, kSettingsStringBytes);
  ReadDate(key, "FindStartDate", criteria.startDate);
  ReadDate(key, "FindEndDate", criteria.endDate);
  ReadSwitch(key, "FindSystemFiles", criteria.showSystem);
  ReadSwitch(key, "FindReadOnlyFiles", criteria.showReadOnly);
  ReadSwitch(key, "FindHiddenFiles", criteria.showHidden);
  return true;
}

bool SaveFindCriteria(HKEY root, const std::string& keyPath, const FindCriteria& criteria) {
  // Taken before the key is opened and held until return, on the failing path too.
  CLockGuard hold(SaveLock());
  CRegKey key;
  if (!key.CreateForWrite(root, keyPath)) return false;
  WriteNumberedList(key, "FindSpecsCntHistory", "FindSpec", criteria.specHistory);
  WriteNumberedList(key, "FindDirsCnt", "FindDir", criteria.directories);
  key.WriteString("FindMaxSize", criteria.maxSize);
  key.WriteString("FindMinSize", criteria.minSize);
  // ReadDate has to parse this text again at the next load.
  key.WriteString("FindStartDate", criteria.startDate.Format());
  key.WriteString("FindEndDate", criteria.endDate.Format());
  key.WriteDword("FindSystemFiles", criteria.showSystem ? 1 : 0);
  key.WriteDword("FindReadOnlyFiles", criteria.showReadOnly ? 1 : 0);
  key.WriteDword("FindHiddenFiles", criteria.showHidden ? 1 : 0);
  return true;
}
