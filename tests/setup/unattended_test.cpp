// setup.exe /S run as a separate process against fixture distributions. It writes to the
// real machine-wide places, read here in the registry view of this build's bitness, which
// is the one setup.exe of the same build writes (the 32-bit view, Wow6432Node, in the win32
// build under a 64-bit prefix). Every test removes what the installer made.
#include <gtest/gtest.h>

#include <objbase.h>
#include <shlobj.h>

#include "registry.h"
#include "script_builder.h"
#include "session.h"
#include "setup_test_util.h"
#include "test_env.h"
#include "windows_version.h"

namespace {

const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSharedDlls[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The initial exit code stays when the process cannot be started, so it cannot be mistaken for one
// of the codes 0 to 3 that the tests expect.
struct Outcome {
  DWORD exitCode = 0xFFFFFFFF;
  std::string stderrText;
};

// Runs setup.exe to its end with dist as the current directory. No argument names the
// distribution; the current directory does.
Outcome RunSetupExe(const std::string& dist, const std::string& args, const std::string& scratch) {
  Outcome o;
  std::string exe = FixturePath("..\\..\\setup\\setup.exe");
  std::string errPath = scratch + "\\stderr.txt";
  // TRUE makes the handle inheritable. The child gets it because CreateProcessA below is also told
  // to inherit handles; both are needed.
  SECURITY_ATTRIBUTES sa = {sizeof(sa), nullptr, TRUE};
  // CREATE_ALWAYS empties the file, so a second run in the same test does not see the first one's
  // output.
  HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0,
                           nullptr);
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  // Both output streams go to the one file, so stderrText also holds anything written to standard
  // output.
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdError = err;
  si.hStdOutput = err;
  std::string cmd = "\"" + exe + "\" " + args;
  PROCESS_INFORMATION pi = {};
  if (CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, dist.c_str(), &si,
                     &pi)) {
    // There is no time limit; the exit code is final only after the process has ended.
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, &o.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  CloseHandle(err);
  o.stderrText = ReadTextFile(errPath);
  return o;
}

// Runs the real installer and cleans up after it. TearDown works out what to delete from product,
// group and inst as they stand at the end, so a test that installs under other names must store
// them in these members. The names carry the process id, which keeps them apart from real products
// and from test processes running at the same time.
class UnattendedTest : public testing::Test {
 protected:
  void SetUp() override {
    // LinkTarget needs COM on this thread.
    CoInitialize(nullptr);
    dir = MakeTestDir();
    dist = dir + "\\dist";
    inst = dir + "\\inst";
    CreateDirectoryA(dist.c_str(), nullptr);
    // The shared-count key is opened, never created, by the installer: make sure it exists.
    HKEY h;
    DWORD disposition = 0;
    // If this fails, disposition stays 0 and the key does not count as created here.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                        &disposition) == ERROR_SUCCESS)
      RegCloseKey(h);
    // Together with the next flag this records what the machine had before the test, so that
    // TearDown removes just what was added.
    createdSharedKey = disposition == REG_CREATED_NEW_KEY;
    wininitExisted = FileExists(WininitFile());
    // This session installs nothing. It is filled in only to learn the real folders that setup.exe
    // will use.
    CSetupSession s;
    s.platformKind = DetectPlatformKind();
    s.unattended = true;
    ReadSystemFolders(s);
    userPrograms = s.folders.UserProgramsFolder;
    programFiles = s.folders.ProgramFilesDir;
  }
  void TearDown() override {
    // The product must not be empty here: the path is the shared uninstall key followed by the
    // product's name, and the whole tree below it goes.
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, std::string(kUninstallRoot) + "\\" + product);
    HKEY h;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_SET_VALUE, &h) == ERROR_SUCCESS) {
      // The use count is a value named by the full path of the installed DLL, so other programs'
      // counts are untouched.
      RegDeleteValueA(h, (inst + "\\shared.dll").c_str());
      RegCloseKey(h);
    }
    if (createdSharedKey) RegDeleteKeyA(HKEY_LOCAL_MACHINE, kSharedDlls);
    // The link goes first because RemoveDirectoryA removes nothing but an empty folder.
    DeleteFileA((userPrograms + "\\" + group + "\\Tarnwick.lnk").c_str());
    RemoveDirectoryA((userPrograms + "\\" + group).c_str());
    // The last component of the test directory is enough to find this test's renames, however the
    // stored paths are prefixed.
    RemovePendingRenames(dir.substr(dir.rfind('\\') + 1));
    RestoreWininit();
    SetCurrentDirectoryA(dir.c_str());
    CoUninitialize();
  }
  // Core (typical, a link), Shared (typical, counted), Extra (not typical).
  std::string Script() const {
    // The fourth digit is what sets the counted module Shared apart from Core; the last two are 0
    // in Extra, which a typical installation skips. The group and directory named in the head are
    // overridden by /GROUP and /D in the tests that use this script.
    return ScriptHead(2, product, "Tarnwick", "Tarnwick") +
           ModuleLine("Extra", "1 1 1 0 0 0 0", "<Install Dir>") + FileLine("extra.txt", "(NULL)") +
           ModuleLine("Shared", "1 1 1 1 0 1 1", "<Install Dir>") + FileLine("shared.dll", "(NULL)") +
           ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
           FileLine("tarnw.exe", "(NULL)", 1, "Tarnwick");
  }
  // Writes the script and the three files that Script() names. A script may name further files,
  // which are then missing on purpose.
  void MakeDist(const std::string& script) {
    MakeDistribution(dist, script);
    CopyFixture("setup_fixture_v2_0_0_0.exe", dist, "tarnw.exe");
    WriteTestFile(dist, "shared.dll", "shared");
    WriteTestFile(dist, "extra.txt", "extra");
  }
  Outcome Run(const std::string& args) { return RunSetupExe(dist, args, dir); }
  std::string Key() const { return std::string(kUninstallRoot) + "\\" + product; }
  // Windows 95's list of replacements at the next start, in the Windows folder; setup.exe
  // writes to it when it runs as Windows 95.
  static std::string WininitFile() {
    char windows[MAX_PATH] = "";
    GetWindowsDirectoryA(windows, sizeof(windows));
    return std::string(windows) + "\\wininit.ini";
  }
  // Passing null as the value deletes the one entry for tarnw.exe from a file that was there
  // before. A file that was not there is deleted whole.
  void RestoreWininit() const {
    if (wininitExisted)
      WritePrivateProfileStringA("rename", (inst + "\\tarnw.exe").c_str(), nullptr,
                                 WininitFile().c_str());
    else
      DeleteFileA(WininitFile().c_str());
  }

  std::string dir, dist, inst, userPrograms, programFiles;
  std::string product = "Tarnwick E2E " + std::to_string(GetCurrentProcessId());
  std::string group = "Tarnwick E2E Group " + std::to_string(GetCurrentProcessId());
  bool createdSharedKey = false;
  bool wininitExisted = false;
};

TEST_F(UnattendedTest, TypicalInstallationMakesFilesRegistryLinkLogAndUninstallInformation) {
  MakeDist(Script());
  // The whole option is quoted, not just its value, because the directory may contain spaces and
  // the group name does.
  Outcome o = Run("/S \"/D=" + inst + "\" \"/GROUP=" + group + "\"");
  EXPECT_EQ(o.exitCode, 0u) << o.stderrText;
  EXPECT_NE(o.stderrText.find("setup: Installation complete. You can now run the installed program."),
            std::string::npos)
      << o.stderrText;
  EXPECT_EQ(ReadTextFile(inst + "\\tarnw.exe"), ReadTextFile(FixturePath("setup_fixture_v2_0_0_0.exe")));
  EXPECT_EQ(ReadTextFile(inst + "\\shared.dll"), "shared");
  EXPECT_FALSE(FileExists(inst + "\\extra.txt"));

  std::string value;
  DWORD count = 0;
  ASSERT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, Key(), "DisplayName", value));
  EXPECT_EQ(value, product);
  ASSERT_TRUE(ReadRegistryValue(HKEY_LOCAL_MACHINE, Key(), "UninstallString", value));
  // Both paths are quoted, so the command still splits correctly when the destination contains
  // spaces.
  EXPECT_EQ(value, "\"" + inst + "\\Uninstall.exe\" \"" + inst + "\\.UnInst.inf\"");
  // Windows 95 keeps no use counts.
  const bool counted = !RunsAsWindows95();
  // Comparing with counted checks both ways: the value must exist where counts are kept and must
  // be absent on Windows 95.
  ASSERT_EQ(ReadRegistryValue(HKEY_LOCAL_MACHINE, kSharedDlls, inst + "\\shared.dll", value, &count),
            counted);
  if (counted) {
    // The value's name contains this test's own directory, so no earlier count exists and the
    // first installation gives 1.
    EXPECT_EQ(count, 1u);
  }

  ASSERT_FALSE(userPrograms.empty());
  const std::string link = userPrograms + "\\" + group + "\\Tarnwick.lnk";
  EXPECT_EQ(LinkTarget(link), inst + "\\tarnw.exe");

  std::string log = ReadTextFile(inst + "\\.Install.Log");
  // A search limited to position 0 is a test for how the log begins.
  EXPECT_EQ(log.rfind("Ready to install " + product + " to " + inst + "\n", 0), 0u) << log;
  EXPECT_NE(log.find("Skipping Extra...\n"), std::string::npos);
  // The expected ending is 15 characters long: 13 for the sentence and a newline on each side.
  EXPECT_EQ(log.substr(log.size() - 15), "\nInstall done.\n");
  // The complete file is compared, so order matters: Core before Shared, the reverse of the
  // script, and the registry keys last. The "inc" line appears just where use counts are kept,
  // while the counted DLL has "file 1 0" in either case.
  EXPECT_EQ(ReadTextFile(inst + "\\.UnInst.inf"),
            product + "\n"
            "dir " + inst + "\n"
            "file 0 0 " + inst + "\\tarnw.exe\n"
            "dir " + userPrograms + "\\" + group + "\n"
            "file 0 0 " + link + "\n" +
            (counted ? "inc " + inst + "\\shared.dll\n" : "") +
            "file 1 0 " + inst + "\\shared.dll\n"
            "key HKEY_LOCAL_MACHINE " + Key() + "\n"
            "key HKEY_LOCAL_MACHINE " + Key() + "\\DisplayName\n"
            "key HKEY_LOCAL_MACHINE " + Key() + "\\UninstallString\n");
}

TEST_F(UnattendedTest, DefaultsAreWhatTheWizardWouldPropose) {
  // Changed before anything is installed, so that Key() and TearDown follow the new name.
  product = "Tarnwick E2E Default " + std::to_string(GetCurrentProcessId());
  // Without /D the destination is the program-files folder and the script's directory name.
  std::string dirName = "TarnwickE2E" + std::to_string(GetCurrentProcessId());
  MakeDistribution(dist, ScriptHead(2, product, group, dirName) +
                             ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                             FileLine("a.txt", "(NULL)"));
  WriteTestFile(dist, "a.txt", "a");
  // The checks and TearDown now look in the real program-files folder.
  inst = programFiles + "\\" + dirName;
  Outcome o = Run("/S");
  EXPECT_EQ(o.exitCode, 0u) << o.stderrText;
  EXPECT_TRUE(FileExists(inst + "\\a.txt")) << inst;
  // This folder lies outside the test directory, so the test deletes its contents before removing
  // it.
  for (const char* f : {"\\a.txt", "\\.Install.Log", "\\.UnInst.inf"}) DeleteFileA((inst + f).c_str());
  RemoveDirectoryA(inst.c_str());
}

TEST_F(UnattendedTest, CustomModulesAndAFailedFile) {
  // Script() ends inside Core, so the added line belongs to Core. The file is never made in the
  // distribution, and choosing box 1 is what brings the failure about.
  MakeDist(Script() + FileLine("missing.exe", "(NULL)"));
  // Boxes in the wizard's order: 1 Core, 2 Shared, 3 Extra.
  Outcome o = Run("/S /TYPE=custom /MODULES=3,1 \"/D=" + inst + "\" \"/GROUP=" + group + "\"");
  // One file that fails does not stop the rest: Core's other file and Extra are installed, and the
  // status is 1. Giving the boxes as 3,1 rather than in order makes no difference, and box 2 is
  // left out.
  EXPECT_EQ(o.exitCode, 1u) << o.stderrText;
  EXPECT_TRUE(FileExists(inst + "\\extra.txt"));
  EXPECT_TRUE(FileExists(inst + "\\tarnw.exe"));
  EXPECT_FALSE(FileExists(inst + "\\shared.dll"));
  // The same text is expected twice, after "setup: " on standard error and after "Message: " in
  // the log.
  const std::string failure = "Failed to install file: " + dist + "\\missing.exe --> " + inst +
                              "\\missing.exe\nFlags = VIF_CANNOTREADSRC";
  EXPECT_NE(o.stderrText.find("setup: " + failure), std::string::npos) << o.stderrText;
  EXPECT_NE(ReadTextFile(inst + "\\.Install.Log").find("Message: " + failure + "\n"), std::string::npos);
}

TEST_F(UnattendedTest, FileInUseNeedsARestart) {
  MakeDist(Script());
  // Version 1 is put in place first, so the distribution's version 2 is newer and setup has to
  // replace it.
  std::string installed = CopyFixture("setup_fixture_v1_0_0_0.exe", inst, "tarnw.exe");
  CHelperProcess holder("hold", installed);
  // Without this check setup could run before the file is held and simply succeed. The holder
  // lives until the end of the test body, so the file is free again when TearDown runs.
  ASSERT_TRUE(holder.Ready());
  Outcome o = Run("/S \"/D=" + inst + "\" \"/GROUP=" + group + "\"");
  // Status 3 is a completed installation that needs a restart, unlike the failures 1 and 2.
  EXPECT_EQ(o.exitCode, 3u) << o.stderrText;
  EXPECT_NE(o.stderrText.find("setup: Installation complete. You must now reboot the machine."),
            std::string::npos);
  if (RunsAsWindows95()) {
    // Windows 95 renames at its next start what "wininit.ini" lists: target=source.
    char source[MAX_PATH] = "";
    GetPrivateProfileStringA("rename", installed.c_str(), "", source, sizeof(source),
                             WininitFile().c_str());
    EXPECT_EQ(std::string(source), installed + ".tmp");
    EXPECT_EQ(PendingRenames().find(installed + ".tmp"), std::string::npos);
  } else {
    // A search rather than a comparison, because the list is machine-wide and may hold other
    // programs' renames.
    EXPECT_NE(PendingRenames().find(installed + ".tmp"), std::string::npos);
  }
}

TEST_F(UnattendedTest, WrongOptionsAndAbortedRunsExitWithTwo) {
  MakeDist(Script());
  // Each case pairs a command line with a part of the message it must cause. The script has three
  // modules, so box 4 does not exist, and the last destination lacks its parent directories.
  struct Case {
    std::string args;
    const char* message;
  } cases[] = {
      {"/S /MODULES=1", "/MODULES is only allowed with /TYPE=custom."},
      {"/S /TYPE=custom /MODULES=4", "There is no module check box 4."},
      {"/S /TYPE=everything", "Unknown installation type: everything"},
      {"/S \"/D=" + dir + "\\no\\such\\dir\"", "Failed to create destination directory. Install aborted."},
  };
  for (const Case& c : cases) {
    Outcome o = Run(c.args);
    EXPECT_EQ(o.exitCode, 2u) << c.args;
    EXPECT_NE(o.stderrText.find(c.message), std::string::npos) << c.args << "\n" << o.stderrText;
  }
  // Must come after the loop, whose cases need the script.
  DeleteFileA((dist + "\\Setup.inf").c_str());
  Outcome o = Run("/S \"/D=" + inst + "\"");
  EXPECT_EQ(o.exitCode, 2u);
  EXPECT_NE(o.stderrText.find("setup: Failed to open file."), std::string::npos);
  EXPECT_FALSE(FileExists(inst));
}

// What setup could not undo is refused before anything is copied: the message on standard
// error, exit status 2, no folder, no registration.
TEST_F(UnattendedTest, WhatCannotBeUndoneIsRefusedBeforeCopying) {
  // A registry key name can have 255 characters; this product name has one more.
  std::string longName(256, 'P');
  // A destination whose files would pass the path limit: tarnw.exe and its ".tmp" copy.
  std::string longDir = inst + "\\" + std::string(MAX_PATH - inst.size() - 14, 'd');
  // The length of inst cancels out, so longDir has 260 - 14 + 1 = 247 characters. With
  // "\\tarnw.exe" that is 257, which still fits, but ".tmp" makes 261, more than the 259 that
  // MAX_PATH leaves beside the terminator. The last case has 255 characters: a valid path by
  // itself, but too long once a file name follows.
  struct Case {
    std::string product, destination;
    const char* message;
  } cases[] = {
      {"", inst, "setup: The setup script names no product."},
      {"  ", inst, "setup: The setup script names no product."},
      {longName, inst, "setup: The product name of the setup script is too long."},
      {product, longDir, "setup: The destination directory name is too long."},
      {product, inst + "\\" + std::string(255 - inst.size() - 1, 'd'),
       "setup: The destination directory name is too long."},
  };
  for (const Case& c : cases) {
    // The case's product goes into the script alone. The member product keeps its value, so
    // TearDown never builds a key path from an empty name.
    MakeDist(ScriptHead(2, c.product, "Tarnwick", "Tarnwick") +
             ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
             FileLine("tarnw.exe", "(NULL)", 1, "Tarnwick"));
    Outcome o = Run("/S \"/D=" + c.destination + "\" \"/GROUP=" + group + "\"");
    EXPECT_EQ(o.exitCode, 2u) << c.message;
    EXPECT_NE(o.stderrText.find(c.message), std::string::npos) << o.stderrText;
    // Each case relies on inst being absent, so a folder left by one would also fail those after
    // it.
    EXPECT_FALSE(FileExists(inst)) << c.message;
    EXPECT_FALSE(FileExists(userPrograms + "\\" + group)) << c.message;
    CRegKey registration;
    EXPECT_FALSE(registration.OpenForRead(HKEY_LOCAL_MACHINE, Key())) << c.message;
    std::string value;
    // With an empty product name the registration would fall on the uninstall key itself, so that
    // key must not have gained a DisplayName.
    CRegKey uninstall;
    EXPECT_FALSE(uninstall.OpenForRead(HKEY_LOCAL_MACHINE, kUninstallRoot) &&
                 uninstall.ReadString("DisplayName", value, MAX_PATH))
        << "the shared uninstall key";
  }
  // A destination just short of the limit installs.
  std::string fits = inst + "\\" + std::string(MAX_PATH - inst.size() - 16, 'd');
  // Setup makes just the last level of a destination, so the parent is made here, after the loop
  // that needs it absent. The name in fits has 245 characters; with "\\tarnw.exe" and ".tmp" it
  // comes to 259, exactly what MAX_PATH allows.
  CreateDirectoryA(inst.c_str(), nullptr);
  Outcome o = Run("/S \"/D=" + fits + "\" \"/GROUP=" + group + "\"");
  EXPECT_EQ(o.exitCode, 0u) << o.stderrText;
  EXPECT_TRUE(FileExists(fits + "\\tarnw.exe"));
}

}  // namespace
