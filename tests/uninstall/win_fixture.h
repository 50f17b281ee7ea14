// Helpers of the uninstaller's Windows tests: installations written by hand into a test
// directory, registry places of the test's own, and the delayed-removal list of the machine.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "win_system.h"

// Roots that lead into this process's own settings key instead of the machine's.
UninstallRoots TestRoots();
// The real key of a root name under TestRoots.
HKEY TestRootKey(const std::string& rootName, std::string& prefix);

bool FileExists(const std::string& path);
bool DirExists(const std::string& path);
bool KeyExists(HKEY root, const std::string& path);
bool ValueExists(HKEY root, const std::string& key, const std::string& name);
void SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value);
bool ReadDwordValue(HKEY root, const std::string& key, const std::string& name, DWORD& value);
void SetString(HKEY root, const std::string& key, const std::string& name, const std::string& value);
std::string ReadText(const std::string& path);

// The sources of the delayed removals now recorded for the next start (without "\??\").
std::vector<std::string> PendingRemovals();
// Forgets every delayed operation whose source lies below dir.
void ForgetPendingBelow(const std::string& dir);

// The user's Programs folder of the Start menu, as the installer reads it.
std::string UserProgramsFolder();

// A Windows path for a path of the build machine (Wine shows "/" as drive Z:).
std::string WindowsPath(const std::string& hostPath);
// Makes link a symbolic link to target (a file or a folder): through the system where it can,
// else, under Wine, as a link of the host's file system. False when neither works.
bool MakeSymbolicLink(const std::string& link, const std::string& target);

// Runs a program with the command line and waits for it; returns its exit code, and what it
// wrote to standard error when errorText is given.
DWORD RunProcess(const std::string& commandLine, const std::string& currentDir = std::string(),
                 std::string* errorText = nullptr);
