// The uninstaller as a separate process and with files in use: both leave work for the next
// start of Windows in the machine's list of delayed operations, so these tests hold a lock
// on that list and take their own entries out of it again.
#include <gtest/gtest.h>

#include "hand_install.h"
#include "pending_renames.h"
#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"
#include "windows_version.h"

namespace {

std::string UninstallExe() { return WindowsPath(UNINSTALL_EXE); }

bool AnyPendingContains(const std::string& part) {
  for (const std::string& p : PendingRemovals())
    if (ToUpper(p).find(ToUpper(part)) != std::string::npos) return true;
  return false;
}

std::vector<std::string> PendingBelow(const std::vector<std::string>& pending,
                                      const std::string& dir) {
  std::vector<std::string> below;
  for (const std::string& p : pending)
    if (IsInsideDir(p, dir)) below.push_back(p);
  return below;
}

std::string TempDir() {
  char buf[MAX_PATH];
  GetTempPathA(sizeof(buf), buf);
  return StripTrailingBackslash(buf);
}

// Runs the silent uninstallation while held is open without sharing, and gives the removals it
// left for the next start (then forgotten, so no later restart carries them out).
int UninstallWhileHeldOpen(const HandInstall& h, const std::string& held,
                           std::vector<std::string>& pending) {
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "cannot hold " << held << " open";
    return -1;
  }
  UninstallCommand cmd;
  cmd.silent = true;
  cmd.infoPath = h.info;
  int status = RunUninstall(cmd, TestRoots());
  pending = PendingRemovals();
  CloseHandle(file);
  ForgetPendingBelow(ParentPath(ParentPath(h.dir)));
  return status;
}

}  // namespace

TEST(UninstallInUse, FileHeldOpenIsRemovedAtTheNextStartThenItsFoldersDeepestFirst) {
  HandInstall h = MakeHandInstall(true);
  std::string held = h.dir + "\\doc\\README.txt";
  std::vector<std::string> pending;
  int status = UninstallWhileHeldOpen(h, held, pending);
  EXPECT_TRUE(FileExists(held));
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
  const std::string log = h.dir + "\\" + kUninstallLogName;
  if (RunsAsWindows95()) {
    // Windows 95 cannot delete a file at its next start: the file is left and named, the
    // folder and the information stay for another run.
    EXPECT_EQ(status, kUninstallLeft);
    EXPECT_TRUE(PendingBelow(pending, h.dir).empty());
    EXPECT_TRUE(FileExists(h.info));
    EXPECT_NE(ReadText(log).find("Could not remove file " + held + " (error 32)"), std::string::npos);
    return;
  }
  EXPECT_EQ(status, kUninstallRestart);
  auto position = [&](const std::string& p) {
    for (size_t i = 0; i < pending.size(); ++i)
      if (EqualNoCase(pending[i], p)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GE(position(held), 0);
  EXPECT_GT(position(h.dir + "\\doc"), position(held));
  EXPECT_GT(position(log), position(h.dir + "\\doc"));
  EXPECT_GT(position(h.dir), position(log));
  EXPECT_FALSE(FileExists(h.info));
  // The log stays until the next start and says what is left for it.
  EXPECT_NE(ReadText(log).find("File " + held + " is in use: removed at the next start of Windows"),
            std::string::npos);
}

TEST(UninstallInUse, FileOfTheUserBesideAFileInUseKeepsTheFolderAndItsLog) {
  HandInstall h = MakeHandInstall(true);
  std::string held = h.dir + "\\doc\\README.txt";
  std::string mine = WriteTestFile(h.dir + "\\doc", "notes.txt", "mine");
  std::vector<std::string> pending;
  int status = UninstallWhileHeldOpen(h, held, pending);
  EXPECT_TRUE(FileExists(mine));
  if (RunsAsWindows95()) {
    EXPECT_EQ(status, kUninstallLeft);
    EXPECT_TRUE(PendingBelow(pending, h.dir).empty());
    return;
  }
  EXPECT_EQ(status, kUninstallRestart);
  const std::string log = h.dir + "\\" + kUninstallLogName;
  for (const std::string& p : pending) {
    EXPECT_FALSE(EqualNoCase(p, log));
    EXPECT_FALSE(EqualNoCase(p, h.dir));
  }
  EXPECT_NE(ReadText(log).find(mine), std::string::npos);
}

// Replacements of files at the next start, as the installer schedules them on each system.
TEST(UninstallInUse, ReplacementIsCancelledInThePendingOperationsOfNT) {
  std::string dir = MakeTestDir();
  std::string target = WriteTestFile(dir, "app.exe", "old");
  std::string other = WriteTestFile(dir, "other.exe", "old");
  WriteTestFile(dir, "app.exe.tmp", "new");
  WriteTestFile(dir, "other.exe.tmp", "new");
  for (const std::string& t : {target, other})
    ASSERT_TRUE(MoveFileExA((t + ".tmp").c_str(), t.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT));
  CWin32UninstallSystem system(UninstallRoots(), 3);
  std::vector<std::string> sources;
  bool cancelled = system.CancelReplacement(target, sources);
  std::vector<std::pair<std::string, std::string>> pending = ReadPendingRenames();
  ForgetPendingBelow(dir);
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_TRUE(EqualNoCase(sources[0], target + ".tmp"));
  bool targetLeft = false, otherLeft = false;
  for (const auto& p : pending) {
    targetLeft = targetLeft || EqualNoCase(p.first, "\\??\\" + target + ".tmp");
    otherLeft = otherLeft || EqualNoCase(p.first, "\\??\\" + other + ".tmp");
  }
  EXPECT_FALSE(targetLeft);
  EXPECT_TRUE(otherLeft) << "another file's replacement stays";
}

TEST(UninstallInUse, ReplacementIsCancelledInTheWininitFileOfWindows95) {
  std::string dir = MakeTestDir();
  UninstallRoots roots;
  roots.wininitFile = WriteTestFile(dir, "wininit.ini",
                                    "[rename]\r\n" + dir + "\\app.exe=" + dir + "\\app.exe.tmp\r\n" +
                                        dir + "\\other.exe=" + dir + "\\other.exe.tmp\r\n");
  CWin32UninstallSystem system(roots, 1);
  std::vector<std::string> sources;
  EXPECT_TRUE(system.CancelReplacement(dir + "\\app.exe", sources));
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0], dir + "\\app.exe.tmp");
  std::string ini = ReadText(roots.wininitFile);
  EXPECT_EQ(ini.find("app.exe="), std::string::npos) << ini;
  EXPECT_NE(ini.find(dir + "\\other.exe=" + dir + "\\other.exe.tmp"), std::string::npos) << ini;
  sources.clear();
  EXPECT_TRUE(system.CancelReplacement(dir + "\\app.exe", sources));
  EXPECT_TRUE(sources.empty());
  // The last one cancelled takes the section with it.
  EXPECT_TRUE(system.CancelReplacement(dir + "\\other.exe", sources));
  EXPECT_EQ(sources.size(), 1u);
  EXPECT_EQ(ReadText(roots.wininitFile).find("[rename]"), std::string::npos)
      << ReadText(roots.wininitFile);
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
