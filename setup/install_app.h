// The installer's application object: its start routine does all the work (start window,
// system, folders, script, wizard or unattended choices, installation) and ends the program.
#pragma once
#include <string>

#include "app.h"
#include "options.h"
#include "session.h"

// Exit status of setup.exe.
enum SetupExitCode { kExitOk = 0, kExitFileFailed = 1, kExitAborted = 2, kExitRestart = 3 };

class CInstallApp : public CWinApp {
 public:
  CInstallApp();
  BOOL InitInstance() override;
  int ExitInstance() override { return m_exitCode; }

  // The whole start sequence for a command line (without the program name); returns the
  // exit status.
  int RunSetup(const std::string& commandLine);

  CSetupSession m_session;

 private:
  bool ReadSetupScript();
  int RunUnattended(const UnattendedOptions& options);
  int ExitCodeOfRun(bool completed) const;
  int m_exitCode = kExitOk;
};
