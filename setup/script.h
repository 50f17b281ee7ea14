// The setup script "Setup.inf": its modules and files, the field scanner that reads its
// structured lines, and the directory placeholders of its destinations. Portable.
#pragma once
#include <initializer_list>
#include <istream>
#include <string>
#include <vector>

// Which Windows the installer runs on.
enum PlatformKind { kPlatformUnknown = 0, kPlatformWin95 = 1, kPlatformNT351 = 2, kPlatformNT4 = 3 };

// The widths of the script's fixed fields: 260 bytes with the terminating null, lines of 779.
constexpr size_t kFieldChars = 259;
constexpr size_t kLineChars = 779;

struct SetupFile {
  std::string source;
  std::string destination;  // relative to the module's directory
  int shortcutKind = 0;     // 0 none, 1 the user's Programs folder, other the common one
  std::string shortcutName;
};

struct SetupModule {
  std::string name;
  std::string directory;
  int onNT351 = 0, onNT4 = 0, onWin95 = 0;
  int countShared = 0;
  int systemShared = 0;
  int inTypical = 0;
  int inMinimum = 0;
  int selected = 0;
  std::vector<SetupFile> files;  // reverse script order
};

struct SetupScript {
  int version = 0;
  std::string productName;
  std::string defaultProgramFolder;
  std::string defaultDirName;  // version 2 and later
  int allowedNT351 = 0, allowedNT4 = 0, allowedWin95 = 0;
  std::vector<SetupModule> modules;  // the modules of this system, reverse script order
  // One note per text that was cut to fit its field or line.
  std::vector<std::string> cutNotes;
};

// One output field of ScanFields: a number or a text of at most kFieldChars characters.
struct ScanField {
  ScanField(int& n) : number(&n) {}
  ScanField(std::string& t) : text(&t) {}
  int* number = nullptr;
  std::string* text = nullptr;
};

// Scans text by format (see the .cpp for the rules); returns how many text fields were
// cut to kFieldChars.
int ScanFields(const std::string& text, const char* format, std::initializer_list<ScanField> fields);

// Reads a whole script for the given system. On false, message holds the text to show.
bool ParseSetupScript(std::istream& in, int platformKind, SetupScript& script,
                      std::string& message);

// Replaces the placeholders "<Install Dir>", "<Windows Dir>" and "<Windows System Dir>".
std::string ExpandPlaceholders(const std::string& path, const std::string& installDir,
                               const std::string& windowsDir);

// The part behind the last backslash, or all of it.
std::string NamePart(const std::string& path);
