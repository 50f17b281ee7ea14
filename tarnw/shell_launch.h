// The shell's file associations and program start, behind one replaceable interface so
// that tests see what the launcher asks without starting programs.
#pragma once
#include <windows.h>

#include <string>

class IShellLauncher {
 public:
  virtual ~IShellLauncher() = default;
  // FindExecutable: the program registered for file (resolved in dir); > 32 when found.
  virtual INT_PTR FindProgram(const std::string& file, const std::string& dir,
                                 std::string& program) = 0;
  // ShellExecute with the default verb; > 32 when started.
  virtual INT_PTR Start(HWND owner, const std::string& file, const std::string& params,
                               const std::string& dir, int show) = 0;
};

IShellLauncher& ShellLauncher();
// Installs another implementation (null restores the system one); returns the previous.
IShellLauncher* SetShellLauncher(IShellLauncher* launcher);
