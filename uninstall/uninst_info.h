// The uninstall information file ".UnInst.inf" that the installer appends to: one entry per
// line, the product name first. Parsing is strict: a line that is not exactly one of the
// entry forms (with a full path where a path belongs) is kept aside as a bad line. Paths are
// read into their normal form, so that lines of earlier installers (doubled backslashes, a
// trailing one, "." or "..") mean the file they named.
#pragma once
#include <string>
#include <vector>

// Tmp: the copy of a file in use that replaces it at the next start of Windows.
// Made: a file the installation put outside its folder, and whether it created it or
// replaced one that was there: "made %d %016llx %016llx %s" (1 created, 0 replaced; the
// size and the last-write time as the installation left it, in hexadecimal; the full path),
// written just before the file's "file" line. Files without one are of earlier installers.
enum class UninstEntryKind { Dir, File, Inc, Tmp, Pmngr, Key, Made };

struct UninstEntry {
  UninstEntryKind kind = UninstEntryKind::Dir;
  int lineNumber = 0;     // 1-based line in the file
  std::string path;       // Dir, File, Inc, Tmp: full path, normal form; Key: key path (for a value: key\name)
  std::string recorded;   // Dir, File, Inc, Tmp: the path as the line wrote it
  int countShared = 0;    // File
  int systemShared = 0;   // File
  std::string root;       // Key: "HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_USERS"
  std::string group;      // Pmngr
  std::string item;       // Pmngr
  bool created = false;            // Made
  unsigned long long size = 0;     // Made
  unsigned long long writeTime = 0;  // Made: a FILETIME
};

// The "made" line of a file the installation put outside its folder.
std::string MadeLine(bool created, unsigned long long size, unsigned long long writeTime,
                     const std::string& path);

struct UninstBadLine {
  int lineNumber = 0;
  std::string text;
};

struct UninstInfo {
  std::string product;                // the first line
  std::vector<UninstEntry> entries;   // in file order
  std::vector<UninstBadLine> badLines;
};

// Parses the whole file's text; lines end with "\n" or "\r\n"; empty lines are ignored.
UninstInfo ParseUninstInfo(const std::string& text);
// One entry line (no line end); false when it is none of the entry forms.
bool ParseUninstLine(const std::string& line, UninstEntry& entry);
// Whether a line recording path reads back as that very path (a full path in normal form
// whose names Windows keeps as written). The installer records nothing else.
bool IsRecordablePath(const std::string& path);
