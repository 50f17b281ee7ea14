// Path rules of the uninstaller, on Windows paths as text: portable so they are tested natively.
#pragma once
#include <string>

// Same text without regard to case (the system's ANSI upper case).
bool EqualNoCase(const std::string& a, const std::string& b);
// "X:\..." or "\\server\share\...", with no "." or ".." component and no empty component:
// only such paths are acted on, so a recorded path cannot climb out of where it points.
bool IsSafeFullPath(const std::string& path);
// Path without its trailing backslashes ("C:\" stays "C:\").
std::string StripTrailingBackslash(const std::string& path);
// True when path lies in dir or below it (not dir itself).
bool IsInsideDir(const std::string& path, const std::string& dir);
// The part before the last backslash, empty when there is none.
std::string ParentPath(const std::string& path);
// The part behind the last backslash (all of it when there is none).
std::string LastComponent(const std::string& path);
// Number of backslash-separated components below the root.
int PathDepth(const std::string& path);
