// The application object: one global instance per program, reached through TheApp().
#pragma once
#include <windows.h>

#include <string>

#include "thread.h"

// The string resource of the application's title, the caption of its message boxes.
constexpr UINT kAppTitleStringId = 57344;

class CWinApp : public CWinThread {
 public:
  explicit CWinApp(const char* settingsKey = "Software\\Tarnwick");
  ~CWinApp() override;

  HINSTANCE m_hInstance = nullptr;

  // The program's resources.
  std::string LoadString(UINT id) const;
  HICON LoadIcon(UINT id) const;
  HMENU LoadMenu(UINT id) const;
  HACCEL LoadAccelerators(UINT id) const;
  HBITMAP LoadBitmap(UINT id) const;
  std::string AppTitle() const { return LoadString(kAppTitleStringId); }

  // The help file: the program's path with the extension m_strHelpExtension.
  std::string HelpFilePath() const;
  std::string m_strHelpExtension = ".HLP";
  // Through the help seam (help.h).
  BOOL WinHelp(HWND owner, UINT command, ULONG_PTR data) const;

  // The settings key under HKEY_CURRENT_USER; tests give each process its own.
  const std::string& SettingsKey() const { return m_settingsKey; }
  void SetSettingsKey(const std::string& key) { m_settingsKey = key; }

  // Called by the program entry point: binds the object to the main thread.
  void AttachToMainThread(HINSTANCE instance);

 private:
  std::string m_settingsKey;
};

CWinApp* TheApp();
