#include "setup_test_util.h"

#include <fstream>
#include <sstream>

#include "test_env.h"

std::string FixturePath(const std::string& name) {
  char buf[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buf, sizeof(buf));
  std::string self = buf;
  return self.substr(0, self.rfind('\\') + 1) + name;
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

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
  HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &ft);
  CloseHandle(h);
}

std::string CopyFixture(const std::string& name, const std::string& dir, const std::string& as) {
  CreateDirectoryA(dir.c_str(), nullptr);
  std::string to = dir + "\\" + as;
  CopyFileA(FixturePath(name).c_str(), to.c_str(), FALSE);
  return to;
}

void RedirectSession(CSetupSession& s, const std::string& dir, int platformKind) {
  s.platformKind = platformKind;
  s.folders.WindowsDir = dir + "\\windows";
  s.folders.SystemDir = dir + "\\windows\\system32";
  s.folders.ProgramFilesDir = dir + "\\progfiles";
  s.folders.UserProgramsFolder = dir + "\\user programs";
  s.folders.CommonProgramsFolder =
      platformKind == kPlatformWin95 ? s.folders.UserProgramsFolder : dir + "\\common programs";
  for (const std::string* d : {&s.folders.WindowsDir, &s.folders.SystemDir,
                               &s.folders.ProgramFilesDir, &s.folders.UserProgramsFolder,
                               &s.folders.CommonProgramsFolder})
    CreateDirectoryA(d->c_str(), nullptr);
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
std::string g_logPath;
}

void OpenLog(CSetupSession& s, const std::string& dir) {
  g_logPath = dir + "\\test.log";
  s.log = fopen(g_logPath.c_str(), "w");
}

std::string CloseLog(CSetupSession& s) {
  if (s.log) fclose(s.log);
  s.log = nullptr;
  return ReadTextFile(g_logPath);
}

CHelperProcess::CHelperProcess(const std::string& mode, const std::string& path) {
  std::string program = mode == "run" ? path : FixturePath("setup_fixture_v1_0_0_0.exe");
  std::string cmd = "\"" + program + "\" " + mode + " \"" + path + "\"";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  if (!CreateProcessA(program.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &m_pi))
    return;
  // Wait until the helper has the file (or ended without it).
  const std::string marker = path + ".held";
  for (int i = 0; i < 1000 && !m_ready; ++i) {
    if (FileExists(marker)) m_ready = true;
    else if (WaitForSingleObject(m_pi.hProcess, 20) == WAIT_OBJECT_0) break;
  }
  DeleteFileA(marker.c_str());
}

CHelperProcess::~CHelperProcess() {
  if (!m_pi.hProcess) return;
  TerminateProcess(m_pi.hProcess, 0);
  WaitForSingleObject(m_pi.hProcess, INFINITE);
  CloseHandle(m_pi.hProcess);
  CloseHandle(m_pi.hThread);
}
