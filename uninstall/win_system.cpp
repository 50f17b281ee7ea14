/*
 * Carries out on the real machine what the uninstall decisions ask for: files, directories,
 * registry, work pending for the next start and Program Manager items. Paths with a root name go
 * through Resolve, which turns the name into a place in m_roots, a key handle with a path prefix;
 * shared counts and pending operations open their own places directly. m_platformKind decides
 * whether a removal can be scheduled and which list of replacements is edited. ReadMachineFolders
 * serves an earlier step, gathering the folders by which an installation folder is judged.
 */
#include "win_system.h"

#include "links.h"
#include "progman_dde.h"
#include "registry.h"
#include "text.h"
#include "uninst_paths.h"
#include "winpath.h"

namespace {
// An empty side adds no backslash, so a place may be a root key itself, and a place may be named
// with no path below it.
std::string Joined(const std::string& prefix, const std::string& path) {
  if (prefix.empty()) return path;
  if (path.empty()) return prefix;
  return prefix + "\\" + path;
}
const char kPendingOperations[] = "PendingFileRenameOperations";

// "\??\C:\x" and "!\??\C:\x" (replace an existing file) as a plain path.
std::string PendingPath(const std::string& item) {
  std::string p = item;
  if (!p.empty() && p[0] == '!') p.erase(0, 1);
  if (p.compare(0, 4, "\\??\\") == 0) p.erase(0, 4);
  return NormalPath(p);
}

// A value that is missing, or too long once expanded, gives an empty string, which AddFolder
// passes over.
std::string ReadFolderValue(const UninstallRoots::Place& place, const std::string& key,
                            const char* name) {
  CRegKey k;
  std::string value;
  if (!k.OpenForRead(place.key, Joined(place.prefix, key)) || !k.ReadString(name, value, MAX_PATH))
    return std::string();
  if (value.find('%') != std::string::npos) {
    char expanded[MAX_PATH] = "";
    // Here n counts the terminating null, so n equal to the buffer size still fits. The directory
    // calls further down leave the null out on success and need n to be smaller.
    DWORD n = ExpandEnvironmentStringsA(value.c_str(), expanded, sizeof(expanded));
    value = n > 0 && n <= sizeof(expanded) ? expanded : "";
  }
  return value;
}

// Compares normal forms without regard to case, so a folder that stands in both "Shell Folders"
// and "User Shell Folders" is entered once.
void AddFolder(std::vector<std::string>& folders, const std::string& folder) {
  if (folder.empty()) return;
  std::string normal = NormalPath(folder);
  for (const std::string& f : folders)
    if (EqualNoCase(f, normal)) return;
  folders.push_back(normal);
}

}  // namespace

void ReadMachineFolders(const UninstallRoots& roots, UninstallSettings& settings) {
  const std::string explorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\";
  for (const char* folders : {"Shell Folders", "User Shell Folders"}) {
    AddFolder(settings.programsFolders,
              ReadFolderValue(roots.currentUser, explorer + folders, "Programs"));
    AddFolder(settings.programsFolders,
              ReadFolderValue(roots.localMachine, explorer + folders, "Common Programs"));
  }
  // This assignment replaces the whole list, so it must come after the loop that fills
  // programsFolders and before the first folder is added to systemFolders.
  settings.systemFolders = settings.programsFolders;
  // The documents and desktops are folders of the system too; each value is read once.
  struct Folder {
    const UninstallRoots::Place& root;
    const char* name;
    bool documents;
  };
  const Folder shellFolders[] = {
      {roots.currentUser, "Personal", true},          {roots.currentUser, "Desktop", true},
      {roots.currentUser, "Start Menu", false},       {roots.currentUser, "AppData", false},
      {roots.localMachine, "Common Documents", true}, {roots.localMachine, "Common Desktop", true},
      {roots.localMachine, "Common Start Menu", false}};
  for (const char* folders : {"Shell Folders", "User Shell Folders"}) {
    for (const Folder& f : shellFolders) {
      const std::string value = ReadFolderValue(f.root, explorer + folders, f.name);
      // Documents and desktops go into both lists: as system folders they cannot be an
      // installation folder, and as document folders they are also known apart from the rest.
      if (f.documents) AddFolder(settings.documentFolders, value);
      AddFolder(settings.systemFolders, value);
    }
  }
  char buf[MAX_PATH] = "";
  UINT n = GetWindowsDirectoryA(buf, sizeof(buf));
  // For a buffer too small the call returns the size needed, so this test drops a path that was
  // not delivered.
  if (n > 0 && n < sizeof(buf)) AddFolder(settings.systemFolders, buf);
  n = GetSystemDirectoryA(buf, sizeof(buf));
  if (n > 0 && n < sizeof(buf)) AddFolder(settings.systemFolders, buf);
  // Kept by itself as well as in systemFolders, because IsInstallationFolder excepts this one
  // folder from its refusal of system places.
  settings.programFilesDir = NormalPath(ReadFolderValue(
      roots.localMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir"));
  AddFolder(settings.systemFolders, settings.programFilesDir);
  for (const char* variable : {"USERPROFILE", "ALLUSERSPROFILE", "ProgramFiles"}) {
    DWORD len = GetEnvironmentVariableA(variable, buf, sizeof(buf));
    if (len > 0 && len < sizeof(buf)) AddFolder(settings.systemFolders, buf);
  }
}

// Reads the directory entry instead of opening the file, so a file that another program holds open
// can be stamped too. The outputs are written only on success.
bool ReadFileStamp(const std::string& path, unsigned long long& size,
                   unsigned long long& writeTime) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(path.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  // The cast comes before the shift, because shifting a 32-bit value by 32 is undefined. High part
  // 1 and low part 5 give 4294967301.
  size = (static_cast<unsigned long long>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
  writeTime = (static_cast<unsigned long long>(fd.ftLastWriteTime.dwHighDateTime) << 32) |
              fd.ftLastWriteTime.dwLowDateTime;
  return true;
}

// Gives 1 for the Windows 95 family, 2 for NT before version 4, 3 for NT from version 4 on, and 0
// when the system cannot be told.
int UninstallPlatformKind() {
  OSVERSIONINFOA vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
  if (!GetVersionExA(&vi)) return 0;
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return 1;
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) return vi.dwMajorVersion < 4 ? 2 : 3;
  return 0;
}

bool CWin32UninstallSystem::ScheduleRemoval(const std::string& path) {
  // Windows 95 has no delayed delete through MoveFileEx; only NT can schedule here.
  if (m_platformKind != 2 && m_platformKind != 3) return false;
  // Without a new name the call records a deletion for the next start. Windows works through these
  // in the order they were entered and removes a directory only if it is empty by then, so the
  // files in it must be scheduled first.
  return MoveFileExA(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT) != 0;
}

// error holds a code after Missing, Scheduled and Failed; Removed and Link leave it as it was.
FileRemoval CWin32UninstallSystem::RemoveFile(const std::string& within, const std::string& path,
                                              unsigned long& error) {
  if (PassesThroughLink(within, path)) return FileRemoval::Link;
  DWORD attrs = GetFileAttributesA(path.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) {
    error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRemoval::Missing
                                                                          : FileRemoval::Failed;
  }
  // DeleteFile fails on a directory with access denied, which the branch for files in use below
  // would take as a reason to schedule it.
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) {
    error = ERROR_ACCESS_DENIED;
    return FileRemoval::Failed;
  }
  // The installation made the file; a read-only attribute does not make it the user's.
  if (attrs & FILE_ATTRIBUTE_READONLY)
    SetFileAttributesA(path.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY);
  // DeleteFile refuses a read-only file, hence the cleared attribute.
  if (DeleteFileA(path.c_str())) return FileRemoval::Removed;
  error = GetLastError();
  // The file can vanish between the attribute query and the deletion, which is no failure.
  if (error == ERROR_FILE_NOT_FOUND) return FileRemoval::Missing;
  // A running program or a file held open: removed at the next start.
  if ((error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
       error == ERROR_LOCK_VIOLATION) &&
      ScheduleRemoval(path))
    return FileRemoval::Scheduled;
  // The file stays, so it gets its read-only attribute back.
  if (attrs & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attrs);
  return FileRemoval::Failed;
}

DirRemoval CWin32UninstallSystem::RemoveDir(const std::string& within, const std::string& path,
                                            unsigned long& error) {
  if (PassesThroughLink(within, path)) return DirRemoval::Link;
  // RemoveDirectory takes only an empty directory, so files inside cannot be lost; they show up as
  // NotEmpty, apart from a real failure.
  if (RemoveDirectoryA(path.c_str())) return DirRemoval::Removed;
  error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return DirRemoval::Missing;
  if (error == ERROR_DIR_NOT_EMPTY) return DirRemoval::NotEmpty;
  return DirRemoval::Failed;
}

bool CWin32UninstallSystem::ScheduleDirRemoval(const std::string& path) {
  return ScheduleRemoval(path);
}

bool CWin32UninstallSystem::CancelReplacement(const std::string& target,
                                              std::vector<std::string>& sources) {
  if (m_platformKind == 1) return CancelWininitRename(target, sources);
  if (m_platformKind == 2 || m_platformKind == 3) return CancelPendingOperations(target, sources);
  return true;
}

bool CWin32UninstallSystem::CancelPendingOperations(const std::string& target,
                                                    std::vector<std::string>& sources) {
  HKEY key;
  const UninstallRoots::Place& place = m_roots.sessionManager;
  // Asks for reading and writing at once, so a run that may not change the list fails here, before
  // anything is read.
  if (RegOpenKeyExA(place.key, place.prefix.c_str(), 0, KEY_QUERY_VALUE | KEY_SET_VALUE, &key) !=
      ERROR_SUCCESS)
    return false;
  DWORD type = 0, size = 0;
  if (RegQueryValueExA(key, kPendingOperations, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) {
    RegCloseKey(key);
    return true;  // nothing pending
  }
  std::string data(size, '\0');
  // size comes from the query above. If the list grew in between, this call fails, ok turns false
  // and nothing is written back.
  bool ok = size == 0 || RegQueryValueExA(key, kPendingOperations, nullptr, &type,
                                          reinterpret_cast<BYTE*>(&data[0]), &size) == ERROR_SUCCESS;
  if (ok) {
    data.resize(size);
    // Pairs of source and target; an empty target deletes the source.
    std::vector<std::string> items;
    // Empty strings are kept as items, because an empty target is half of a pair and dropping it
    // would shift the pairs behind it. The strings a, b, c, an empty one and the closing null give
    // five items.
    for (size_t pos = 0; pos < data.size();) {
      size_t nul = data.find('\0', pos);
      if (nul == std::string::npos) nul = data.size();
      items.push_back(data.substr(pos, nul - pos));
      pos = nul + 1;
    }
    std::string kept;
    bool changed = false;
    // The closing null comes out as an odd last item, which the condition leaves over: those five
    // items make the pairs a with b and c with the empty target.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
      if (!items[i + 1].empty() && EqualNoCase(PendingPath(items[i + 1]), target)) {
        sources.push_back(PendingPath(items[i]));
        changed = true;
        continue;
      }
      // Pairs with another target are copied back as they were, prefixes and order included, since
      // they may belong to other programs.
      kept += items[i] + '\0' + items[i + 1] + '\0';
    }
    if (changed) {
      // When no pair remains the value itself goes. Otherwise the closing null, left over by the
      // pairing above, has to be added again.
      if (kept.empty()) {
        ok = RegDeleteValueA(key, kPendingOperations) == ERROR_SUCCESS;
      } else {
        kept += '\0';
        ok = RegSetValueExA(key, kPendingOperations, 0, REG_MULTI_SZ,
                            reinterpret_cast<const BYTE*>(kept.data()),
                            static_cast<DWORD>(kept.size())) == ERROR_SUCCESS;
      }
    }
  }
  RegCloseKey(key);
  return ok;
}

bool CWin32UninstallSystem::CancelWininitRename(const std::string& target,
                                                std::vector<std::string>& sources) {
  const char* file = m_roots.wininitFile.c_str();
  char source[MAX_PATH] = "";
  // The section is keyed by target, so one source at most comes back; a length of 0 means nothing
  // is to be cancelled.
  if (GetPrivateProfileStringA("rename", target.c_str(), "", source, sizeof(source), file) == 0)
    return true;
  // A null string deletes the line. The source is reported only after that has worked.
  if (!WritePrivateProfileStringA("rename", target.c_str(), nullptr, file)) return false;
  sources.push_back(NormalPath(source));
  // A section left empty goes too, so that nothing of the installation stays in the file.
  char names[4] = "";
  // A null key name asks for the list of keys. Only whether it is empty matters, so four bytes are
  // enough even though they cut the list short.
  if (GetPrivateProfileStringA("rename", nullptr, "", names, sizeof(names), file) == 0)
    WritePrivateProfileStringA("rename", nullptr, nullptr, file);
  return true;
}

bool CWin32UninstallSystem::FileStamp(const std::string& path, unsigned long long& size,
                                      unsigned long long& writeTime) {
  return ReadFileStamp(path, size, writeTime);
}

// count is written only on success, so after false it still holds what the caller put there.
bool CWin32UninstallSystem::ReadSharedCount(const std::string& path, unsigned long& count) {
  CRegKey key;
  if (!key.OpenForRead(m_roots.sharedDlls.key, m_roots.sharedDlls.prefix)) return false;
  DWORD value = 0;
  if (!key.ReadDword(path.c_str(), value)) return false;
  count = value;
  return true;
}

// Opens the key without creating it, so a machine that lacks it gives false. The file's full path
// is the name of the value.
bool CWin32UninstallSystem::WriteSharedCount(const std::string& path, unsigned long count) {
  HKEY key;
  if (RegOpenKeyExA(m_roots.sharedDlls.key, m_roots.sharedDlls.prefix.c_str(), 0, KEY_SET_VALUE,
                    &key) != ERROR_SUCCESS)
    return false;
  DWORD value = count;
  bool ok = RegSetValueExA(key, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                           sizeof(value)) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// A count that does not exist gives false, just like a key that cannot be opened.
bool CWin32UninstallSystem::DeleteSharedCount(const std::string& path) {
  HKEY key;
  if (RegOpenKeyExA(m_roots.sharedDlls.key, m_roots.sharedDlls.prefix.c_str(), 0, KEY_SET_VALUE,
                    &key) != ERROR_SUCCESS)
    return false;
  bool ok = RegDeleteValueA(key, path.c_str()) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

// Knows the same four names as IsRootName in uninst_info.cpp, compared by case; another name
// leaves key and full unset. With the prefix "Test" the path "Software\X" becomes
// "Test\Software\X".
bool CWin32UninstallSystem::Resolve(const std::string& root, const std::string& path, HKEY& key,
                                    std::string& full) const {
  const UninstallRoots::Place* place = nullptr;
  if (root == "HKEY_CLASSES_ROOT") place = &m_roots.classesRoot;
  else if (root == "HKEY_CURRENT_USER") place = &m_roots.currentUser;
  else if (root == "HKEY_LOCAL_MACHINE") place = &m_roots.localMachine;
  else if (root == "HKEY_USERS") place = &m_roots.users;
  if (!place) return false;
  key = place->key;
  full = Joined(place->prefix, path);
  return true;
}

// After true the caller owns key and must close it; after false there is nothing to close.
bool CWin32UninstallSystem::OpenKey(const std::string& root, const std::string& path,
                                    REGSAM access, HKEY& key) const {
  HKEY base;
  std::string full;
  if (!Resolve(root, path, base, full)) return false;
  return RegOpenKeyExA(base, full.c_str(), 0, access, &key) == ERROR_SUCCESS;
}

bool CWin32UninstallSystem::KeyExists(const std::string& root, const std::string& path) {
  HKEY key;
  if (!OpenKey(root, path, KEY_READ, key)) return false;
  RegCloseKey(key);
  return true;
}

bool CWin32UninstallSystem::ValueExists(const std::string& root, const std::string& keyPath,
                                        const std::string& name) {
  HKEY key;
  if (!OpenKey(root, keyPath, KEY_QUERY_VALUE, key)) return false;
  // With null for type, data and size the query tests the name alone, so a value of whatever type
  // counts.
  bool found = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS;
  RegCloseKey(key);
  return found;
}

bool CWin32UninstallSystem::ReadString(const std::string& root, const std::string& keyPath,
                                       const std::string& name, std::string& value) {
  HKEY base;
  std::string full;
  CRegKey key;
  return Resolve(root, keyPath, base, full) && key.OpenForRead(base, full) &&
         key.ReadString(name.c_str(), value, 4096);
}

bool CWin32UninstallSystem::ListKey(const std::string& root, const std::string& path,
                                    std::vector<std::string>& values,
                                    std::vector<std::string>& subkeys) {
  HKEY key;
  if (!OpenKey(root, path, KEY_READ, key)) return false;
  // A value name has at most 16383 characters, so it fits together with its null.
  char name[16384];
  bool ok = true;
  for (DWORD i = 0;; ++i) {
    // len goes in as the buffer size and comes back as the length of the name. Unless it is set
    // again, a long name behind a short one would fail.
    DWORD len = sizeof(name);
    LONG rc = RegEnumValueA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) { ok = false; break; }
    values.emplace_back(name, len);
  }
  // Skipped when listing the values failed. After false the lists may hold the names read up to
  // the failure.
  for (DWORD i = 0; ok; ++i) {
    DWORD len = sizeof(name);
    LONG rc = RegEnumKeyExA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    if (rc != ERROR_SUCCESS) { ok = false; break; }
    subkeys.emplace_back(name, len);
  }
  RegCloseKey(key);
  return ok;
}

bool CWin32UninstallSystem::DeleteValue(const std::string& root, const std::string& keyPath,
                                        const std::string& name) {
  HKEY key;
  if (!OpenKey(root, keyPath, KEY_SET_VALUE, key)) return false;
  bool ok = RegDeleteValueA(key, name.c_str()) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool CWin32UninstallSystem::DeleteKey(const std::string& root, const std::string& path) {
  HKEY base;
  std::string full;
  // An unknown root ends the expression before anything is deleted.
  return Resolve(root, path, base, full) && RegDeleteKeyTree(base, full);
}

bool CWin32UninstallSystem::RemoveProgmanItem(const std::string& group, const std::string& item) {
  // The leading :: picks the free function; without it the method would call itself without end.
  return ::RemoveProgmanItem(group, item);
}
