// The command line of setup.exe: "/S" runs unattended with the options below. Portable.
#pragma once
#include <string>
#include <vector>

enum InstallType { kInstallTypical = 0, kInstallMinimum = 1, kInstallCustom = 2 };

struct UnattendedOptions {
  bool unattended = false;          // "/S"
  bool hasDir = false;              // "/D=dir"
  std::string dir;
  int installType = kInstallTypical;  // "/TYPE=typical|minimum|custom"
  bool hasModules = false;          // "/MODULES=n,n,..." (1 to 10, the wizard's box order)
  std::vector<int> modules;
  bool hasGroup = false;            // "/GROUP=name"
  std::string group;
};

extern const char kUsageText[];

// Splits a Windows command line (without the program name) into its arguments.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);
// Without "/S" every other option is ignored. False: error holds the usage message.
bool ParseCommandLine(const std::string& commandLine, UnattendedOptions& options,
                      std::string& error);
