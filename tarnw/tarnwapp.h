// The bar program's application object: reads the program's version and runs the bar.
#pragma once
#include <string>

#include "app.h"

class CTarnwDlg;

class CTarnwApp : public CWinApp {
 public:
  CTarnwApp();
  BOOL InitInstance() override;
  // The Help command: the options sheet's topic while the sheet is up, otherwise nothing.
  void OnHelp();

  std::string m_strVersion;        // "%d.%d.%d.%d", or "0.0.0.0" without version information
  int m_nMeasureUnit = 0;          // index of the unit of the viewer's paragraph and tab dialogs
  CTarnwDlg* m_pBarDlg = nullptr;  // set by the bar dialog's constructor
  int m_bOptionsSheet = 0;         // 1 while the options sheet exists
};

CTarnwApp* TheTarnwApp();

// The file version of the given program file as "%d.%d.%d.%d"; "0.0.0.0" when it has none.
std::string ReadFileVersion(const std::string& fileName);
