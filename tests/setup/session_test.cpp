// The system, its folders and registry strings, and what the run tells the progress window.
#include "install_fixture.h"
#include "registry.h"
#include "windows_version.h"

namespace {

// Wine answers as a later NT by default; the runs under older versions ask it to be them.
TEST(Platform, KindOfTheReportedSystem) {
  const struct {
    const char* version;
    int kind;
  } cases[] = {{"", kPlatformNT4}, {"win95", kPlatformWin95}, {"nt40", kPlatformNT4},
               {"nt351", kPlatformNT351}};
  for (const auto& c : cases) {
    // One process runs under one requested version, so at most one row is checked per run; the
    // other rows need further runs under their versions.
    if (RequestedWindowsVersion() != c.version) continue;
    EXPECT_EQ(DetectPlatformKind(), c.kind) << c.version;
  }
}

TEST(GetRegistryString, PlainExpandedMissingAndTooLong) {
  const std::string key = TestSettingsKey() + "\\Folders";
  CRegKey k;
  ASSERT_TRUE(k.CreateForWrite(HKEY_CURRENT_USER, key));
  ASSERT_TRUE(k.WriteString("Plain", "C:\\Plain %WINDIR%"));
  const char expand[] = "%WINDIR%\\Start";
  // The value is written directly because it must have the type REG_EXPAND_SZ, which makes it
  // subject to expansion. sizeof counts the terminating zero, as the registry expects for strings.
  ASSERT_EQ(RegSetValueExA(k.Handle(), "Expand", 0, REG_EXPAND_SZ,
                           reinterpret_cast<const BYTE*>(expand), sizeof(expand)),
            ERROR_SUCCESS);
  ASSERT_TRUE(k.WriteString("Long", std::string(300, 'x')));
  k.Close();
  char windows[MAX_PATH] = {};
  GetEnvironmentVariableA("WINDIR", windows, sizeof(windows));

  std::string value = "kept";
  // The last part of the path is the value's name and the part before it the key, so one string
  // addresses both.
  ASSERT_TRUE(GetRegistryString(HKEY_CURRENT_USER, key + "\\Plain", value));
  EXPECT_EQ(value, "C:\\Plain %WINDIR%") << "REG_SZ is not expanded";
  ASSERT_TRUE(GetRegistryString(HKEY_CURRENT_USER, key + "\\Expand", value));
  EXPECT_EQ(value, std::string(windows) + "\\Start");
  // Set once for the three failing lookups below: a missing value, a missing key and a text of 300
  // characters must each leave the caller's string as it was.
  value = "kept";
  EXPECT_FALSE(GetRegistryString(HKEY_CURRENT_USER, key + "\\Missing", value));
  EXPECT_FALSE(GetRegistryString(HKEY_CURRENT_USER, key + "Nothing\\Plain", value));
  EXPECT_FALSE(GetRegistryString(HKEY_CURRENT_USER, key + "\\Long", value)) << "never overflows";
  EXPECT_EQ(value, "kept");
}

TEST(ReadSystemFolders, NT351TakesTheWindowsDriveAndNoStartMenu) {
  CScriptedPrompts prompts;
  CSetupSession s;
  s.platformKind = kPlatformNT351;
  ReadSystemFolders(s);
  char windows[MAX_PATH] = {};
  GetWindowsDirectoryA(windows, sizeof(windows));
  EXPECT_EQ(s.folders.WindowsDir, windows);
  // Only the drive letter and the colon are taken, with no backslash: a Windows directory of
  // C:\windows gives "C:".
  EXPECT_EQ(s.folders.ProgramFilesDir, std::string(1, windows[0]) + ":");
  EXPECT_TRUE(s.folders.UserProgramsFolder.empty());
  EXPECT_TRUE(s.folders.CommonProgramsFolder.empty());
  EXPECT_TRUE(prompts.MessageTexts().empty());
}

TEST(ReadSystemFolders, NT4ReadsTheRegistryAndReportsWhatIsMissing) {
  CScriptedPrompts prompts;
  CSetupSession s;
  s.platformKind = kPlatformNT4;
  ReadSystemFolders(s);
  // Which folders exist depends on the machine, so the expected messages are worked out from the
  // folders left empty. The rows must stay in the order in which ReadSystemFolders reports,
  // because the two lists are compared in order.
  const struct {
    const std::string* folder;
    const char* message;
  } folders[] = {
      {&s.folders.ProgramFilesDir, "Failed to get registery value for ProgramDir"},
      {&s.folders.CommonProgramsFolder, "Failed to get registery value for ProgramFolderDir"},
      {&s.folders.UserProgramsFolder, "Failed to get registery value for UserProgramFolderDir"},
  };
  std::vector<std::string> expected;
  for (const auto& f : folders)
    if (f.folder->empty()) expected.push_back(f.message);
  EXPECT_EQ(prompts.MessageTexts(), expected);
  EXPECT_FALSE(s.folders.ProgramFilesDir.empty()) << "Wine has a program-files folder";
}

// Writes each call with its argument into one list, so a test can compare the whole sequence and
// not just the separate values.
class CRecordingProgress : public IInstallProgress {
 public:
  std::vector<std::string> calls;
  void SetPhase(const std::string& t) override { calls.push_back("phase " + t); }
  void SetFile(const std::string& t) override { calls.push_back("file " + t); }
  void SetRange(int n) override { calls.push_back("range " + std::to_string(n)); }
  void Step() override { calls.push_back("step"); }
  void Close() override { calls.push_back("close"); }
};

TEST_F(InstallRunTest, ProgressWindowGetsPhasesFilesAndSteps) {
  WriteTestFile(dist, "a.txt", "a");
  WriteTestFile(dist, "b.txt", "b");
  // "Skipped" has 0 for both inTypical and inMinimum, so its a.txt must not count: the range is 2,
  // not 3, and no phase names that module.
  const std::string script = ScriptHead(2) + ModuleLine("Skipped", "1 1 1 0 0 0 0", "<Install Dir>") +
                             FileLine("a.txt", "(NULL)") +
                             ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                             FileLine("a.txt", "(NULL)") + FileLine("b.txt", "sub\\");
  Prepare(script, kPlatformNT4);
  CRecordingProgress progress;
  ASSERT_TRUE(RunInstallation(*s, Choices(), &progress));
  // Files are copied last to first, so sub\b.txt precedes a.txt, and the name shown is the
  // destination. The range is set before the first step, each file is followed by one step, and an
  // empty file name clears the display before the uninstall phase. Close comes last.
  EXPECT_EQ(progress.calls,
            (std::vector<std::string>{"phase Prepering to copy files", "range 2",
                                      "phase Copying files (Core)...", "file sub\\b.txt", "step",
                                      "file a.txt", "step", "file ",
                                      "phase Registering Uninstall program...", "close"}));
}

}  // namespace
