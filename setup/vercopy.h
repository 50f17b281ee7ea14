// The version-aware copy of one distribution file: compares the installed copy's file
// version (or, without versions, its date) with the source's, removes the older copy and
// copies. Result: VIF_* flags of the version library, 0 when the file was installed.
#pragma once
#include <windows.h>

#include <string>

class CSetupSession;

constexpr DWORD kViffForceInstall = 0x1;   // VIFF_FORCEINSTALL
constexpr DWORD kViffDontDeleteOld = 0x2;  // VIFF_DONTDELETEOLD

// Compares the copy in existingDir (empty, or no backslash: none), installs into destDir.
DWORD MyVerInstallFile(CSetupSession& s, DWORD flags, const std::string& srcName,
                       const std::string& destName, const std::string& srcDir,
                       const std::string& destDir, const std::string& existingDir);
