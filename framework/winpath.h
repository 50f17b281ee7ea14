// Windows paths in one form, so that what the installer writes and what the uninstaller
// reads compare equal as text. Portable.
#pragma once
#include <string>

// Backslashes only; no doubled backslash (the leading "\\" of a network or "\\?\" path
// stays); "." and ".." resolved lexically; no trailing backslash except on a drive root
// ("C:\"). False when ".." climbs above the root: the result then stops at the root.
bool NormalisePath(const std::string& path, std::string& normal);
// The normal form, ".." above the root dropped as Windows drops it.
std::string NormalPath(const std::string& path);
