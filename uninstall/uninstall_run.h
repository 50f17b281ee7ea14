// One run of the uninstaller: confirmation, removals, its log, the report to the user and,
// after success, the removal of the uninstall information, the program itself and, when the
// whole installation folder goes, the log (at the next start when files are still in use).
#pragma once
#include <string>

#include "uninst_cmdline.h"
#include "win_system.h"

// Exit status of the program: done; something refused or left; nothing done; done, but files
// in use are removed only at the next start of Windows (setup's 3 means the same).
enum UninstallStatus {
  kUninstallDone = 0,
  kUninstallLeft = 1,
  kUninstallAborted = 2,
  kUninstallRestart = 3
};

// The name of the uninstaller's own log, beside the uninstall information.
constexpr const char* kUninstallLogName = ".UnInst.Log";

// A message box, or under /S a line on standard error (attached to the parent's console
// when the program has none).
void Tell(bool silent, const std::string& text, UINT type);

int RunUninstall(const UninstallCommand& cmd, const UninstallRoots& roots);
