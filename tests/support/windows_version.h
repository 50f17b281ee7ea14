// Test runs under an older Windows version: "--windows-version=win95" (or "nt40", "nt351")
// starts the test program again under a name of its own, with Wine's per-program setting
// "HKCU\Software\Wine\AppDefaults\<program>\Version" made for that name and for setup.exe and
// Uninstall.exe, which the tests start. The settings are restored when the run ends.
// Every test that starts those programs holds the ctest resource lock
// "PendingFileRenameOperations", and so do these runs: no other test meets the setting.
#pragma once
#include <string>

// The version the run was started for ("win95", "nt40", "nt351"); empty for Wine's default.
const std::string& RequestedWindowsVersion();
inline bool RunsAsWindows95() { return RequestedWindowsVersion() == "win95"; }

// Takes the option out of argv. In the first process it makes the settings, runs the renamed
// copy and gives its exit status in status; then the caller returns it. In the renamed copy
// (and without the option) it returns false, after checking that the system reports the
// version (status 1 and a message when not).
bool RunUnderRequestedWindowsVersion(int& argc, char** argv, int& status);
