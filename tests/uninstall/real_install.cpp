/*
 * Builds a small distribution around the real setup.exe, runs it, and later runs the uninstall
 * command that setup registered. MakeFixtureDistribution writes files and script; a test that
 * changes the script must call WriteScript again before RunSetup. The product name ties the steps
 * together: it names the uninstall key from which RunRegisteredUninstall reads its command line.
 */
#include "real_install.h"

#include <windows.h>
#include <shlobj.h>

#include "pending_renames.h"
#include "registry.h"
#include "test_env.h"
#include "text.h"
#include "win_fixture.h"

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to this file.
const char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

std::string ScriptText(const std::string& s) { return '\x01' + s + '\x01'; }

// The product name stands bare on its line, while file names and destinations go between Ctrl-A
// bytes.
std::string FixtureScript::Text() const {
  const auto T = ScriptText;
  return T("fixture") + " 2\r\n" + product + "\r\n" + "Fixture\r\n" + "Fixture\r\n" + "0 1 1\r\n" +
         "@" + T("Main") + " 0 1 1 0 0 1 1 " + T("<Install Dir>") + "\r\n" +
         T(app) + " " + T(appDestination) + " 1 " + T(entryName) + "\r\n" +
         T(app) + " " + T("doc\\") + " 0 " + T("") + "\r\n" +
         T("Uninstall.exe") + " " + T("(NULL)") + " 0 " + T("") + "\r\n" +
         "@" + T("Shared") + " 0 1 1 1 0 1 1 " + T(commonDir) + "\r\n" +
         T(shared) + " " + T("(NULL)") + " 0 " + T("") + "\r\n" + extraLines;
}

void WriteScript(const FixtureDistribution& dist, const FixtureScript& script) {
  WriteTestFile(dist.dir, "Setup.inf", script.Text());
}

FixtureDistribution MakeFixtureDistribution(const std::string& tag, const std::string& commonDir) {
  FixtureDistribution d;
  d.dir = MakeTestDir() + "\\dist";
  // The process number separates test processes running side by side, the tag two distributions
  // within one process.
  d.product = Format("Tarnwick Fixture %s %lu", tag.c_str(), GetCurrentProcessId());
  CreateDirectoryA(d.dir.c_str(), nullptr);
  CopyFileA(WindowsPath(SETUP_EXE).c_str(), (d.dir + "\\setup.exe").c_str(), FALSE);
  CopyFileA(WindowsPath(UNINSTALL_EXE).c_str(), (d.dir + "\\Uninstall.exe").c_str(), FALSE);
  FixtureScript& sc = d.script;
  sc.product = d.product;
  sc.app = "app" + tag + ".txt";
  sc.shared = "shared" + tag + ".dll";
  sc.entryName = "App " + tag;
  sc.commonDir = commonDir;
  WriteTestFile(d.dir, sc.app, "the program " + tag);
  WriteTestFile(d.dir, sc.shared, "a shared part " + tag);
  WriteScript(d, sc);
  return d;
}

int RunSetup(const FixtureDistribution& dist, const std::string& installDir,
             const std::string& group, std::string* errorText) {
  // The installer opens the machine's count key, it does not create it.
  CRegKey counts;
  counts.CreateForWrite(HKEY_LOCAL_MACHINE, kSharedDllsKey);
  // Each option is quoted as a whole, so a directory or group name with blanks stays one argument.
  return static_cast<int>(RunProcess(
      "\"" + dist.dir + "\\setup.exe\" /S \"/D=" + installDir + "\" \"/GROUP=" + group + "\"",
      dist.dir, errorText));
}

std::string UninstallKeyOf(const std::string& product) {
  return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + product;
}

std::string RegisteredUninstallString(const std::string& product) {
  CRegKey key;
  std::string value;
  // An unregistered product gives an empty string, which RunRegisteredUninstall turns into -1.
  if (key.OpenForRead(HKEY_LOCAL_MACHINE, UninstallKeyOf(product)))
    key.ReadString("UninstallString", value, 1024);
  return value;
}

namespace {
// The uninstaller's finishing copy ends after removing the uninstaller and its folder; until
// then its own file in the temporary folder cannot be deleted.
void WaitForFinishingCopies(const std::string& temp) {
  // Gives up after 300 rounds of 100 ms, about 30 seconds, without telling the caller.
  for (int i = 0; i < 300; ++i) {
    bool running = false;
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((temp + "TarnwUninst*.exe").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
      // Deleting doubles as the test, since a running program's file cannot be deleted.
      // DeleteFileA stands left of the || so that it is tried on every match, also after one has
      // failed.
      do running = !DeleteFileA((temp + fd.cFileName).c_str()) || running;
      while (FindNextFileA(h, &fd));
      FindClose(h);
    }
    if (!running) return;
    Sleep(100);
  }
}
}  // namespace

int RunRegisteredUninstall(const std::string& product, bool waitForFinish) {
  std::string command = RegisteredUninstallString(product);
  if (command.empty()) return -1;
  char temp[MAX_PATH];
  GetTempPathA(sizeof(temp), temp);
  // Must be read before the run, or the run's own entries would pass for earlier ones.
  const auto pendingBefore = ReadPendingRenames();
  int status = static_cast<int>(RunProcess(command + " /S", temp));
  if (waitForFinish) WaitForFinishingCopies(temp);
  // This run's finishing copy goes from the list; what earlier runs left stays.
  ForgetNewPendingRenames(pendingBefore, "\\TarnwUninst");
  return status;
}
