/*
 * Supplies the uninstaller tests with a registry area of their own, file checks, process launching
 * and the list of delayed file operations. TestRoots maps each registry root to a subkey of the
 * test settings key in HKEY_CURRENT_USER, and the helpers taking a root and a path work on
 * whichever key the caller passes. RunProcess captures output in a file inside a directory from
 * MakeTestDir and reads it back with ReadText. MakeSymbolicLink falls back on RunProcess when the
 * system call leaves no link.
 */
#include "win_fixture.h"

#include "pending_renames.h"

#include <shlobj.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "registry.h"
#include "test_env.h"
#include "text.h"

UninstallRoots TestRoots() {
  UninstallRoots r;
  const std::string& base = TestSettingsKey();
  r.classesRoot = {HKEY_CURRENT_USER, base + "\\HKCR"};
  r.currentUser = {HKEY_CURRENT_USER, base + "\\HKCU"};
  r.localMachine = {HKEY_CURRENT_USER, base + "\\HKLM"};
  r.users = {HKEY_CURRENT_USER, base + "\\HKU"};
  r.sharedDlls = {HKEY_CURRENT_USER, base + "\\SharedDLLs"};
  // The other four places are only named; this key is made at once, so it can be opened before a
  // test has stored anything there.
  CRegKey k;
  k.CreateForWrite(HKEY_CURRENT_USER, r.sharedDlls.prefix);
  return r;
}

HKEY TestRootKey(const std::string& rootName, std::string& prefix) {
  UninstallRoots r = TestRoots();
  // A name other than these three ends at the users place, so a misspelt root gives no error. The
  // caller must put prefix before its own path, since the returned handle alone is not the test's
  // area.
  const UninstallRoots::Place& p = rootName == "HKEY_LOCAL_MACHINE"  ? r.localMachine
                                   : rootName == "HKEY_CURRENT_USER" ? r.currentUser
                                   : rootName == "HKEY_CLASSES_ROOT" ? r.classesRoot
                                                                     : r.users;
  prefix = p.prefix;
  return p.key;
}

bool FileExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirExists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test a
  // missing path would pass as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool KeyExists(HKEY root, const std::string& path) {
  CRegKey k;
  return k.OpenForRead(root, path);
}

bool ValueExists(HKEY root, const std::string& key, const std::string& name) {
  CRegKey k;
  return k.OpenForRead(root, key) &&
         RegQueryValueExA(k.Handle(), name.c_str(), nullptr, nullptr, nullptr, nullptr) ==
             ERROR_SUCCESS;
}

void SetDword(HKEY root, const std::string& key, const std::string& name, DWORD value) {
  CRegKey k;
  k.CreateForWrite(root, key);
  k.WriteDword(name.c_str(), value);
}

bool ReadDwordValue(HKEY root, const std::string& key, const std::string& name, DWORD& value) {
  CRegKey k;
  return k.OpenForRead(root, key) && k.ReadDword(name.c_str(), value);
}

void SetString(HKEY root, const std::string& key, const std::string& name,
               const std::string& value) {
  CRegKey k;
  k.CreateForWrite(root, key);
  k.WriteString(name.c_str(), value);
}

// A file that cannot be opened gives an empty string, just as an empty file does. Binary mode
// keeps CR LF as two bytes.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {
std::string Unprefixed(const std::string& s) { return s.rfind("\\??\\", 0) == 0 ? s.substr(4) : s; }
}  // namespace

std::vector<std::string> PendingRemovals() {
  std::vector<std::string> removals;
  // An empty second string marks a deletion; a pair with a target is a rename and is left out.
  for (const auto& pair : ReadPendingRenames())
    if (pair.second.empty() && !pair.first.empty()) removals.push_back(Unprefixed(pair.first));
  return removals;
}

// Both sides are compared in upper case because Windows paths ignore case. dir must not be empty:
// an empty prefix matches every source.
void ForgetPendingBelow(const std::string& dir) {
  std::string up = ToUpper(dir);
  ForgetPendingRenames(
      [&](const std::string& source) { return ToUpper(Unprefixed(source)).rfind(up, 0) == 0; });
}

std::string UserProgramsFolder() {
  char path[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAMS, FALSE);
  return path;
}

std::string WindowsPath(const std::string& hostPath) {
  if (hostPath.empty() || hostPath[0] != '/') return hostPath;
  std::string p = "Z:" + hostPath;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

DWORD RunProcess(const std::string& commandLine, const std::string& currentDir,
                 std::string* errorText) {
  // CreateProcessA takes a writable command line, so it gets a copy.
  std::string line = commandLine;
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  std::string errPath;
  HANDLE err = INVALID_HANDLE_VALUE;
  if (errorText) {
    errPath = MakeTestDir() + "\\stderr.txt";
    // The TRUE makes the handle inheritable; the child receives it because CreateProcessA is told
    // to inherit handles when errorText is given.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
    err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdError = err;
    // Standard output goes to the same file, so errorText receives both streams.
    si.hStdOutput = err;
  }
  PROCESS_INFORMATION pi = {};
  BOOL started = CreateProcessA(nullptr, &line[0], nullptr, nullptr, errorText != nullptr, 0,
                                nullptr, currentDir.empty() ? nullptr : currentDir.c_str(), &si, &pi);
  if (err != INVALID_HANDLE_VALUE) CloseHandle(err);
  if (!started) return static_cast<DWORD>(-1);
  // After two minutes the wait ends without stopping the process, and the code returned is then
  // STILL_ACTIVE (259).
  WaitForSingleObject(pi.hProcess, 120000);
  DWORD code = static_cast<DWORD>(-1);
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  if (errorText) *errorText = ReadText(errPath);
  return code;
}

namespace {
// The host's path of a Windows path under Wine, or empty elsewhere.
std::string HostPath(const std::string& path) {
  using UnixName = char*(CDECL*)(const WCHAR*);
  auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  WCHAR wide[MAX_PATH] = {};
  if (!unixName || !MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH)) return "";
  char* name = unixName(wide);
  if (!name) return "";
  std::string host = name;
  // Wine allocates the name on the process heap, so it is released there, after the copy into
  // host.
  HeapFree(GetProcessHeap(), 0, name);
  return host;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
}  // namespace

bool MakeSymbolicLink(const std::string& link, const std::string& target) {
  using CreateLink = BOOLEAN(WINAPI*)(LPCSTR, LPCSTR, DWORD);
  auto create = reinterpret_cast<CreateLink>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "CreateSymbolicLinkA")));
  const DWORD kDirectory = 1, kUnprivileged = 2;
  // The target must exist before the link is made: a folder still missing would get a file link.
  DWORD flags = DirExists(target) ? kDirectory : 0;
  // Systems that do not know the unprivileged flag refuse it, hence the second try without it.
  if (create && (create(link.c_str(), target.c_str(), flags | kUnprivileged) ||
                 create(link.c_str(), target.c_str(), flags)) &&
      Exists(link))
    return true;
  // Wine's call answers yes and makes nothing: the host's ln makes the link.
  std::string hostLink = HostPath(link), hostTarget = HostPath(target);
  if (hostLink.empty() || hostTarget.empty()) return false;
  // The exit code is ignored; the link's appearance decides, polled for up to 100 x 50 ms, five
  // seconds.
  RunProcess("Z:\\bin\\ln -s \"" + hostTarget + "\" \"" + hostLink + "\"");
  // A host program's process ends for Wine before the program has done its work.
  for (int i = 0; i < 100 && !Exists(link); ++i) Sleep(50);
  return Exists(link);
}
