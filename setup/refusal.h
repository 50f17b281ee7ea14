// What the installer refuses before it copies anything: an installation that its
// uninstaller would refuse, could not read back, or could not find again.
#pragma once
#include <string>

class CSetupSession;

// The message for a destination that the uninstaller would refuse as a whole (a drive root,
// a folder of the system or one that holds one), or empty.
std::string DestinationRefusal(const std::string& installDir);
// The message for anything the installation cannot undo, or empty. Needs InstallDir,
// ProgramFolderName and the selected modules.
std::string RefusalOf(const CSetupSession& s);
// Whether a path of the script climbs out of its folder: a ".." component (or one of dots
// alone, which Windows reads the same way).
bool LeavesItsFolder(const std::string& path);
