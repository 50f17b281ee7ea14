// Uninstall.exe: undoes an installation from its uninstall information file.
#include <windows.h>

#include "app.h"
#include "self_removal.h"
#include "uninstall_run.h"

namespace {

class CUninstallApp : public CWinApp {
 public:
  BOOL InitInstance() override {
    std::vector<std::string> args = ArgumentsOf(GetCommandLineA());
    UninstallCommand cmd;
    std::string error;
    if (!ParseUninstallArgs(args, cmd, error)) {
      // cmd.silent cannot be relied on here: parsing stops at the first bad argument, so with /X
      // /S the /S was not reached. The arguments are searched again.
      bool silent = false;
      for (const std::string& a : args) silent = silent || a == "/S" || a == "/s";
      Tell(silent, error, MB_OK | MB_ICONSTOP);
      m_exitCode = kUninstallAborted;
    } else if (cmd.finish) {
      m_exitCode = FinishSelfRemoval(cmd.waitHandle, cmd.finishFile, cmd.finishDir);
    } else {
      m_exitCode = RunUninstall(cmd, UninstallRoots());
    }
    // FALSE skips the message loop; the result leaves through ExitInstance instead.
    return FALSE;
  }
  int ExitInstance() override { return m_exitCode; }

 private:
  int m_exitCode = kUninstallAborted;
};

CUninstallApp theApp;

}  // namespace
