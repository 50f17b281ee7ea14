// The installation run in-process: module choice, log, uninstall information, shared files.
#include "install_fixture.h"
#include "registry.h"

#include <algorithm>

#include "refusal.h"
#include "startmenu.h"
#include "uninst_info.h"
#include "uninst_paths.h"

namespace {

// The log and the uninstall information are compared as whole files, not searched for parts, so an
// added, missing or reordered line fails here even when the installation itself succeeds.
TEST_F(InstallRunTest, OneFileWithTheWholeLogUninstallInformationAndRegistration) {
  WriteTestFile(dist, "readme.txt", "hello");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("readme.txt", "(NULL)"),
                  kPlatformNT4, Choices()));
  EXPECT_EQ(ReadTextFile(inst + "\\readme.txt"), "hello");
  const std::string key = UninstallKey();
  // Matched byte for byte, spelling and tabs included; a change to any of these log texts has to
  // be made here as well. The registry lines come after the file's because the keys are written
  // once the copying is done.
  EXPECT_EQ(Log(), "Ready to install Tarnwick 1.0 to " + inst + "\n"
                   "InstallFile: " + inst + "\\\n"
                   "\t  MyVerInstallFile(readme.txt --> readme.txt)\n"
                   "\t\tSrc = " + dist + "\\readme.txt\n"
                   "\t\tDst = " + inst + "\\readme.txt\n"
                   "\t\tSrc exist.\n"
                   "\t\tPrepering for copy...\n"
                   "\t\tOld file must (eventually) be deleted... \t\tFile installed OK.\n"
                   "\tMyVerInstallFile() returned 0\n"
                   "\tFile is installed or scheduled OK\n"
                   "Trying to create registery key: " + key + " OK\n"
                   "Trying to set registery key: " + key + "\\DisplayName OK\n"
                   "Trying to set registery key: " + key + "\\UninstallString OK\n"
                   "\nInstall done.\n");
  EXPECT_EQ(Uninst(), "Tarnwick 1.0\n"
                      "dir " + inst + "\n"
                      "file 0 0 " + inst + "\\readme.txt\n"
                      "key HKEY_CURRENT_USER " + key + "\n"
                      "key HKEY_CURRENT_USER " + key + "\\DisplayName\n"
                      "key HKEY_CURRENT_USER " + key + "\\UninstallString\n");
  std::string value;
  ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, key, "DisplayName", value));
  EXPECT_EQ(value, "Tarnwick 1.0");
  ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, key, "UninstallString", value));
  // Program and information file are quoted separately, so that a destination with blanks in its
  // path still gives two arguments on the command line.
  EXPECT_EQ(value, "\"" + inst + "\\Uninstall.exe\" \"" + inst + "\\.UnInst.inf\"");
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kDone});
}

// Twelve modules m1..m12 in script order: the list (and the boxes) run m12..m3; m2 and m1
// have no box. Odd modules are typical, m1 and m2 minimum.
std::string TwelveModules(const std::string& dist) {
  std::string script = ScriptHead(2);
  for (int k = 1; k <= 12; ++k) {
    std::string name = "m" + std::to_string(k);
    WriteTestFile(dist, "f" + std::to_string(k) + ".txt", name);
    // The last two flags carry the choice: m1 gets "1 1", m2 "0 1", m3 "1 0" and m4 "0 0". So m2
    // belongs to the minimum but not to the typical installation.
    script += ModuleLine(name, Format("1 1 1 0 0 %d %d", k % 2, k <= 2 ? 1 : 0), "<Install Dir>") +
              FileLine("f" + std::to_string(k) + ".txt", "(NULL)");
  }
  return script;
}

TEST_F(InstallRunTest, TypicalMinimumAndCustomSelectTheirModules) {
  const std::string script = TwelveModules(dist);
  struct Case {
    int type;
    std::vector<int> checked;  // boxes, 0-based
    // Module numbers in the order their files are recorded, which is the list order and so
    // descending. Typical leaves out m2, whose typical flag is 0; custom takes m2 and m1 although
    // no box was checked for them.
    std::vector<int> installed;
  } cases[] = {
      {kInstallTypical, {}, {11, 9, 7, 5, 3, 1}},
      {kInstallMinimum, {}, {2, 1}},
      {kInstallCustom, {0, 2}, {12, 10, 2, 1}},  // boxes 1 and 3: m12, m10; m2, m1 have none
  };
  for (const Case& c : cases) {
    // Each type gets its own destination: uninstall information is appended to what a folder
    // already holds, and files left by the case before would look installed. Choices() copies
    // inst, so it must be set first.
    inst = dir + "\\inst" + std::to_string(c.type);
    InstallChoices choices = Choices(c.type);
    // Box b stands for module 12 - b: box 0 is m12 and box 2 is m10.
    for (int b : c.checked) choices.checks[b] = 1;
    ASSERT_TRUE(Run(script, kPlatformNT4, choices));
    std::string expectedFiles = "Tarnwick 1.0\ndir " + inst + "\n";
    for (int k : c.installed) expectedFiles += "file 0 0 " + inst + "\\f" + std::to_string(k) + ".txt\n";
    // Only the beginning is compared, as the registry key lines follow the files. Since
    // expectedFiles was built in list order, this checks the order along with the selection.
    EXPECT_EQ(Uninst().substr(0, expectedFiles.size()), expectedFiles) << "type " << c.type;
    std::string log = Log();
    for (int k = 1; k <= 12; ++k) {
      bool in = std::find(c.installed.begin(), c.installed.end(), k) != c.installed.end();
      EXPECT_EQ(FileExists(inst + "\\f" + std::to_string(k) + ".txt"), in) << c.type << " m" << k;
      // The dots after the name keep "m1" from being counted in the lines of m10, m11 and m12.
      EXPECT_EQ(Count(log, "Skipping m" + std::to_string(k) + "...\n"), in ? 0u : 1u);
    }
  }
}

TEST_F(InstallRunTest, SecondRunAppendsUninstallInformationAndRewritesTheLog) {
  WriteTestFile(dist, "a.txt", "a");
  WriteTestFile(dist, "b.txt", "b");
  const std::string script = ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                             FileLine("a.txt", "(NULL)");
  ASSERT_TRUE(Run(script, kPlatformNT4, Choices()));
  // Kept before the second run, which writes to the same file; the comparison below shows that the
  // earlier lines stay untouched at its start.
  const std::string first = Uninst();
  ASSERT_TRUE(Run(script + FileLine("b.txt", "sub\\b.txt"), kPlatformNT4, Choices()));
  std::string all = Uninst();
  ASSERT_EQ(all.substr(0, first.size()), first);
  std::string second = all.substr(first.size());
  // The leading line break makes this count only a product line that follows another line; the one
  // at the very start of the file is not counted, hence 0.
  EXPECT_EQ(Count(all, "\nTarnwick 1.0\n"), 0u) << "the product line comes once, first";
  EXPECT_EQ(Count(all, "dir " + inst + "\n"), 1u);
  // The list order puts b.txt first; its subdirectory is new, a.txt is the same file again.
  EXPECT_EQ(second.substr(0, second.find("key ")),
            "dir " + inst + "\\sub\n"
            "file 0 0 " + inst + "\\sub\\b.txt\n");
  // Key lines are written again by each run, unlike the dir line. The line break at the end leaves
  // out the lines of the values under the key.
  EXPECT_EQ(Count(all, "key HKEY_CURRENT_USER " + UninstallKey() + "\n"), 2u);
  std::string log = Log();
  EXPECT_EQ(Count(log, "Ready to install"), 1u) << "the log holds the last run only";
  EXPECT_NE(log.find("\tDirectory " + inst + "\\sub created.\n"), std::string::npos);
  EXPECT_NE(log.find("\tTarget is newer than the install fille. Skipping...\n"), std::string::npos)
      << "equal dates: a.txt is not copied again";
}

// The distribution holds version 1 and the destination already version 2, so the copy is refused
// as older. The entry "App" is in the script to show that a skipped file does not get its link
// either.
TEST_F(InstallRunTest, SkippedOlderFileGetsNoFileLineAndNoLink) {
  CopyFixture(kV1, dist, "app.exe");
  CopyFixture(kV2, inst, "app.exe");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("app.exe", "(NULL)", 1, "App"),
                  kPlatformNT4, Choices()));
  EXPECT_EQ(ReadTextFile(inst + "\\app.exe"), ReadTextFile(FixturePath(kV2)));
  // A file line would hand the uninstaller a newer file that this run did not put there.
  EXPECT_EQ(Uninst().find("file "), std::string::npos);
  // Not even the program folder is made, since its only entry belonged to the skipped file.
  EXPECT_FALSE(FileExists(s->folders.UserProgramsFolder + "\\Tarnwick Group"));
  EXPECT_NE(Log().find("\tMyVerInstallFile() returned 6\n"
                       "\tTarget is newer than the install fille. Skipping...\n"),
            std::string::npos);
}

TEST_F(InstallRunTest, SharedSystemFileReplacesTheCopyInTheWindowsDirectory) {
  CopyFixture(kV2, dist, "shared.dll");
  std::string windows = dir + "\\windows";
  CopyFixture(kV1, windows, "shared.dll");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Shared", "1 1 1 0 1 1 1", "") +
                      FileLine("shared.dll", "shared.dll"),
                  kPlatformNT4, Choices()));
  EXPECT_FALSE(FileExists(windows + "\\shared.dll")) << "the older copy was compared and deleted";
  // The new version goes to the system directory, not to the place where the old copy was found.
  EXPECT_EQ(ReadTextFile(s->folders.SystemDir + "\\shared.dll"), ReadTextFile(FixturePath(kV2)));
  std::string log = Log();
  EXPECT_NE(log.find("\tTarget found in " + windows + "\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\t\tDst = " + windows + "\\shared.dll\n"), std::string::npos);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kDone}) << "one copy: no warning";
  // The two numbers follow the module's fourth and fifth flags: "0 1" here, while the counted
  // module in SharedCountsAreKeptOnNTOnly has "1 0" and gets "file 1 0".
  EXPECT_NE(Uninst().find("file 0 1 "), std::string::npos);
  EXPECT_NE(Uninst().find("inc "), std::string::npos) << "system shared files are counted on NT";
}

TEST_F(InstallRunTest, CopiesInTwoWindowsDirectoriesGiveOneWarning) {
  CopyFixture(kV2, dist, "shared.dll");
  std::string windows = dir + "\\windows";
  CopyFixture(kV1, windows, "shared.dll");
  CopyFixture(kV1, windows + "\\System", "shared.dll");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Shared", "1 1 1 0 1 1 1", "") +
                      FileLine("shared.dll", "shared.dll"),
                  kPlatformNT4, Choices()));
  std::vector<std::string> messages = prompts.MessageTexts();
  // The warning about the copies and then the closing message; the warning does not stop the
  // installation.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0],
            "Warning. Multiple copies of the shared file shared.dll is found in the following "
            "paths:\r\n" + windows + "\\shared.dll\r\n" + windows + "\\System\\shared.dll"
            "\r\nThis can cause problems with this and other programs. Please consider "
            "appropriate actions to resolve this possible problem.");
  std::string log = Log();
  EXPECT_NE(log.find("\tTarget found in " + windows + "\n\tTarget found in " + windows +
                     "\\System\n\tUser alerted about 2 targets...\n"),
            std::string::npos)
      << log;
  // Both old copies are version 1, yet only one goes: the Windows directory is searched before its
  // System folder, so the copy in System is the last one found and the other stays for the user to
  // deal with.
  EXPECT_FALSE(FileExists(windows + "\\System\\shared.dll")) << "the last copy found is replaced";
  EXPECT_TRUE(FileExists(windows + "\\shared.dll"));
}

TEST_F(InstallRunTest, SharedCountsAreKeptOnNTOnly) {
  WriteTestFile(dist, "c.dll", "c");
  const std::string script = ScriptHead(2) + ModuleLine("Counted", "1 1 1 1 0 1 1", "<Install Dir>") +
                             FileLine("c.dll", "(NULL)");
  const std::string sharedKey = TestSettingsKey() + "\\SharedDLLs";
  std::string value;
  DWORD count = 0;
  // The Windows 95 run has to come first: the NT runs below store the count in the same key, and
  // the check for its absence would then fail.
  ASSERT_TRUE(Run(script, kPlatformWin95, Choices()));
  EXPECT_FALSE(ReadRegistryValue(HKEY_CURRENT_USER, sharedKey, inst + "\\c.dll", value));
  EXPECT_EQ(Uninst().find("inc "), std::string::npos);
  // The file line still carries the module's counted flag, although on this platform no count was
  // made and no inc line written.
  EXPECT_NE(Uninst().find("file 1 0 " + inst + "\\c.dll\n"), std::string::npos);

  // The folder holds one count of the file, however often it is installed there.
  for (int run = 0; run < 2; ++run) {
    DeleteFileA((inst + "\\c.dll").c_str());  // installed again, not skipped as the same
    ASSERT_TRUE(Run(script, kPlatformNT4, Choices()));
    ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, sharedKey, inst + "\\c.dll", value, &count));
    EXPECT_EQ(count, 1u);
  }
  // The information has gathered the lines of three runs by now, one for Windows 95 and two for
  // NT. A single inc line means that the second NT run added none, in step with the count of 1 in
  // the registry.
  EXPECT_EQ(Count(Uninst(), "inc " + inst + "\\c.dll\n"), 1u);
  EXPECT_NE(Log().find("\tUse count of " + inst + "\\c.dll is already held by this folder\n"),
            std::string::npos);
}

TEST_F(InstallRunTest, MissingSharedCountKeyIsReportedAndTheRunGoesOn) {
  WriteTestFile(dist, "c.dll", "c");
  MakeDistribution(dist, "");
  const std::string script = ScriptHead(2) + ModuleLine("Counted", "1 1 1 1 0 1 1", "<Install Dir>") +
                             FileLine("c.dll", "(NULL)");
  MakeDistribution(dist, script);
  SetCurrentDirectoryA(dist.c_str());
  // The session is built step by step instead of through Run, because Prepare makes a fresh
  // session and would lose the changed key.
  s = std::make_unique<CSetupSession>();
  RedirectSession(*s, dir, kPlatformNT4);
  // Set after RedirectSession, which fills in the session's places, so that the missing key is the
  // one the run uses.
  s->places.sharedDllsKey = TestSettingsKey() + "\\NoSuchKey";
  std::istringstream in(script);
  std::string message;
  ASSERT_TRUE(ParseSetupScript(in, kPlatformNT4, s->script, message));
  ASSERT_TRUE(RunInstallation(*s, Choices(), nullptr));
  std::vector<std::string> messages = prompts.MessageTexts();
  ASSERT_EQ(messages.size(), 2u);
  // Error 2 is ERROR_FILE_NOT_FOUND, which Windows gives for a registry key that does not exist.
  EXPECT_EQ(messages[0], "Failed to open the registery counter for this shared file. Error = 2");
  EXPECT_TRUE(FileExists(inst + "\\c.dll"));
}

TEST_F(InstallRunTest, FileInUseOnWindows95IsRenamedByWininit) {
  CopyFixture(kV2, dist, "app.exe");
  std::string installed = CopyFixture(kV1, inst, "app.exe");
  CHelperProcess holder("hold", installed);
  // The helper must have the file open before the run starts; otherwise the file could be replaced
  // at once and nothing would be scheduled.
  ASSERT_TRUE(holder.Ready());
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("app.exe", "(NULL)"),
                  kPlatformWin95, Choices()));
  char value[MAX_PATH] = {};
  // In the rename section the key is the final name and the value the file that takes its place,
  // so the lookup goes by the installed path. An absent entry gives an empty value and fails the
  // comparison.
  GetPrivateProfileStringA("rename", installed.c_str(), "", value, sizeof(value),
                           (dir + "\\wininit.ini").c_str());
  EXPECT_EQ(std::string(value), installed + ".tmp");
  EXPECT_EQ(ReadTextFile(installed + ".tmp"), ReadTextFile(FixturePath(kV2)));
  EXPECT_TRUE(FileExists(dist + "\\app.exe")) << "the distribution keeps its file";
  EXPECT_TRUE(s->rebootNeeded);
  std::string log = Log();
  EXPECT_NE(log.find("\tTrying to force installation...\n"), std::string::npos);
  EXPECT_NE(log.find("\tFile is in use... Win95: Scheduled replace at boot OK\n"
                     "\tFile is installed or scheduled OK\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\nInstall done. Machine must reboot\n"), std::string::npos);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kReboot});
  // The tmp line stands directly before the file line, so the waiting copy is known to the
  // uninstaller even if the machine has not been restarted yet.
  EXPECT_NE(Uninst().find("tmp " + installed + ".tmp\nfile 0 0 " + installed + "\n"),
            std::string::npos);
}

TEST_F(InstallRunTest, DestinationThatCannotBeCreatedAbortsTheRun) {
  WriteTestFile(dist, "a.txt", "a");
  InstallChoices c = Choices();
  // Two levels are missing here. The other tests also start without the destination, but its
  // parent exists; a missing parent is not created, and the run ends before copying anything.
  c.installDir = dir + "\\missing\\inst";
  EXPECT_FALSE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                       FileLine("a.txt", "(NULL)"),
                   kPlatformNT4, c));
  EXPECT_EQ(prompts.MessageTexts(),
            std::vector<std::string>{"Failed to create destination directory. Install aborted."});
  EXPECT_FALSE(FileExists(dir + "\\missing"));
}

TEST_F(InstallRunTest, FailedFileShowsItsFlagNamesAndTheRunGoesOn) {
  WriteTestFile(dist, "b.txt", "b");
  // The file gone.txt is in the script but not in the distribution. Files are taken from the last
  // line of a module to the first, so it fails before b.txt is reached, and the run still returns
  // true.
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("b.txt", "(NULL)") + FileLine("gone.txt", "(NULL)"),
                  kPlatformNT4, Choices()));
  std::string failed = "Failed to install file: " + dist + "\\gone.txt --> " + inst +
                       "\\gone.txt\r\nFlags = VIF_CANNOTREADSRC";
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{failed, kDone}));
  EXPECT_TRUE(FileExists(inst + "\\b.txt")) << "the file after the failed one is installed";
  EXPECT_EQ(s->failedFiles, 1);
  // The names are joined with nothing between them, in this fixed order, as they appear in the
  // message to the user.
  EXPECT_EQ(FlagNames(0x7FFFF), "VIF_TEMPFILEVIF_MISMATCHVIF_SRCOLDVIF_DIFFLANGVIF_DIFFCODEPG"
                                "VIF_DIFFTYPEVIF_WRITEPROTVIF_FILEINUSEVIF_OUTOFSPACE"
                                "VIF_ACCESSVIOLATIONVIF_SHARINGVIOLATIONVIF_CANNOTCREATE"
                                "VIF_CANNOTDELETECURVIF_CANNOTRENAMEVIF_OUTOFMEMORY"
                                "VIF_CANNOTREADSRCVIF_BUFFTOOSMALLVIF_CANNOTREADDST");
}

TEST_F(InstallRunTest, CutNotesAreTheFirstLinesOfTheLog) {
  WriteTestFile(dist, "a.txt", "a");
  // The module name has 300 characters, over the limit of 259. The script is read before the log
  // exists, so the note has to be kept until the log is opened and then written ahead of its usual
  // first line.
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine(std::string(300, 'n'), "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("a.txt", "(NULL)"),
                  kPlatformNT4, Choices()));
  const std::string head =
      "Note: a text on line 6 of Setup.inf is longer than 259 characters and was cut.\n"
      "Ready to install ";
  EXPECT_EQ(Log().substr(0, head.size()), head);
}

}  // namespace

namespace {

// Every path written down has one form, however the destination and the module directories
// are written: the uninstaller compares them as text, and the use counts by name.
TEST_F(InstallRunTest, PathsAreWrittenInOneForm) {
  WriteTestFile(dist, "readme.txt", "hello");
  WriteTestFile(dist, "common.dll", "shared");
  InstallChoices c = Choices();
  c.installDir = inst + "\\";
  // Written without the C++ escapes, the targets are "sub" with two backslashes, which names a
  // directory and keeps the source's file name, and ".\top.txt", which names the file itself. They
  // must come out as sub\readme.txt and top.txt.
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>\\") +
                      FileLine("readme.txt", "sub\\\\") + FileLine("readme.txt", ".\\top.txt", 1, "Read me") +
                      ModuleLine("System", "1 1 1 0 1 1 1", "") + FileLine("common.dll", "(NULL)"),
                  kPlatformNT4, c));
  const std::string sys = s->folders.SystemDir;
  const std::string info = Uninst();
  // The literal is two backslashes: no path in the whole file may contain a doubled one.
  EXPECT_EQ(info.find("\\\\"), std::string::npos) << info;
  EXPECT_EQ(info.rfind("Tarnwick 1.0\ndir " + inst + "\n", 0), 0u) << info;
  for (const std::string& line :
       {"dir " + inst + "\\sub\n", "file 0 0 " + inst + "\\sub\\readme.txt\n",
        "file 0 0 " + inst + "\\top.txt\n", "inc " + sys + "\\common.dll\n",
        "file 0 1 " + sys + "\\common.dll\n",
        "file 0 0 " + s->folders.UserProgramsFolder + "\\Tarnwick Group\\Read me.lnk\n"})
    EXPECT_NE(info.find(line), std::string::npos) << line << info;
  CRegKey counts;
  DWORD count = 0;
  ASSERT_TRUE(counts.OpenForRead(HKEY_CURRENT_USER, s->places.sharedDllsKey));
  // The count is looked up under the plain path. Had it been stored under another spelling, the
  // next installation would not find it and would count the same file twice.
  EXPECT_TRUE(counts.ReadDword((sys + "\\common.dll").c_str(), count));
  EXPECT_EQ(count, 1u);
  std::string value;
  ASSERT_TRUE(ReadRegistryValue(HKEY_CURRENT_USER, UninstallKey(), "UninstallString", value));
  EXPECT_EQ(value, "\"" + inst + "\\Uninstall.exe\" \"" + inst + "\\.UnInst.inf\"");
}

// A version-1 script has no directory name: the default destination is the program files
// folder with a trailing backslash, written down without it.
TEST_F(InstallRunTest, DefaultDestinationOfAVersionOneScript) {
  WriteTestFile(dist, "readme.txt", "hello");
  std::string script = ScriptHead(1) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                       FileLine("readme.txt", "(NULL)");
  // Prepared separately from the run, because DefaultChoices needs the session with the script
  // already read into it.
  Prepare(script, kPlatformNT4);
  InstallChoices c = DefaultChoices(*s);
  ASSERT_EQ(c.installDir, s->folders.ProgramFilesDir + "\\");
  ASSERT_TRUE(RunInstallation(*s, c, nullptr));
  // Uninst() would look in inst, which this run does not use.
  std::string info = ReadTextFile(s->folders.ProgramFilesDir + "\\.UnInst.inf");
  EXPECT_EQ(info.rfind("Tarnwick 1.0\ndir " + s->folders.ProgramFilesDir + "\n", 0), 0u) << info;
  EXPECT_NE(info.find("file 0 0 " + s->folders.ProgramFilesDir + "\\readme.txt\n"), std::string::npos)
      << info;
}

}  // namespace

namespace {

// Every byte a Start-menu entry's name may hold in a script (all but the field mark 0x01 and
// the line ends). A name is taken only when the uninstaller reads back the very link it is
// recorded as and Windows keeps that name as written; the others are refused before copying.
TEST_F(InstallRunTest, StartMenuEntryNamesAreTakenOnlyWhenTheUninstallerFindsThemAgain) {
  WriteTestFile(dist, "readme.txt", "hello");
  Prepare(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
              FileLine("readme.txt", "(NULL)", 1, "Readme"),
          kPlatformNT4);
  // These values are filled in by hand because no installation runs here; only the check for
  // refusal and the place of the link are tried.
  s->InstallDir = inst;
  s->ProgramFolderName = "Tarnwick Group";
  s->script.modules[0].selected = 1;
  // A reference into the session's script, so each new name below is the one that StartMenuPlaceOf
  // and RefusalOf see.
  SetupFile& file = s->script.modules[0].files[0];
  std::string refusedBytes;
  for (int b = 2; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    // The byte stands inside the name, never at its end, where Windows drops blanks and dots and
    // would change the name for another reason.
    file.shortcutName = std::string("Tarn") + static_cast<char>(b) + "x";
    StartMenuPlace place;
    ASSERT_TRUE(StartMenuPlaceOf(*s, file, place));
    std::string refusal = RefusalOf(*s);
    if (!refusal.empty()) {
      refusedBytes += static_cast<char>(b);
      EXPECT_NE(refusal.find("cannot be recorded for the uninstaller"), std::string::npos) << b;
      continue;
    }
    // Taken: the link's line reads back as that link, and the file system keeps its name.
    UninstEntry entry;
    EXPECT_TRUE(ParseUninstLine("file 0 0 " + place.link, entry) && entry.path == place.link) << b;
    CreateDirectoryA(place.folder.c_str(), nullptr);
    // A backslash in the name puts the link one folder deeper, in "Tarn", so its parent is created
    // too. For other names the folder may be there already; the result is ignored and the
    // CreateFileA below shows whether the place exists.
    CreateDirectoryA(ParentPath(place.link).c_str(), nullptr);
    HANDLE h = CreateFileA(place.link.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << b << " " << place.link;
    CloseHandle(h);
    WIN32_FIND_DATAA fd;
    // The search returns the name as the file system stored it, which opening the file would not
    // show. Names with * or ? never get here, as they were refused above, so the path is not taken
    // as a pattern.
    HANDLE found = FindFirstFileA(place.link.c_str(), &fd);
    ASSERT_NE(found, INVALID_HANDLE_VALUE) << b;
    FindClose(found);
    EXPECT_EQ(ParentPath(place.link) + "\\" + fd.cFileName, place.link) << b;
    DeleteFileA(place.link.c_str());
    // Link and parent folder go again, so that CREATE_NEW in the next pass starts without
    // leftovers.
    RemoveDirectoryA(ParentPath(place.link).c_str());
  }
  // Seven printable characters, and from the loop below the 30 control bytes 0x02 to 0x1F less the
  // two line ends: 35 refused names in all. Bytes from 0x80 up are expected to be taken.
  std::string expected = "\"*:<>?|";
  for (int b = 2; b < 0x20; ++b)
    if (b != '\r' && b != '\n') expected += static_cast<char>(b);
  // Both strings are sorted as plain char, so where bytes above 0x7F would fall does not matter to
  // the comparison.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(refusedBytes.size(), expected.size());
  std::sort(refusedBytes.begin(), refusedBytes.end());
  EXPECT_EQ(refusedBytes, expected);
}

}  // namespace
