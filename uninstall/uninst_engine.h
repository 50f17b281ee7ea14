// Undoing what an uninstall information file records, newest entries first. The file is
// not trusted: every line passes the scope rules, which keep the uninstaller from removing
// anything this installation did not make. It removes only files inside the installation
// folder (the one that holds the information), shortcuts inside the Start menu's Programs
// folders, shared files elsewhere whose use count it lowers to 0, emptied directories inside
// those folders, and keys and values below the product's own uninstall key. The system is
// reached through IUninstallSystem, so the decisions are portable.
#pragma once
#include <string>
#include <vector>

#include "uninst_info.h"

// Link: refused, the path is a symbolic link or junction or lies behind one.
enum class FileRemoval { Removed, Missing, Scheduled, Failed, Link };
enum class DirRemoval { Removed, Missing, NotEmpty, Failed, Link };

class IUninstallSystem {
 public:
  virtual ~IUninstallSystem() = default;
  // Deletes a file that lies in the folder within; a file in use is scheduled for removal at
  // the next start (Scheduled). Refused (Link) when the file, or a folder between within and
  // it, is a link: what a link points to is not the installation's, and the link itself
  // cannot be told from its target everywhere (Wine deletes the target).
  virtual FileRemoval RemoveFile(const std::string& within, const std::string& path,
                                 unsigned long& error) = 0;
  // Removes an empty directory that lies in the folder within, with the same refusal.
  virtual DirRemoval RemoveDir(const std::string& within, const std::string& path,
                               unsigned long& error) = 0;
  // Schedules an empty directory for removal at the next start.
  virtual bool ScheduleDirRemoval(const std::string& path) = 0;
  // Cancels every replacement of target scheduled for the next start (NT: its entries in the
  // pending file operations; Windows 95: its line in "wininit.ini" section "rename"); sources
  // gets the files that would have replaced it. False when the list could not be changed.
  virtual bool CancelReplacement(const std::string& target, std::vector<std::string>& sources) = 0;

  // A file's size and last-write time (a FILETIME); false when it cannot be read.
  virtual bool FileStamp(const std::string& path, unsigned long long& size,
                         unsigned long long& writeTime) = 0;

  // Use counts of shared files, by full path.
  virtual bool ReadSharedCount(const std::string& path, unsigned long& count) = 0;
  virtual bool WriteSharedCount(const std::string& path, unsigned long count) = 0;
  virtual bool DeleteSharedCount(const std::string& path) = 0;

  // The registry, by the root names of the uninstall information.
  virtual bool KeyExists(const std::string& root, const std::string& path) = 0;
  virtual bool ValueExists(const std::string& root, const std::string& key,
                           const std::string& name) = 0;
  virtual bool ReadString(const std::string& root, const std::string& key,
                          const std::string& name, std::string& value) = 0;
  virtual bool ListKey(const std::string& root, const std::string& path,
                       std::vector<std::string>& values, std::vector<std::string>& subkeys) = 0;
  virtual bool DeleteValue(const std::string& root, const std::string& key,
                           const std::string& name) = 0;
  // Deletes the key with everything below it.
  virtual bool DeleteKey(const std::string& root, const std::string& path) = 0;

  // Removes a Program Manager item, and its group when nothing else is left in it.
  virtual bool RemoveProgmanItem(const std::string& group, const std::string& item) = 0;
};

struct UninstallSettings {
  std::string infoDir;   // the installation folder, where the information lies (normal form)
  std::string infoPath;  // the information file itself
  std::string selfPath;  // the running uninstaller: it cannot remove its own file
  std::vector<std::string> programsFolders;  // the Start menu's Programs folders
  // Folders of the system and the user (Windows, system, program files, profile, Programs):
  // neither they nor a folder holding them is ever an installation's.
  std::vector<std::string> systemFolders;
  // Program files itself, where a script without a directory name installs by default.
  std::string programFilesDir;
  // The user's documents and desktops: no installation makes files there, whatever its
  // information says.
  std::vector<std::string> documentFolders;
};

// A drive or share root, one of the system folders, or a folder that holds one.
bool IsSystemPlace(const std::string& dir, const std::vector<std::string>& systemFolders);
// Whether dir may be an installation folder, all of whose contents the uninstaller takes as
// the installation's: not a system place, program files itself excepted (the default
// destination of scripts without a directory name). The installer asks the same before it
// installs, so that it never makes an installation this uninstaller refuses.
bool IsInstallationFolder(const std::string& dir, const UninstallSettings& settings);
// The product's own key below HKEY_LOCAL_MACHINE; empty when the name cannot be one.
std::string ProductUninstallKey(const std::string& product);
// The uninstall key of the product a key path lies in, or empty when it lies in none.
std::string UninstallKeyAbove(const std::string& keyPath);

struct UninstallReport {
  std::vector<std::string> log;       // every step, in order
  std::vector<std::string> problems;  // what was left, refused or could not be read
  std::vector<std::string> scheduled; // files and folders removed only at the next start
  // Files the installation put outside its folder that stay: replaced ones, changed ones and
  // those it did not record making. The rest of the removal goes on.
  std::vector<std::string> kept;
  bool rebootNeeded = false;          // something is removed only at the next start
  bool selfRecorded = false;          // the running uninstaller is one of the installed files
  bool infoDirRecorded = false;       // the directory of the information is a recorded one
  bool Success() const { return problems.empty(); }
};

UninstallReport UndoInstallation(const UninstInfo& info, const UninstallSettings& settings,
                                 IUninstallSystem& system);
