// The uninstaller's command line: Uninstall.exe [/S] "path of .UnInst.inf" (/S before or
// after the path). The finishing copy that removes the uninstaller's own file is started
// with /FINISH=handle "uninstaller" "directory".
#pragma once
#include <string>
#include <vector>

struct UninstallCommand {
  bool silent = false;
  std::string infoPath;
  // The finishing step: wait for the process behind the handle, then remove the file and,
  // when empty, the directory.
  bool finish = false;
  unsigned long waitHandle = 0;
  std::string finishFile;
  std::string finishDir;
};

// Splits a command line as the C runtime does for simple cases: blanks separate arguments,
// double quotes group them and are dropped.
std::vector<std::string> SplitArguments(const std::string& line);
// Parses the arguments behind the program name; false with a message in error.
bool ParseUninstallArgs(const std::vector<std::string>& args, UninstallCommand& cmd,
                        std::string& error);
// The arguments of a command line that starts with the program's own name.
std::vector<std::string> ArgumentsOf(const std::string& commandLine);
