/*
 * Gives a test its own places to install into and reads back what the installer left there.
 * RedirectSession points a session's folders, registry keys and wininit.ini at the test's
 * directory and settings key before installer code runs. OpenLog and CloseLog share one remembered
 * path, so one session's log can be read back at a time. CHelperProcess starts a fixture program
 * and learns from a marker file that it is up. The readers report a missing file, link or registry
 * value as an empty string or false rather than failing the test.
 */
#include "setup_test_util.h"

#include "pending_renames.h"

#include <objbase.h>
#include <shlobj.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "test_env.h"

// The name is appended to the directory of the running program, so the current directory, which
// some tests change, does not matter. A relative name such as "..\\x.exe" works too.
std::string FixturePath(const std::string& name) {
  char buf[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buf, sizeof(buf));
  std::string self = buf;
  return self.substr(0, self.rfind('\\') + 1) + name;
}

// The stream is in text mode, so CR LF reaches the caller as "\n", as the expected strings are
// written.
std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Also true for a directory, which lets tests check that a folder was not made.
bool FileExists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void SetWriteYear(const std::string& path, int year) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = 1;
  st.wDay = 1;
  FILETIME ft;
  SystemTimeToFileTime(&st, &ft);
  // Attribute access is enough to set the time, and the file must already exist. The two nulls
  // passed to SetFileTime leave the creation and access times alone.
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

// Makes the last level of dir if needed and overwrites an earlier copy, so a test can call it
// repeatedly for the same target.
std::string CopyFixture(const std::string& name, const std::string& dir, const std::string& as) {
  CreateDirectoryA(dir.c_str(), nullptr);
  std::string to = dir + "\\" + as;
  CopyFileA(FixturePath(name).c_str(), to.c_str(), FALSE);
  return to;
}

// The directory dir must exist, since CreateDirectoryA makes one level at a time.
void RedirectSession(CSetupSession& s, const std::string& dir, int platformKind) {
  s.platformKind = platformKind;
  s.folders.WindowsDir = dir + "\\windows";
  s.folders.SystemDir = dir + "\\windows\\system32";
  s.folders.ProgramFilesDir = dir + "\\progfiles";
  s.folders.UserProgramsFolder = dir + "\\user programs";
  s.folders.CommonProgramsFolder =
      platformKind == kPlatformWin95 ? s.folders.UserProgramsFolder : dir + "\\common programs";
  // The Windows directory comes before system32, which lies inside it. On Windows 95 the last two
  // names are equal and the second creation simply finds the folder there.
  for (const std::string* d : {&s.folders.WindowsDir, &s.folders.SystemDir,
                               &s.folders.ProgramFilesDir, &s.folders.UserProgramsFolder,
                               &s.folders.CommonProgramsFolder})
    CreateDirectoryA(d->c_str(), nullptr);
  // With the current user's root, what would be machine-wide registration lands under the test's
  // own key.
  s.places.machineRoot = HKEY_CURRENT_USER;
  s.places.sharedDllsKey = TestSettingsKey() + "\\SharedDLLs";
  s.places.uninstallKey = TestSettingsKey() + "\\Uninstall";
  s.places.wininitFile = dir + "\\wininit.ini";
  HKEY h;
  RegCreateKeyExA(HKEY_CURRENT_USER, s.places.sharedDllsKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &h, nullptr);
  RegCloseKey(h);
  RegCreateKeyExA(HKEY_CURRENT_USER, s.places.uninstallKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                  nullptr, &h, nullptr);
  RegCloseKey(h);
}

namespace {
// Kept here because the session holds just the open stream, not its path.
std::string g_logPath;
}

void OpenLog(CSetupSession& s, const std::string& dir) {
  g_logPath = dir + "\\test.log";
  s.log = fopen(g_logPath.c_str(), "w");
}

std::string CloseLog(CSetupSession& s) {
  // The null check allows a second call, which reads the same file again. Closing first flushes
  // the buffered text to disk.
  if (s.log) fclose(s.log);
  s.log = nullptr;
  return ReadTextFile(g_logPath);
}

CHelperProcess::CHelperProcess(const std::string& mode, const std::string& path) {
  std::string program = mode == "run" ? path : FixturePath("setup_fixture_v1_0_0_0.exe");
  std::string cmd = "\"" + program + "\" " + mode + " \"" + path + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  // The command line is passed as a writable buffer. If the start fails, the process handle stays
  // null and the destructor has nothing to end.
  if (!CreateProcessA(program.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &m_pi))
    return;
  // Wait until the helper has the file (or ended without it).
  const std::string marker = path + ".held";
  // Up to 1000 waits of 20 ms, about 20 seconds. If the helper ends without making the marker, the
  // loop stops early and Ready() stays false.
  for (int i = 0; i < 1000 && !m_ready; ++i) {
    if (FileExists(marker)) m_ready = true;
    else if (WaitForSingleObject(m_pi.hProcess, 20) == WAIT_OBJECT_0) break;
  }
  // A marker left behind would make a later helper for the same path look ready at once.
  DeleteFileA(marker.c_str());
}

CHelperProcess::~CHelperProcess() {
  if (!m_pi.hProcess) return;
  // Termination is asynchronous; the file is released when the process is really gone, hence the
  // wait that follows.
  TerminateProcess(m_pi.hProcess, 0);
  // Bounded: a helper that does not go away must not hold the test up (it ends by itself).
  WaitForSingleObject(m_pi.hProcess, 10000);
  CloseHandle(m_pi.hProcess);
  CloseHandle(m_pi.hThread);
}

std::string PendingRenames() {
  std::string all;
  for (const auto& pair : ReadPendingRenames()) all += pair.first + "\n" + pair.second + "\n";
  return all;
}

void RemovePendingRenames(const std::string& text) {
  ForgetPendingRenames(
      [&](const std::string& source) { return source.find(text) != std::string::npos; });
}

std::string MakeDistribution(const std::string& dir, const std::string& script) {
  CreateDirectoryA(dir.c_str(), nullptr);
  WriteTestFile(dir, "Setup.inf", script);
  return dir;
}

bool ReadRegistryValue(HKEY root, const std::string& key, const std::string& name,
                       std::string& text, DWORD* number) {
  HKEY h;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return false;
  char buf[1024] = {};
  // One byte less than the buffer, so the text stays terminated even when the value fills it.
  DWORD type = 0, size = sizeof(buf) - 1;
  LONG rc = RegQueryValueExA(h, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  if (rc != ERROR_SUCCESS) return false;
  // A number is returned as decimal text as well; for other types the caller's number is left as
  // it was.
  if (type == REG_DWORD) {
    DWORD v = *reinterpret_cast<DWORD*>(buf);
    if (number) *number = v;
    text = std::to_string(v);
  } else {
    // The stored size may or may not count the terminator: "ab" stored as 3 bytes gives 2
    // characters. Testing size first avoids reading before the buffer when it is 0.
    text = std::string(buf, size && buf[size - 1] == '\0' ? size - 1 : size);
  }
  return true;
}

std::string LinkTarget(const std::string& link) {
  IShellLinkA* sl = nullptr;
  std::string target;
  // COM must be initialized on the calling thread, or this fails and the target comes back empty.
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&sl))))
    return target;
  IPersistFile* pf = nullptr;
  if (SUCCEEDED(sl->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&pf)))) {
    WCHAR wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
    if (SUCCEEDED(pf->Load(wide, STGM_READ))) {
      char buf[MAX_PATH] = {};
      if (SUCCEEDED(sl->GetPath(buf, MAX_PATH, nullptr, SLGP_RAWPATH))) target = buf;
    }
    pf->Release();
  }
  sl->Release();
  return target;
}
