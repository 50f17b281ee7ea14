// Path rules of the uninstaller, on Windows paths as text: portable so they are tested natively.
#pragma once
#include <string>

#include "text.h"

// A full path in normal form ("X:\...", "\\?\X:\..." or "\\server\share\...") whose every
// component names itself: no "." or "..", no empty one, none that Windows would change by
// dropping trailing dots or blanks, no stream or wildcard characters. Only such paths are
// acted on, so a recorded path means exactly the file it names.
bool IsSafeFullPath(const std::string& path);
// A drive root or the root of a network share.
bool IsRootPath(const std::string& path);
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
