// The uninstaller's removals on a real Windows machine.
#pragma once
#include <windows.h>

#include <string>

#include "uninst_engine.h"

// Where the registry places the uninstaller touches really are. Tests point them into a key
// of their own, so that they never touch machine-wide state.
struct UninstallRoots {
  struct Place {
    HKEY key;
    std::string prefix;  // prepended to every path with a backslash, when not empty
  };
  Place classesRoot{HKEY_CLASSES_ROOT, ""};
  Place currentUser{HKEY_CURRENT_USER, ""};
  Place localMachine{HKEY_LOCAL_MACHINE, ""};
  Place users{HKEY_USERS, ""};
  Place sharedDlls{HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"};
  // The file operations Windows NT carries out at its next start.
  Place sessionManager{HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Control\\Session Manager"};
  std::string wininitFile = "wininit.ini";  // Windows 95's; a bare name lies in the Windows folder
};

// The Start menu's Programs folders and the folders of the system and the user that no
// installation owns, read from the machine (the registry through the roots), normal form.
void ReadMachineFolders(const UninstallRoots& roots, UninstallSettings& settings);

// A file's size and last-write time (a FILETIME) as a directory search shows them; the
// installer records them in "made" lines and the uninstaller compares. False when missing.
bool ReadFileStamp(const std::string& path, unsigned long long& size,
                   unsigned long long& writeTime);

// 1 Windows 95, 2 Windows NT 3.51, 3 Windows NT 4 or later, 0 anything else.
int UninstallPlatformKind();

class CWin32UninstallSystem : public IUninstallSystem {
 public:
  CWin32UninstallSystem(const UninstallRoots& roots, int platformKind)
      : m_roots(roots), m_platformKind(platformKind) {}

  FileRemoval RemoveFile(const std::string& within, const std::string& path,
                         unsigned long& error) override;
  DirRemoval RemoveDir(const std::string& within, const std::string& path,
                       unsigned long& error) override;
  bool ScheduleDirRemoval(const std::string& path) override;
  bool CancelReplacement(const std::string& target, std::vector<std::string>& sources) override;
  bool FileStamp(const std::string& path, unsigned long long& size,
                 unsigned long long& writeTime) override;
  bool ReadSharedCount(const std::string& path, unsigned long& count) override;
  bool WriteSharedCount(const std::string& path, unsigned long count) override;
  bool DeleteSharedCount(const std::string& path) override;
  bool KeyExists(const std::string& root, const std::string& path) override;
  bool ValueExists(const std::string& root, const std::string& key,
                   const std::string& name) override;
  bool ReadString(const std::string& root, const std::string& key, const std::string& name,
                  std::string& value) override;
  bool ListKey(const std::string& root, const std::string& path, std::vector<std::string>& values,
               std::vector<std::string>& subkeys) override;
  bool DeleteValue(const std::string& root, const std::string& key,
                   const std::string& name) override;
  bool DeleteKey(const std::string& root, const std::string& path) override;
  bool RemoveProgmanItem(const std::string& group, const std::string& item) override;
  // A file or an empty directory, removed at the next start (NT only).
  bool ScheduleRemoval(const std::string& path);

 private:
  // The real key and path of a root name and a path below it; false for an unknown root.
  bool Resolve(const std::string& root, const std::string& path, HKEY& key,
               std::string& full) const;
  bool OpenKey(const std::string& root, const std::string& path, REGSAM access, HKEY& key) const;
  bool CancelPendingOperations(const std::string& target, std::vector<std::string>& sources);
  bool CancelWininitRename(const std::string& target, std::vector<std::string>& sources);

  UninstallRoots m_roots;
  int m_platformKind;
};
