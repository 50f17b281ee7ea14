// The texts of the directory lists in the Find and Grep windows that need no system: the
// name an invalid-directory message shows, and a drive's display name turned into its root.
#pragma once
#include <string>

// The name "ERROR : %s is an invalid directory" shows for the trimmed text the user typed:
// a relative-looking name of two characters or more gets a leading "\" and the drive of
// currentDir ("NOSUCH" on C: becomes "C:\NOSUCH"); a name with a drive or with "\\" in it,
// and a one-character name, stand as typed.
std::string InvalidDirectoryName(const std::string& typed, const std::string& currentDir);

// A shell display name such as "Data (D:)" becomes that drive's root "D:\"; any other
// name comes back unchanged.
std::string DriveRootOfDisplayName(const std::string& name);

// A full path as the directory list keeps it: no trailing backslash except after a drive
// ("C:\"), upper case.
std::string DirectoryListEntry(const std::string& fullPath);
