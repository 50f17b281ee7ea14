// Symbolic links and junctions on the way to a file, as the real file system shows them at
// the moment of asking.
#pragma once
#include <string>

// True when path, or a folder between within and path, is a symbolic link or junction:
// the folder's reparse attribute says so, and where the system can tell where an open file
// really lies (Windows Vista and later, Wine) that place must be within and the names as
// written. Wine shows no reparse attribute on a link to a file; the second check finds it.
// A path that does not exist passes.
bool PassesThroughLink(const std::string& within, const std::string& path);
