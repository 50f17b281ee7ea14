// Every question the programs ask goes through one replaceable interface, so that tests
// can script the answers and record the texts instead of waiting on a real dialog.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <string>

class IPrompts {
 public:
  virtual ~IPrompts() = default;
  virtual int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                         UINT type) = 0;
  // A message box with a help context: F1 in it, and its Help button when type has
  // MB_HELP, open the help file at that context through the help seam (help.h).
  virtual int HelpMessageBox(HWND owner, const std::string& text, const std::string& caption,
                             UINT type, DWORD helpContext) = 0;
  virtual BOOL GetOpenFileName(OPENFILENAMEA& ofn) = 0;
  virtual BOOL GetSaveFileName(OPENFILENAMEA& ofn) = 0;
  virtual BOOL ChooseFont(CHOOSEFONTA& cf) = 0;
  // Returns the chosen folder's item list (free it with CoTaskMemFree) or null.
  virtual LPITEMIDLIST BrowseForFolder(BROWSEINFOA& bi) = 0;
  virtual BOOL PrintDlg(PRINTDLGA& pd) = 0;
};

// The real system dialogs. The file dialogs get the record size of Windows 95 and NT 4
// (OPENFILENAME_SIZE_VERSION_400A, whatever lStructSize says): those refuse the longer record
// that mingw's headers declare, and every later system takes the old one.
class CSystemPrompts : public IPrompts {
 public:
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override;
  int HelpMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type,
                     DWORD helpContext) override;
  BOOL GetOpenFileName(OPENFILENAMEA& ofn) override;
  BOOL GetSaveFileName(OPENFILENAMEA& ofn) override;
  BOOL ChooseFont(CHOOSEFONTA& cf) override;
  LPITEMIDLIST BrowseForFolder(BROWSEINFOA& bi) override;
  BOOL PrintDlg(PRINTDLGA& pd) override;
};

IPrompts& Prompts();
// Installs another implementation (null restores the system one); returns the previous.
IPrompts* SetPrompts(IPrompts* prompts);

// A message box with the application's title as caption; with a help context, F1 opens
// the help file there.
int AppMessageBox(const std::string& text, UINT type = MB_OK, HWND owner = nullptr,
                  DWORD helpContext = 0);
