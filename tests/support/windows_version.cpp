/*
 * Runs a test program a second time under an older Windows version that Wine is told to report.
 * The first process takes the option out of argv, copies its own executable, writes the Version
 * settings, starts the copy and passes on its exit code. An environment variable tells the copy
 * that it is the second pass, so it checks the reported version and goes on to the tests instead
 * of copying itself again. A run without the option first clears settings that a killed run left
 * for the shared program names.
 */
#include "windows_version.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "registry.h"

namespace {

const char kOption[] = "--windows-version=";
// Set in the first process and inherited by the copy, whose command line still carries the option.
const char kRelaunched[] = "TARNW_TEST_VERSION_RELAUNCHED";
const char kAppDefaults[] = "Software\\Wine\\AppDefaults\\";
// The programs the tests start that ask which system they run on.
const char* const kPrograms[] = {"setup.exe", "Uninstall.exe"};

// The process that made a program's setting; a run that was killed leaves it behind.
const char kRunMark[] = "TarnwickTestRun";

// The name serves both as the option's value and as the text written to Wine's Version setting;
// the numbers are what GetVersionExA must then report.
struct VersionFacts {
  const char* name;
  DWORD platform, major, minor;
};
const VersionFacts kVersions[] = {
    {"win95", VER_PLATFORM_WIN32_WINDOWS, 4, 0},
    {"nt40", VER_PLATFORM_WIN32_NT, 4, 0},
    {"nt351", VER_PLATFORM_WIN32_NT, 3, 51},
};

std::string g_requested;

const VersionFacts* Facts(const std::string& name) {
  for (const VersionFacts& v : kVersions)
    if (name == v.name) return &v;
  return nullptr;
}

bool SystemReports(const VersionFacts& v) {
  OSVERSIONINFOA vi = {};
  vi.dwOSVersionInfoSize = sizeof(vi);
  return GetVersionExA(&vi) && vi.dwPlatformId == v.platform && vi.dwMajorVersion == v.major &&
         vi.dwMinorVersion == v.minor;
}

// One program's "Version" setting, put back as it was when the run ends.
class CProgramVersion {
 public:
  // Reads the old state before writing, since the destructor restores from it. The process id is
  // stored beside the version so that a later run can tell whether the owner is still alive.
  CProgramVersion(const std::string& program, const std::string& version)
      : m_key(std::string(kAppDefaults) + program) {
    CRegKey old;
    if (old.OpenForRead(HKEY_CURRENT_USER, m_key)) {
      m_keyExisted = true;
      m_hadValue = old.ReadString("Version", m_oldValue, 64);
    }
    CRegKey key;
    m_made = key.CreateForWrite(HKEY_CURRENT_USER, m_key) && key.WriteString("Version", version) &&
             key.WriteDword(kRunMark, GetCurrentProcessId());
  }
  ~CProgramVersion() {
    // The key came into being with this object, so it goes as a whole. A key that was there before
    // may hold other settings, so only the two values are touched.
    if (!m_keyExisted) {
      RegDeleteKeyTree(HKEY_CURRENT_USER, m_key);
      return;
    }
    CRegKey key;
    if (!key.CreateForWrite(HKEY_CURRENT_USER, m_key)) return;
    key.DeleteValue(kRunMark);
    if (m_hadValue)
      key.WriteString("Version", m_oldValue);
    else
      key.DeleteValue("Version");
  }
  CProgramVersion(const CProgramVersion&) = delete;
  CProgramVersion& operator=(const CProgramVersion&) = delete;
  bool Made() const { return m_made; }

 private:
  std::string m_key, m_oldValue;
  bool m_keyExisted = false, m_hadValue = false, m_made = false;
};

// A run killed before it could restore the settings (a test's timeout) would leave setup.exe
// and Uninstall.exe reporting the old version to every later test: the next test program
// takes such settings away.
void ForgetSettingsOfEndedRuns() {
  for (const char* program : kPrograms) {
    CRegKey key;
    DWORD pid = 0;
    const std::string path = std::string(kAppDefaults) + program;
    // A setting without the mark was not made by a test run and is left alone.
    if (!key.OpenForRead(HKEY_CURRENT_USER, path) || !key.ReadDword(kRunMark, pid)) continue;
    key.Close();
    HANDLE run = OpenProcess(SYNCHRONIZE, FALSE, pid);
    // A process handle is signalled once the process has ended, so a zero wait only asks. A
    // process that cannot be opened counts as ended too.
    bool ended = !run || WaitForSingleObject(run, 0) == WAIT_OBJECT_0;
    if (run) CloseHandle(run);
    if (ended && key.CreateForWrite(HKEY_CURRENT_USER, path)) {
      key.DeleteValue("Version");
      key.DeleteValue(kRunMark);
    }
  }
}

// The command line after the program's own name.
const char* ArgumentsOf(const char* line) {
  // Skips the program name, quoted or not, and keeps the blank after it: "C:\a b\t.exe" --x gives
  // " --x". An unclosed quote leaves no arguments.
  if (*line == '"') {
    const char* end = std::strchr(line + 1, '"');
    line = end ? end + 1 : line + std::strlen(line);
  } else {
    while (*line && *line != ' ' && *line != '\t') ++line;
  }
  return line;
}

std::string NamePart(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int RunRenamedCopy(const VersionFacts& v) {
  char self[MAX_PATH] = "";
  DWORD n = GetModuleFileNameA(nullptr, self, sizeof(self));
  // A result that fills the buffer means the path was cut off.
  if (n == 0 || n >= sizeof(self)) return 1;
  std::string copy = self;
  if (copy.size() > 4) copy.erase(copy.size() - 4);
  copy += "." + std::string(v.name) + "." + std::to_string(GetCurrentProcessId()) + ".exe";
  if (!CopyFileA(self, copy.c_str(), FALSE)) {
    std::fprintf(stderr, "cannot copy the test program to %s (%lu)\n", copy.c_str(),
                 static_cast<unsigned long>(GetLastError()));
    return 1;
  }
  // Stays 1 unless the copy ran, so a failed setup cannot pass as success.
  int status = 1;
  {
    // The inner block ends these objects, and so restores the settings, after the copy has exited
    // and before its file is deleted. They are held by pointer because the class cannot be copied
    // or moved.
    std::vector<std::unique_ptr<CProgramVersion>> settings;
    settings.push_back(std::make_unique<CProgramVersion>(NamePart(copy), v.name));
    for (const char* program : kPrograms)
      settings.push_back(std::make_unique<CProgramVersion>(program, v.name));
    bool made = true;
    for (const auto& s : settings) made = made && s->Made();
    // Taken from the raw command line, not from argv, because the option is already gone from argv
    // and the original quoting is kept this way.
    std::string line = "\"" + copy + "\"" + ArgumentsOf(GetCommandLineA());
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    SetEnvironmentVariableA(kRelaunched, "1");
    if (!made) {
      std::fprintf(stderr, "cannot write the Version settings under HKCU\\%s\n", kAppDefaults);
    } else if (CreateProcessA(copy.c_str(), &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &si, &pi)) {
      WaitForSingleObject(pi.hProcess, INFINITE);
      DWORD code = 1;
      GetExitCodeProcess(pi.hProcess, &code);
      status = static_cast<int>(code);
      CloseHandle(pi.hThread);
      CloseHandle(pi.hProcess);
    } else {
      std::fprintf(stderr, "cannot start %s (%lu)\n", copy.c_str(),
                   static_cast<unsigned long>(GetLastError()));
    }
  }
  DeleteFileA(copy.c_str());
  return status;
}

}  // namespace

const std::string& RequestedWindowsVersion() { return g_requested; }

bool RunUnderRequestedWindowsVersion(int& argc, char** argv, int& status) {
  const size_t optionLength = std::strlen(kOption);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], kOption, optionLength) != 0) continue;
    g_requested = argv[i] + optionLength;
    // Moves the closing null pointer down as well: {t, option, f, null} becomes {t, f, null}.
    for (int j = i; j < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  // An option with nothing after the equals sign also ends up here, as a normal run.
  if (g_requested.empty()) {
    ForgetSettingsOfEndedRuns();
    return false;
  }
  const VersionFacts* v = Facts(g_requested);
  if (!v) {
    std::fprintf(stderr, "unknown Windows version \"%s\" (win95, nt40 or nt351)\n",
                 g_requested.c_str());
    status = 1;
    return true;
  }
  // With no buffer the call returns the size needed, which is 2 for "1", and 0 when the variable
  // is not set.
  if (GetEnvironmentVariableA(kRelaunched, nullptr, 0) == 0) {
    status = RunRenamedCopy(*v);
    return true;
  }
  // Without this check the tests would run, and could pass, under the wrong version on a system
  // that ignores the setting.
  if (!SystemReports(*v)) {
    std::fprintf(stderr, "the system does not report itself as %s: these runs need Wine\n",
                 v->name);
    status = 1;
    return true;
  }
  return false;
}
