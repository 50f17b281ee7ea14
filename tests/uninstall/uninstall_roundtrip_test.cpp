// Installation and removal by the real setup.exe /S and the registered uninstall string,
// into the machine's program files folder: afterwards drive C: (outside the Windows and
// temporary folders), the use counts, the uninstall keys, the pending file operations and
// "wininit.ini" are as they were before. Restarts are simulated the way Wine restarts.
#include <gtest/gtest.h>

#include <shlobj.h>

#include "machine_state.h"
#include "real_install.h"
#include "registry.h"
#include "uninst_paths.h"
#include "test_env.h"
#include "text.h"
#include "uninstall_run.h"
#include "win_fixture.h"
#include "windows_version.h"

namespace {

class RoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    // The installer opens the machine's count key, it does not create it.
    CRegKey counts;
    counts.CreateForWrite(HKEY_LOCAL_MACHINE, kSharedDllsKey);
    CRegKey version;
    ASSERT_TRUE(version.OpenForRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"));
    ASSERT_TRUE(version.ReadString("ProgramFilesDir", programFiles, MAX_PATH));
    tag = Format("RT%lu", GetCurrentProcessId());
    dir = programFiles + "\\Fixture " + tag;
    group = "Fixture " + tag;
    before = CaptureMachineState();
    // The shared file goes beside the installation folder, into program files itself.
    dist = MakeFixtureDistribution(tag, programFiles);
  }
  void TearDown() override { ForgetPendingBelow(dir); }

  int Uninstall() {
    int status = RunRegisteredUninstall(dist.product, true);
    for (int i = 0; i < 300 && DirExists(dir); ++i) Sleep(100);
    return status;
  }
  std::string app() const { return dir + "\\app" + tag + ".txt"; }

  std::string programFiles, tag, dir, group;
  MachineState before;
  FixtureDistribution dist;
};

}  // namespace

TEST_F(RoundTrip, DestinationWithATrailingBackslash) {
  ASSERT_EQ(RunSetup(dist, dir + "\\", group), 0);
  std::string info = ReadText(dir + "\\.UnInst.inf");
  EXPECT_EQ(info.find("\\\\"), std::string::npos) << info;
  EXPECT_EQ(RegisteredUninstallString(dist.product),
            "\"" + dir + "\\Uninstall.exe\" \"" + dir + "\\.UnInst.inf\"");
  EXPECT_EQ(Uninstall(), kUninstallDone);
  EXPECT_EQ(Differences(before, CaptureMachineState()), "");
}

// A file in use at the second installation is replaced at the next start from its ".tmp"
// copy. Removed before that start, nothing comes back; removed after it, all of it goes.
TEST_F(RoundTrip, FileInUseAtInstallationNeverComesBack) {
  for (bool restartFirst : {false, true}) {
    WriteTestFile(dist.dir, "app" + tag + ".txt", "the program");
    ASSERT_EQ(RunSetup(dist, dir, group), 0);
    // A newer version of the file, installed while the old one is open.
    Sleep(20);
    WriteTestFile(dist.dir, "app" + tag + ".txt", "the program, version 2");
    HANDLE held = CreateFileA(app().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(RunSetup(dist, dir, group), 3);
    CloseHandle(held);
    EXPECT_NE(ReadText(dir + "\\.UnInst.inf").find("tmp " + app() + ".tmp\r\n"), std::string::npos);
    EXPECT_TRUE(FileExists(app() + ".tmp"));
    if (restartFirst) {
      ASSERT_TRUE(SimulateRestart());
      EXPECT_FALSE(FileExists(app() + ".tmp")) << "the replacement was made";
      EXPECT_EQ(ReadText(app()), "the program, version 2");
    }
    EXPECT_EQ(Uninstall(), kUninstallDone) << "restart first: " << restartFirst;
    ASSERT_TRUE(SimulateRestart());
    EXPECT_FALSE(DirExists(dir)) << "restart first: " << restartFirst;
    EXPECT_EQ(Differences(AfterRestart(before), CaptureMachineState()), "")
        << "restart first: " << restartFirst;
  }
}

namespace {
std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE);
  return path;
}
}  // namespace

// Scripts and destinations that would make an installation its uninstaller could not undo,
// or could not read back: refused before anything is copied, with exit status 2 and a
// message, and the machine is as it was.
TEST_F(RoundTrip, ScriptsAnInstallationCouldNotBeUndoneFromAreRefusedBeforeCopying) {
  char buf[MAX_PATH] = "";
  GetWindowsDirectoryA(buf, sizeof(buf));
  const std::string windows = buf;
  GetSystemDirectoryA(buf, sizeof(buf));
  const std::string system = buf;
  const std::string cannotRecord = "cannot be recorded for the uninstaller";
  struct Case {
    std::string what, product, appDestination, entry, destination, group, message;
  } cases[] = {
      {"a product name with a backslash", "Tarn\\..\\..\\Run", "", "", "", "",
       "The product name of the setup script holds a backslash."},
      {"a drive root", "", "", "", "C:\\", "", "is a drive root or a folder of the system"},
      {"a root written with ..", "", "", "", dir + "\\..\\..\\..", "", "is a drive root or a folder of the system"},
      {"the Windows folder", "", "", "", windows, "", "is a drive root or a folder of the system"},
      {"the system folder", "", "", "", system, "", "is a drive root or a folder of the system"},
      {"the profile folder", "", "", "", SpecialFolder(CSIDL_PROFILE), "", "is a drive root or a folder of the system"},
      {"the Programs folder", "", "", "", UserProgramsFolder(), "", "is a drive root or a folder of the system"},
      {"a folder holding the Programs folder", "", "", "", ParentPath(UserProgramsFolder()), "",
       "is a drive root or a folder of the system"},
      {"a destination leaving its folder", "", "..\\..\\escaped.exe", "", "", "",
       "The destination ..\\..\\escaped.exe of the setup script leaves its folder."},
      {"a destination leaving it with three dots", "", "...\\escaped.exe", "", "", "",
       "leaves its folder"},
      {"an entry leaving the Start-menu folder", "", "", "..\\..\\..\\..\\escaped_link", "", "",
       "The Start-menu entry ..\\..\\..\\..\\escaped_link of the setup script leaves its folder."},
      {"a Start-menu folder leaving the Programs folder", "", "", "", "", "..\\..\\escaped",
       "The Start-menu folder ..\\..\\escaped of the setup script leaves its folder."},
      {"an entry with double quotes", "", "", "Tarn\"quoted\"", "", "", cannotRecord},
      {"an entry with a tab", "", "", "Tarn\tab", "", "", cannotRecord},
      {"a Start-menu folder ending with a blank", "", "", "", "", "Tarn ", cannotRecord},
      {"a Start-menu folder with a wildcard", "", "", "", "", "Tarn*", cannotRecord},
      {"a destination Windows would shorten", "", "app.", "", "", "", cannotRecord},
      {"a destination with a colon inside", "", "app:stream", "", "", "", cannotRecord},
  };
  for (const Case& c : cases) {
    FixtureScript script = dist.script;
    if (!c.product.empty()) script.product = c.product;
    if (!c.appDestination.empty()) script.appDestination = c.appDestination;
    if (!c.entry.empty()) script.entryName = c.entry;
    WriteScript(dist, script);
    std::string errors;
    int status = RunSetup(dist, c.destination.empty() ? dir : c.destination,
                          c.group.empty() ? group : c.group, &errors);
    EXPECT_EQ(status, 2) << c.what;
    EXPECT_NE(errors.find(c.message), std::string::npos) << c.what << ": " << errors;
    std::string changes = Differences(before, CaptureMachineState());
    EXPECT_EQ(changes, "") << c.what;
    if (!changes.empty()) RemoveAdditions(before);
  }
}

// A second installation into the same folder raises no second use count, so that one removal
// takes the shared file away again.
TEST_F(RoundTrip, SecondInstallationIntoTheFolderHoldsOneUseCount) {
  ASSERT_EQ(RunSetup(dist, dir, group), 0);
  // A newer copy of the shared file, so that the second run installs it again.
  Sleep(20);
  WriteTestFile(dist.dir, dist.script.shared, "a shared part, version 2");
  ASSERT_EQ(RunSetup(dist, dir, group), 0);
  const std::string shared = programFiles + "\\shared" + tag + ".dll";
  DWORD count = 0;
  EXPECT_EQ(ReadDwordValue(HKEY_LOCAL_MACHINE, kSharedDllsKey, shared, count), !RunsAsWindows95());
  if (!RunsAsWindows95()) {
    EXPECT_EQ(count, 1u);
  }
  EXPECT_EQ(Uninstall(), kUninstallDone);
  EXPECT_EQ(Differences(before, CaptureMachineState()), "");
}

// The installation log, held without write sharing by a running installation, is the
// folder's lock: another installation into the folder stops before it writes anything.
TEST_F(RoundTrip, InstallationIntoAFolderAnotherOneIsWritingStopsBeforeWriting) {
  ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr));
  const std::string log = WriteTestFile(dir, ".Install.Log", "Ready to install another product\n");
  const MachineState held = CaptureMachineState();
  HANDLE lock = CreateFileA(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  std::string errors;
  EXPECT_EQ(RunSetup(dist, dir, group, &errors), 2);
  CloseHandle(lock);
  EXPECT_NE(errors.find("setup: Another installation into this folder is running."), std::string::npos)
      << errors;
  EXPECT_EQ(ReadText(log), "Ready to install another product\n");
  std::string changes = Differences(held, CaptureMachineState());
  EXPECT_EQ(changes, "");
  if (!changes.empty()) RemoveAdditions(held);
  DeleteFileA(log.c_str());
  RemoveDirectoryA(dir.c_str());
  EXPECT_EQ(Differences(before, CaptureMachineState()), "");
}

// A file the script puts into the Windows folder: one the installation created goes with it,
// one it replaced (or one changed since) stays, is named, and gives exit status 1, while the
// rest of the installation goes.
TEST_F(RoundTrip, FileInTheWindowsFolderGoesOnlyWhenTheInstallationCreatedIt) {
  char buf[MAX_PATH] = "";
  GetWindowsDirectoryA(buf, sizeof(buf));
  const std::string name = "win" + tag + ".txt";
  const std::string placed = std::string(buf) + "\\" + name;
  WriteTestFile(dist.dir, name, "placed by the fixture");
  FixtureScript script = dist.script;
  script.extraLines = "@" + ScriptText("Windows") + " 0 1 1 0 0 1 1 " + ScriptText("<Windows Dir>") +
                      "\r\n" + ScriptText(name) + " " + ScriptText("(NULL)") + " 0 " + ScriptText("") + "\r\n";
  WriteScript(dist, script);
  enum Before { kNone, kThere, kChangedAfter };
  for (Before b : {kNone, kThere, kChangedAfter}) {
    if (b == kThere) {
      WriteTestFile(buf, name, "the machine's own");
      FILETIME old = {0x10000000, 0x01c00000};  // long before the fixture's copy
      HANDLE h = CreateFileA(placed.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      SetFileTime(h, nullptr, nullptr, &old);
      CloseHandle(h);
    }
    ASSERT_EQ(RunSetup(dist, dir, group), 0) << b;
    EXPECT_EQ(ReadText(placed), "placed by the fixture") << b;
    EXPECT_NE(ReadText(dir + "\\.UnInst.inf").find(std::string(b == kThere ? "made 0 " : "made 1 ")),
              std::string::npos) << b;
    if (b == kChangedAfter) {
      Sleep(20);
      WriteTestFile(buf, name, "edited since");
    }
    // The folder stays with the log when something was kept: no wait for it to go.
    const int status = b == kNone ? Uninstall() : RunRegisteredUninstall(dist.product, true);
    EXPECT_EQ(status, b == kNone ? kUninstallDone : kUninstallLeft) << b;
    EXPECT_EQ(FileExists(placed), b != kNone) << b;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, UninstallKeyOf(dist.product))) << b;
    if (b != kNone) {
      EXPECT_NE(ReadText(dir + "\\" + kUninstallLogName).find("** File " + placed + " kept: "),
                std::string::npos) << b;
      DeleteFileA(placed.c_str());
      DeleteFileA((dir + "\\" + kUninstallLogName).c_str());
      RemoveDirectoryA(dir.c_str());
    }
    EXPECT_EQ(Differences(before, CaptureMachineState()), "") << b;
  }
}
