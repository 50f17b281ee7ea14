// The uninstaller on uninstall information made by real installation runs of setup.exe,
// started as Windows starts it: the registered uninstall string, with /S added. Every run
// leaves its uninstaller's temporary copy in the machine's list of delayed operations, so
// these tests hold the lock on that list.
#include <gtest/gtest.h>

#include <algorithm>

#include "real_install.h"
#include "registry.h"
#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"
#include "windows_version.h"

namespace {

struct Installed {
  FixtureDistribution dist;
  std::string base, dir, common, group, menu;
};

Installed Install(const std::string& tag = "A") {
  Installed i;
  i.base = MakeTestDir();
  i.dir = i.base + "\\Program Files\\Fixture";
  i.common = i.base + "\\Common Files";
  CreateDirectoryA((i.base + "\\Program Files").c_str(), nullptr);
  CreateDirectoryA(i.common.c_str(), nullptr);
  i.dist = MakeFixtureDistribution(tag, i.common);
  i.group = Format("Fixture %lu", GetCurrentProcessId());
  i.menu = UserProgramsFolder() + "\\" + i.group;
  EXPECT_EQ(RunSetup(i.dist, i.dir, i.group), 0);
  return i;
}

std::string Shared(const Installed& i, const std::string& tag = "A") {
  return i.common + "\\shared" + tag + ".dll";
}

bool CountOf(const std::string& path, DWORD& count) {
  return ReadDwordValue(HKEY_LOCAL_MACHINE, kSharedDllsKey, path, count);
}

void DeleteCount(const std::string& path) {
  HKEY k;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDllsKey, 0, KEY_SET_VALUE, &k) == ERROR_SUCCESS) {
    RegDeleteValueA(k, path.c_str());
    RegCloseKey(k);
  }
}

// Takes away whatever a failed test may have left on the machine.
struct MachineCleanup {
  std::vector<std::string> products, counts, menus;
  ~MachineCleanup() {
    for (const std::string& p : products) RegDeleteKeyTree(HKEY_LOCAL_MACHINE, UninstallKeyOf(p));
    for (const std::string& c : counts) DeleteCount(c);
    for (const std::string& m : menus) {
      WIN32_FIND_DATAA fd;
      HANDLE h = FindFirstFileA((m + "\\*").c_str(), &fd);
      if (h != INVALID_HANDLE_VALUE) {
        do DeleteFileA((m + "\\" + fd.cFileName).c_str());
        while (FindNextFileA(h, &fd));
        FindClose(h);
      }
      RemoveDirectoryA(m.c_str());
    }
  }
  void Add(const Installed& i, const std::string& tag = "A") {
    products.push_back(i.dist.product);
    counts.push_back(Shared(i, tag));
    menus.push_back(i.menu);
  }
};

}  // namespace

TEST(UninstallRealRun, RemovesExactlyWhatWasInstalled) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  ASSERT_TRUE(FileExists(i.dir + "\\appA.txt"));
  ASSERT_TRUE(FileExists(i.dir + "\\doc\\appA.txt"));
  ASSERT_TRUE(FileExists(i.menu + "\\App A.lnk"));
  ASSERT_TRUE(FileExists(Shared(i)));
  DWORD count = 0;
  // Windows 95 keeps no use counts; a shared file without one, outside the installation
  // folder, goes too: the installation recorded that it made it, and it is unchanged.
  const bool counted = !RunsAsWindows95();
  ASSERT_EQ(CountOf(Shared(i), count), counted);
  if (counted) {
    EXPECT_EQ(count, 1u);
  }

  EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallDone);
  EXPECT_FALSE(DirExists(i.dir));
  EXPECT_FALSE(DirExists(i.menu));
  EXPECT_FALSE(FileExists(Shared(i)));
  EXPECT_FALSE(CountOf(Shared(i), count));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyOf(i.dist.product)));
  // What was there before stays: the parents and the shared file's directory.
  EXPECT_TRUE(DirExists(i.base + "\\Program Files"));
  EXPECT_TRUE(DirExists(i.common));
  EXPECT_TRUE(DirExists(UserProgramsFolder()));
}

TEST(UninstallRealRun, SharedFileStillCountedStaysWithItsCountLowered) {
  MachineCleanup cleanup;
  std::string base = MakeTestDir();
  // Another product already counts the shared file.
  Installed probe;
  probe.common = base + "\\Common Files";
  SetDword(HKEY_LOCAL_MACHINE, kSharedDllsKey, probe.common + "\\sharedA.dll", 1);
  cleanup.counts.push_back(probe.common + "\\sharedA.dll");
  Installed i;
  i.base = base;
  i.dir = base + "\\Fixture";
  i.common = probe.common;
  CreateDirectoryA(i.common.c_str(), nullptr);
  i.dist = MakeFixtureDistribution("A", i.common);
  i.group = Format("Fixture %lu", GetCurrentProcessId());
  i.menu = UserProgramsFolder() + "\\" + i.group;
  cleanup.Add(i);
  ASSERT_EQ(RunSetup(i.dist, i.dir, i.group), 0);
  DWORD count = 0;
  ASSERT_TRUE(CountOf(Shared(i), count));
  // Windows 95: the installer counts nothing, so the uninstaller must lower nothing.
  ASSERT_EQ(count, RunsAsWindows95() ? 1u : 2u);

  EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallDone);
  EXPECT_TRUE(FileExists(Shared(i)));
  EXPECT_TRUE(CountOf(Shared(i), count));
  EXPECT_EQ(count, 1u);
  EXPECT_FALSE(DirExists(i.dir));
}

TEST(UninstallRealRun, RecordedKeyHoldingAForeignValueIsKept) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  std::string key = UninstallKeyOf(i.dist.product);
  SetString(HKEY_LOCAL_MACHINE, key, "Comments", "written by someone else");
  EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallDone);
  EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, key, "Comments"));
  EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, key, "DisplayName"));
  EXPECT_FALSE(ValueExists(HKEY_LOCAL_MACHINE, key, "UninstallString"));
  EXPECT_FALSE(DirExists(i.dir));
}

TEST(UninstallRealRun, DirectoryHoldingAForeignFileIsKept) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  WriteTestFile(i.dir + "\\doc", "my notes.txt", "mine");
  EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallDone);
  EXPECT_TRUE(FileExists(i.dir + "\\doc\\my notes.txt"));
  EXPECT_FALSE(FileExists(i.dir + "\\doc\\appA.txt"));
  EXPECT_FALSE(FileExists(i.dir + "\\appA.txt"));
  EXPECT_FALSE(FileExists(i.dir + "\\Uninstall.exe"));
  EXPECT_FALSE(FileExists(i.dir + "\\.UnInst.inf"));
  EXPECT_FALSE(FileExists(i.dir + "\\.Install.Log"));
  EXPECT_FALSE(DirExists(i.menu));
  // The folder stays, and its log says why.
  EXPECT_NE(ReadText(i.dir + "\\" + kUninstallLogName)
                .find("Directory " + i.dir + " kept: it holds files this installation did not make"),
            std::string::npos);
}

TEST(UninstallRealRun, TwoInstallationsIntoOneDirectoryAreBothUndone) {
  MachineCleanup cleanup;
  Installed a = Install("A");
  cleanup.Add(a, "A");
  FixtureDistribution b = MakeFixtureDistribution("B", a.common);
  cleanup.products.push_back(b.product);
  cleanup.counts.push_back(Shared(a, "B"));
  ASSERT_EQ(RunSetup(b, a.dir, a.group), 0);
  std::string info = ReadText(a.dir + "\\.UnInst.inf");
  EXPECT_EQ(info.rfind(a.dist.product + "\r\ndir " + a.dir + "\r\n", 0), 0u);
  EXPECT_EQ(info.find("\n" + b.product + "\r\n"), std::string::npos) << "one product line only";
  ASSERT_TRUE(FileExists(a.dir + "\\appB.txt"));
  ASSERT_EQ(RegisteredUninstallString(b.product), RegisteredUninstallString(a.dist.product));

  EXPECT_EQ(RunRegisteredUninstall(b.product, true), kUninstallDone);
  EXPECT_FALSE(DirExists(a.dir));
  EXPECT_FALSE(DirExists(a.menu));
  // Also without use counts (Windows 95): both installations recorded making them.
  EXPECT_FALSE(FileExists(Shared(a, "A")));
  EXPECT_FALSE(FileExists(Shared(a, "B")));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyOf(a.dist.product)));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyOf(b.product)));
}

TEST(UninstallRealRun, FileHeldOpenIsRemovedAtTheNextStart) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  std::string held = i.dir + "\\appA.txt";
  HANDLE file = CreateFileA(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  int status = RunRegisteredUninstall(i.dist.product, true);
  std::vector<std::string> pending = PendingRemovals();
  CloseHandle(file);
  ForgetPendingBelow(i.base);
  EXPECT_TRUE(FileExists(held));
  EXPECT_FALSE(FileExists(i.dir + "\\doc\\appA.txt"));
  if (RunsAsWindows95()) {
    // No removal at the next start on Windows 95: the file is left, and so are the
    // uninstaller and the registration, to be run again once the file is free.
    EXPECT_EQ(status, kUninstallLeft);
    for (const std::string& p : pending) EXPECT_FALSE(IsInsideDir(p, i.base)) << p;
    EXPECT_TRUE(FileExists(i.dir + "\\Uninstall.exe"));
    EXPECT_FALSE(RegisteredUninstallString(i.dist.product).empty());
    EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallDone) << "the file is free now";
    EXPECT_FALSE(DirExists(i.dir));
    return;
  }
  EXPECT_EQ(status, kUninstallRestart);
  bool listed = false;
  for (const std::string& p : pending) listed = listed || EqualNoCase(p, held);
  EXPECT_TRUE(listed);
  EXPECT_FALSE(FileExists(i.dir + "\\Uninstall.exe"));
}

TEST(UninstallRealRun, LineThatCannotBeReadIsSkippedAndNothingElseTouched) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  std::string victim = WriteTestFile(i.base, "victim.txt", "keep");
  std::string info = ReadText(i.dir + "\\.UnInst.inf");
  // A line that only looks like an entry: Windows would drop the trailing dot.
  size_t at = info.find("file ");
  int lineNumber = 1 + static_cast<int>(std::count(info.begin(), info.begin() + at, '\n'));
  info.insert(at, "file 0 0 " + i.dir + "\\..\\..\\victim.txt.\r\n");
  WriteTestFile(i.dir, ".UnInst.inf", info);
  EXPECT_EQ(RunRegisteredUninstall(i.dist.product), kUninstallLeft);
  EXPECT_TRUE(FileExists(victim));
  EXPECT_FALSE(FileExists(i.dir + "\\appA.txt"));
  EXPECT_FALSE(DirExists(i.menu));
  // Not done: the registration, the information, the logs and the uninstaller stay for
  // another run.
  EXPECT_EQ(RegisteredUninstallString(i.dist.product),
            "\"" + i.dir + "\\Uninstall.exe\" \"" + i.dir + "\\.UnInst.inf\"");
  EXPECT_TRUE(FileExists(i.dir + "\\.UnInst.inf"));
  EXPECT_TRUE(FileExists(i.dir + "\\Uninstall.exe"));
  std::string log = ReadText(i.dir + "\\" + kUninstallLogName);
  EXPECT_NE(log.find(Format("** Line %d skipped, it cannot be read: file 0 0 ", lineNumber) + i.dir + "\\..\\..\\victim.txt."),
            std::string::npos)
      << log;
}

TEST(UninstallRealRun, PathOutsideTheInstallationFolderIsKept) {
  MachineCleanup cleanup;
  Installed i = Install();
  cleanup.Add(i);
  std::string outside = WriteTestFile(i.base, "elsewhere.ini", "keep");
  std::string info = ReadText(i.dir + "\\.UnInst.inf");
  WriteTestFile(i.dir, ".UnInst.inf", info + "file 0 0 " + outside + "\r\n");
  // The rest goes, registration included; what stayed is named in the log, which stays in
  // the folder, and in the status.
  EXPECT_EQ(RunRegisteredUninstall(i.dist.product, true), kUninstallLeft);
  EXPECT_TRUE(FileExists(outside));
  EXPECT_FALSE(FileExists(i.dir + "\\appA.txt"));
  EXPECT_FALSE(FileExists(i.dir + "\\.UnInst.inf"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyOf(i.dist.product)));
  EXPECT_NE(ReadText(i.dir + "\\" + kUninstallLogName).find("** File " + outside + " kept"),
            std::string::npos);
}
