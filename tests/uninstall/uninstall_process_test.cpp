// The uninstaller as a separate process and with files in use: both leave work for the next
// start of Windows in the machine's list of delayed operations, so these tests hold a lock
// on that list and take their own entries out of it again.
#include <gtest/gtest.h>

#include "hand_install.h"
#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"

namespace {

std::string UninstallExe() { return WindowsPath(UNINSTALL_EXE); }

bool AnyPendingContains(const std::string& part) {
  for (const std::string& p : PendingRemovals())
    if (ToUpper(p).find(ToUpper(part)) != std::string::npos) return true;
  return false;
}

std::string TempDir() {
  char buf[MAX_PATH];
  GetTempPathA(sizeof(buf), buf);
  return StripTrailingBackslash(buf);
}

}  // namespace

TEST(UninstallInUse, FileHeldOpenIsRemovedAtTheNextStart) {
  HandInstall h = MakeHandInstall(true);
  std::string held = h.dir + "\\doc\\README.txt";
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  UninstallCommand cmd;
  cmd.silent = true;
  cmd.infoPath = h.info;
  int status = RunUninstall(cmd, TestRoots());
  std::vector<std::string> pending = PendingRemovals();
  CloseHandle(file);
  ForgetPendingBelow(ParentPath(ParentPath(h.dir)));
  EXPECT_EQ(status, kUninstallDone);
  EXPECT_TRUE(FileExists(held));
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
  auto listed = [&](const std::string& p) {
    for (const std::string& s : pending)
      if (EqualNoCase(s, p)) return true;
    return false;
  };
  EXPECT_TRUE(listed(held));
  EXPECT_TRUE(listed(h.dir + "\\doc"));
  EXPECT_FALSE(FileExists(h.info));
}

TEST(UninstallProcess, InstalledUninstallerRemovesItselfAndItsDirectory) {
  HandInstall h = MakeHandInstall(false, false);
  std::string installed = h.dir + "\\Uninstall.exe";
  ASSERT_TRUE(CopyFileA(UninstallExe().c_str(), installed.c_str(), FALSE));
  h.extraLines = "file 0 0 " + installed + "\r\n";
  h.WriteInfo();
  DWORD code = RunProcess("\"" + installed + "\" /S \"" + h.info + "\"");
  // The finishing copy removes the program once it has ended: wait for that, within reason.
  for (int i = 0; i < 300 && DirExists(h.dir); ++i) Sleep(100);
  bool copyScheduled = AnyPendingContains(TempDir() + "\\TarnwUninst");
  ForgetPendingBelow(TempDir() + "\\TarnwUninst");
  EXPECT_EQ(code, DWORD(kUninstallDone));
  EXPECT_FALSE(FileExists(installed));
  EXPECT_FALSE(DirExists(h.dir));
  EXPECT_FALSE(DirExists(h.menu));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, h.uninstKey));
  EXPECT_TRUE(copyScheduled);
}

TEST(UninstallProcess, ExitStatus) {
  HandInstall h = MakeHandInstall(false, false);
  std::string exe = "\"" + UninstallExe() + "\"";
  EXPECT_EQ(RunProcess(exe + " /S"), DWORD(kUninstallAborted));
  EXPECT_EQ(RunProcess(exe + " /S \"" + h.dir + "\\missing.inf\""), DWORD(kUninstallAborted));
  EXPECT_TRUE(FileExists(h.dir + "\\tarnw.exe"));
  h.extraLines = "nonsense\r\n";
  h.WriteInfo();
  EXPECT_EQ(RunProcess(exe + " \"" + h.info + "\" /S"), DWORD(kUninstallLeft));
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
  EXPECT_TRUE(FileExists(h.info));
  h.extraLines.clear();
  h.WriteInfo();
  EXPECT_EQ(RunProcess(exe + " /S \"" + h.info + "\""), DWORD(kUninstallDone));
  EXPECT_FALSE(DirExists(h.dir));
}
