/*
 * Keeps the bar's settings in the registry under the current user. LoadOptions and SaveOptions
 * handle the options and the set of exceptions; LoadBarState and SaveBarState handle the docking
 * record, the two histories and the browse filter. Lists are stored as numbered values beside a
 * separate count, so a count and its values have to be kept in step.
 */
#include "bar_settings.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

#include "app.h"
#include "registry.h"
#include "settings_lists.h"
#include "tarnwdlg.h"
#include "text.h"

// Descriptions and patterns alternate, separated by a bar, and a double bar ends the list; a new
// entry needs both halves.
const char kDefaultBrowseFilter[] =
    "All Files (*.*)|*.*|"
    "Readme Files (READ*.*;*.TXT;*.DOC;*.DIZ;*.NFO;*.)|READ*.*;*.TXT;*.DOC;*.DIZ;*.NFO|"
    "Text Files (*.TXT;*.DOC)|*.TXT;*.DOC|"
    "Archive Files (*.ZIP;*.ARJ;*.LHA)|*.ZIP;*.ARJ;*.LHA|"
    "C/C++ Source Files (*.c;*.cpp;*.rc;*.def)|*.c;*.cpp;*.rc;*.def|"
    "Header Files (*.h;*.inl;*.inc)|*.h;*.inl;*.inc|"
    "VB Programs (*.BAS;*.FRM)|*.BAS;*.FRM||";

CBarSettings::CBarSettings() {
  if (m_strBrowseFilter.empty()) m_strBrowseFilter = kDefaultBrowseFilter;
}

namespace {
// A stored count that reads as negative counts none.
DWORD StoredCount(int count) { return static_cast<DWORD>(std::max(count, 0)); }
}  // namespace

void CBarSettings::LoadOptions() {
  CRegKey key;
  if (!key.OpenForRead(HKEY_CURRENT_USER, TheApp()->SettingsKey())) {
    m_exceptions.insert("TXT");
    m_nExceptionsCnt = 1;
    return;
  }
  key.ReadDword("DirMaxHistory", m_nDirMaxHistory);
  key.ReadDword("PathMaxHistory", m_nPathMaxHistory);
  int count = 0;
  // A missing count and a stored 0 mean different things, so -1 stands for the stored 0 until the
  // branches below. Missing gives the default "TXT", a stored 0 gives an empty set, and 3 reads up
  // to three values.
  if (key.ReadDword("ExceptionsCnt", count)) m_nExceptionsCnt = count == 0 ? -1 : count;
  else m_nExceptionsCnt = 0;
  key.ReadDword("SpacesPerTab", m_nSpacesPerTab);
  key.ReadDword("CheckAssoc", m_bCheckAssoc);
  key.ReadDword("AskAssoc", m_bAskAssoc);
  key.ReadDword("ExternViewer", m_bExternViewer);
  key.ReadDword("ChangeDirFromPath", m_bChangeDirFromPath);
  key.ReadDword("WordWrap", m_bWordWrap);
  key.ReadDword("ReadOnly", m_bReadOnly);
  key.ReadDword("SystemTray", m_bSystemTray);

  m_exceptions.clear();
  if (m_nExceptionsCnt == 0) {
    m_exceptions.insert("TXT");
    m_nExceptionsCnt = 1;
  } else if (m_nExceptionsCnt == -1) {
    m_nExceptionsCnt = 0;
  } else {
    ForEachNumberedValue(key, "Exception", StoredCount(m_nExceptionsCnt),
                         [&](size_t, const std::string& ext) { m_exceptions.insert(Trim(ext)); });
  }
  key.ReadString("ExternViewerName", m_strExternViewerName, kSettingsStringBytes);
}

void CBarSettings::SaveOptions() {
  CRegKey key;
  if (!key.CreateForWrite(HKEY_CURRENT_USER, TheApp()->SettingsKey())) return;
  key.WriteDword("DirMaxHistory", static_cast<DWORD>(m_nDirMaxHistory));
  key.WriteDword("PathMaxHistory", static_cast<DWORD>(m_nPathMaxHistory));
  key.WriteDword("SpacesPerTab", static_cast<DWORD>(m_nSpacesPerTab));
  key.WriteDword("CheckAssoc", static_cast<DWORD>(m_bCheckAssoc));
  key.WriteDword("AskAssoc", static_cast<DWORD>(m_bAskAssoc));
  key.WriteDword("ExternViewer", static_cast<DWORD>(m_bExternViewer));
  key.WriteDword("ChangeDirFromPath", static_cast<DWORD>(m_bChangeDirFromPath));
  key.WriteString("ExternViewerName", m_strExternViewerName);
  key.WriteDword("WordWrap", static_cast<DWORD>(m_bWordWrap));
  key.WriteDword("ReadOnly", static_cast<DWORD>(m_bReadOnly));
  key.WriteDword("SystemTray", static_cast<DWORD>(m_bSystemTray));

  // m_nExceptionsCnt still holds the count from the last load or save, not the size of the set,
  // which may have changed since. With five stored and three left, all five are deleted before
  // three are written, so no old values remain behind the new ones.
  DeleteNumberedValues(key, "Exception", StoredCount(m_nExceptionsCnt));
  m_nExceptionsCnt = 0;
  for (const std::string& ext : m_exceptions) {
    // The number advances only after a successful write, which keeps the stored names without
    // gaps. If the second of three writes fails, the third extension takes number 1 and the count
    // becomes 2.
    if (key.WriteString(NumberedValueName("Exception", m_nExceptionsCnt).c_str(), ext)) ++m_nExceptionsCnt;
  }
  key.WriteDword("ExceptionsCnt", static_cast<DWORD>(m_nExceptionsCnt));
}

// The bar's own state beside its options: the docking record, the histories and the browse
// filter (the exit stores them; the start reads them back).
void CTarnwDlg::LoadBarState(EdgeBarState& record) {
  // Values beyond a lowered maximum are deleted while the histories load.
  CRegKey key;
  const std::string& path = TheApp()->SettingsKey();
  // Deleting needs the right to set values. Where that is refused, the key is opened for reading
  // alone, so the state still loads.
  if (!key.OpenForRead(HKEY_CURRENT_USER, path, KEY_READ | KEY_SET_VALUE) &&
      !key.OpenForRead(HKEY_CURRENT_USER, path))
    return;
  // A stored record replaces only the leading bytes it covers (its size field and its
  // length both count); the rest stays the default.
  EdgeBarState stored = {};
  DWORD size = sizeof(stored);
  if (key.ReadBinary("State", &stored, size)) {
    // The smallest of the three sizes wins: a record that claims 24 bytes but was read with 20
    // replaces at most 20. The copy also overwrites record.size, which is why it is set again
    // afterwards.
    std::memcpy(&record, &stored, std::min<DWORD>({stored.size, size, sizeof(record)}));
    record.size = sizeof(EdgeBarState);
  }
  key.ReadDword("DirMaxHistory", m_nDirMaxHistory);
  key.ReadDword("PathMaxHistory", m_nPathMaxHistory);
  int dirCount = 0, pathCount = 0;
  key.ReadDword("DirsCntHistory", dirCount);
  key.ReadDword("PathCntHistory", pathCount);
  key.ReadString("BrowseFilter", m_strBrowseFilter, kMaxBrowseFilterBytes);
  // The maxima are copied into this table, so they must be read before it is built. The lists and
  // boxes are references and are filled in place.
  struct {
    const char* prefix;
    int count;
    int maxEntries;
    HistoryList& list;
    IHistoryBox& box;
  } histories[] = {{"Dir", dirCount, m_nDirMaxHistory, m_dirHistory, m_dirCombo},
                   {"Path", pathCount, m_nPathMaxHistory, m_pathHistory, m_pathCombo}};
  for (auto& h : histories) {
    ForEachNumberedValue(key, h.prefix, StoredCount(h.count), [&](size_t i, const std::string& value) {
      // With a maximum of 10 and 15 stored values, numbers 0 to 9 enter the history and 10 to 14
      // are deleted.
      if (static_cast<int>(i) < h.maxEntries)
        AppendToHistory(h.list, h.box, value);
      else
        key.DeleteValue(NumberedValueName(h.prefix, i).c_str());
    });
  }
}

void CTarnwDlg::SaveBarState() {
  CRegKey key;
  if (!key.CreateForWrite(HKEY_CURRENT_USER, TheApp()->SettingsKey())) return;
  EdgeBarState record = GetState();
  // LoadBarState copies no more bytes than this field states, so it has to be right before the
  // record is written.
  record.size = sizeof(EdgeBarState);
  key.WriteBinary("State", &record, sizeof(record));
  key.WriteDword("DirsCntHistory", static_cast<DWORD>(m_dirHistory.size()));
  key.WriteDword("PathCntHistory", static_cast<DWORD>(m_pathHistory.size()));
  key.WriteString("BrowseFilter", m_strBrowseFilter);
  WriteNumberedValues(key, "Dir", {m_dirHistory.begin(), m_dirHistory.end()}, StoredCount(m_nDirMaxHistory));
  WriteNumberedValues(key, "Path", {m_pathHistory.begin(), m_pathHistory.end()},
                      StoredCount(m_nPathMaxHistory));
}
