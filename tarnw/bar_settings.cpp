/*
 * Loads and saves the options in the key that TheApp()->SettingsKey() names under
 * HKEY_CURRENT_USER. The plain values are copied one by one, while the exception set is stored as
 * numbered values plus a count. m_nExceptionsCnt links the two directions: loading leaves in it
 * how many numbered values to expect in the key, and saving deletes that many before it writes the
 * set again.
 */
#include "bar_settings.h"

#include <windows.h>

#include <algorithm>

#include "app.h"
#include "registry.h"
#include "text.h"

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

// Builds names such as "Exception3". The 32 bytes must hold the prefix, up to 11 characters of
// number and the null, so a prefix may have at most 20 characters.
static std::string Numbered(const char* prefix, int i) {
  char name[32];
  wsprintfA(name, "%s%d", prefix, i);
  return name;
}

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
  // A stored 0 becomes -1 to tell an emptied list from a missing count: below, -1 leaves the set
  // empty, while 0 puts "TXT" back.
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
    // A number that does not read is skipped and the set merges duplicates, so the set can end up
    // smaller than the count.
    for (int i = 0; i < std::min(m_nExceptionsCnt, kMaxHistoryValuesRead); ++i) {
      std::string ext;
      if (key.ReadString(Numbered("Exception", i).c_str(), ext, kMaxHistoryValueBytes))
        m_exceptions.insert(Trim(ext));
    }
  }
  key.ReadString("ExternViewerName", m_strExternViewerName, kMaxHistoryValueBytes);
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

  // Old values go first: with five stored and three left in the set, Exception3 and Exception4
  // would otherwise stay in the key.
  for (int i = 0; i < std::min(m_nExceptionsCnt, kMaxHistoryValuesRead); ++i)
    key.DeleteValue(Numbered("Exception", i).c_str());
  m_nExceptionsCnt = 0;
  for (const std::string& ext : m_exceptions) {
    // The number advances only after a successful write, so a failed one leaves no gap in the
    // numbering.
    if (key.WriteString(Numbered("Exception", m_nExceptionsCnt).c_str(), ext)) ++m_nExceptionsCnt;
  }
  key.WriteDword("ExceptionsCnt", static_cast<DWORD>(m_nExceptionsCnt));
}
