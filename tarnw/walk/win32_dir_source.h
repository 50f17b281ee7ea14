// The walk's enumeration over the system: FindFirstFile by full path, directories identified
// by volume serial and file index where the system opens them (not on Windows 95).
#pragma once
#include "tree_walk.h"

class CWin32DirSource : public IDirSource {
 public:
  void List(const std::string& directory, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override;
  DirIdentity Identify(const std::string& directory) override;
  // The listing asks for "<directory>\*.*".
  int PathTooLong(const std::string& directory) override;
};

// The system's "name too long" error number when `path` is too long for the ANSI file
// functions (MAX_PATH characters or more), else 0.
int Win32PathTooLongError(const std::string& path);
