// Writing a file so that a failed save leaves the old file as it was: the text goes to a
// temporary file in the target's folder, which replaces the target only when it is
// complete. Where no temporary file can be made there (none whose name fits, a folder that
// takes no new files), the save is refused and nothing is touched.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Writes the whole text into an open file; false (with the system's error set) on failure.
using FileWriter = std::function<bool(HANDLE file)>;

struct SaveResult {
  enum Stage { kSaved, kOpenFailed, kWriteFailed, kReplaceFailed } stage = kSaved;
  DWORD error = 0;       // the system's error number when not saved
  std::string keptTemp;  // set when the target is gone and the text is in this file only
  bool Saved() const { return stage == kSaved; }
};

enum class ReplaceMethod {
  kAuto,               // a replacing move where the system has one, else delete then rename
  kDeleteThenRename,   // as on Windows 95, which has no replacing move
};

// Saves through write into path. The target keeps its attributes and creation time.
SaveResult SaveFileSafely(const std::string& path, const FileWriter& write,
                          ReplaceMethod method = ReplaceMethod::kAuto);
