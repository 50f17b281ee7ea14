// The settings of the bar, the launcher and the options, with their defaults, and their
// load and store in the settings key (bar_settings.cpp, which holds the bar's docking record
// and histories in the key too).
#pragma once
#include <set>
#include <string>

// The default filter of the Browse dialog.
extern const char kDefaultBrowseFilter[];

// Read limit of the browse filter, terminating null included; the other strings are read
// through kSettingsStringBytes.
constexpr unsigned kMaxBrowseFilterBytes = 4096;

class CBarSettings {
 public:
  CBarSettings();

  // Reads the option values; a value that does not read keeps its setting.
  void LoadOptions();
  // Writes the option values and the exception set.
  void SaveOptions();

  int m_nDirMaxHistory = 50;
  int m_nPathMaxHistory = 50;
  int m_nSpacesPerTab = 2;
  int m_bCheckAssoc = 1;
  int m_bAskAssoc = 1;
  int m_bExternViewer = 0;
  std::string m_strExternViewerName = "NOTEPAD.EXE";
  int m_bChangeDirFromPath = 0;
  int m_bReadOnly = 1;
  int m_bWordWrap = 0;
  int m_bSystemTray = 1;
  // Extensions (upper case, no dot) for which the association check is skipped.
  std::set<std::string> m_exceptions = {"TXT"};
  // "Exception%d" values known to be in the key; -1 while "ExceptionsCnt" reads as 0.
  int m_nExceptionsCnt = 0;
  std::string m_strBrowseFilter;
  // The viewer font: held while the program runs, never stored.
  std::string m_strFontName = "Courier";
  int m_nFontSize = 8;
};
