/*
 * Provides what the steps of setup share: messages, the log and uninstall files, platform
 * detection and registry reading. Message goes to a box, or in unattended runs to the log and
 * standard error. Log and Uninst do nothing while their file is not open, so callers need not
 * check. ReadSystemFolders depends on platformKind being set first, as it picks its registry
 * sources by it.
 */
#include "session.h"

#include <cstdarg>

#include "prompts.h"
#include "registry.h"
#include "system_functions.h"
#include "text.h"

void CSetupSession::WriteStdErr(const std::string& text) { WriteErrorLine("setup: " + text); }

void CSetupSession::Message(const std::string& text) {
  if (!unattended) {
    AppMessageBox(text, MB_OK);
    return;
  }
  // One line per line of the box, without the box's carriage returns.
  std::string plain;
  for (char c : text)
    if (c != '\r') plain += c;
  // Passed through %s because a percent sign in the text would otherwise act as a format.
  if (log) Log("Message: %s\n", plain.c_str());
  WriteStdErr(plain);
}

void CSetupSession::Log(const char* fmt, ...) {
  if (!log) return;
  va_list args;
  va_start(args, fmt);
  vfprintf(log, fmt, args);
  va_end(args);
  // Flushed at each call so that the text is out of the program's buffer even if the run ends
  // abruptly.
  fflush(log);
}

void CSetupSession::Uninst(const char* fmt, ...) {
  if (!uninst) return;
  va_list args;
  va_start(args, fmt);
  vfprintf(uninst, fmt, args);
  va_end(args);
  fflush(uninst);
}

int DetectPlatformKind() {
  OSVERSIONINFOA vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
  if (!GetVersionExA(&vi)) return kPlatformUnknown;
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return kPlatformWin95;
  // Any major version from 4 up counts as NT 4, so 5 gives kPlatformNT4 as well.
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT)
    return vi.dwMajorVersion < 4 ? kPlatformNT351 : kPlatformNT4;
  return kPlatformUnknown;
}

bool GetRegistryString(HKEY root, const std::string& keyPath, std::string& value) {
  size_t slash = keyPath.rfind('\\');
  std::string key = slash == std::string::npos ? std::string() : keyPath.substr(0, slash);
  std::string name = slash == std::string::npos ? keyPath : keyPath.substr(slash + 1);
  HKEY h = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  char buf[MAX_PATH] = {};
  DWORD type = 0, size = sizeof(buf) - 1;  // one byte kept for a value stored without its null
  // A value that does not fit the 259 bytes makes the query fail and the function return false, so
  // no shortened path gets through.
  LONG rc = RegQueryValueExA(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  if (type == REG_EXPAND_SZ) {
    char expanded[MAX_PATH] = {};
    DWORD n = ExpandEnvironmentStringsA(buf, expanded, sizeof(expanded));
    // The returned count includes the null; above the buffer size it means the expansion did not
    // fit.
    if (n == 0 || n > sizeof(expanded)) return false;
    value = expanded;
  } else {
    value = buf;
  }
  return true;
}

namespace {
const char kCurrentVersion[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
// The last part, Programs, is the name of the value, as GetRegistryString splits at the last
// backslash.
const char kUserShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders\\Programs";
const char kShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\Programs";
const char kCommonShellFolders[] =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders\\Common Programs";

// A folder that cannot be read is reported and left empty, and setup goes on.
void ReadFolder(CSetupSession& s, HKEY root, const std::string& keyPath, std::string& folder,
                const char* what) {
  folder.clear();
  if (!GetRegistryString(root, keyPath, folder)) {
    folder.clear();
    s.Message(Format("Failed to get registery value for %s", what));
  }
}
}  // namespace

void ReadSystemFolders(CSetupSession& s) {
  SystemFolders& f = s.folders;
  char buf[MAX_PATH] = {};
  UINT n = GetWindowsDirectoryA(buf, sizeof(buf));
  // On success the length leaves out the null, so a value of the buffer size or more means the
  // path did not fit.
  f.WindowsDir = n < sizeof(buf) ? buf : "";
  n = GetSystemDirectoryA(buf, sizeof(buf));
  f.SystemDir = n < sizeof(buf) ? buf : "";
  f.UserProgramsFolder.clear();
  f.CommonProgramsFolder.clear();
  const std::string programFiles = std::string(kCurrentVersion) + "\\ProgramFilesDir";
  switch (s.platformKind) {
    case kPlatformWin95:
      ReadFolder(s, HKEY_LOCAL_MACHINE, programFiles, f.ProgramFilesDir, "ProgramDir");
      ReadFolder(s, HKEY_CURRENT_USER, kShellFolders, f.UserProgramsFolder,
                 "UserProgramFolderDir");
      // Windows 95 has one Start menu: both folders are the user's.
      ReadFolder(s, HKEY_CURRENT_USER, kShellFolders, f.CommonProgramsFolder,
                 "ProgramFolderDir");
      break;
    case kPlatformNT4:
      ReadFolder(s, HKEY_LOCAL_MACHINE, programFiles, f.ProgramFilesDir, "ProgramDir");
      ReadFolder(s, HKEY_LOCAL_MACHINE, kCommonShellFolders, f.CommonProgramsFolder,
                 "ProgramFolderDir");
      ReadFolder(s, HKEY_CURRENT_USER, kUserShellFolders, f.UserProgramsFolder,
                 "UserProgramFolderDir");
      break;
    case kPlatformNT351:
      // Here the Windows drive stands in for the program directory: C:\WINNT gives C:.
      f.ProgramFilesDir = f.WindowsDir.empty() ? "" : Format("%c:", f.WindowsDir[0]);
      break;
    default:
      break;
  }
}

// Spells the root for the key lines of the uninstall information.
const char* RootName(HKEY root) {
  if (root == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  return "HKEY_USERS";
}
