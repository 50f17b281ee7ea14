// Start-menu entries: shell links in redirected Programs folders, and the Program Manager's
// DDE interface, both the real one of this machine and a service that does not answer.
#include "install_fixture.h"
#include "startmenu.h"

namespace {

// The fourth FileLine argument names the link and the third picks its folder: 1 goes to the user's
// Programs folder, 2 to the common one. On NT 4 the two folders differ.
TEST_F(InstallRunTest, TwoLinksInOneModuleResolveToTheirTargets) {
  WriteTestFile(dist, "one.txt", "1");
  WriteTestFile(dist, "two.txt", "2");
  WriteTestFile(dist, "three.txt", "3");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("one.txt", "(NULL)", 1, "One") + FileLine("two.txt", "(NULL)", 1, "Two") +
                      FileLine("three.txt", "(NULL)", 2, "Three"),
                  kPlatformNT4, Choices()));
  const std::string user = s->folders.UserProgramsFolder + "\\Tarnwick Group";
  const std::string common = s->folders.CommonProgramsFolder + "\\Tarnwick Group";
  std::string uninst = Uninst();
  // The block must appear without a gap. Files stand in the reverse of script order, each followed
  // by its group directory and its link. The user's group directory is listed twice because each
  // link brings its own "dir" line.
  EXPECT_NE(uninst.find("file 0 0 " + inst + "\\three.txt\n"
                        "dir " + common + "\n"
                        "file 0 0 " + common + "\\Three.lnk\n"
                        "file 0 0 " + inst + "\\two.txt\n"
                        "dir " + user + "\n"
                        "file 0 0 " + user + "\\Two.lnk\n"
                        "file 0 0 " + inst + "\\one.txt\n"
                        "dir " + user + "\n"
                        "file 0 0 " + user + "\\One.lnk\n"),
            std::string::npos)
      << uninst;
  // Reading the links back through the shell shows that they resolve, not just that files with
  // those names exist.
  EXPECT_EQ(LinkTarget(user + "\\One.lnk"), inst + "\\one.txt");
  EXPECT_EQ(LinkTarget(user + "\\Two.lnk"), inst + "\\two.txt");
  EXPECT_EQ(LinkTarget(common + "\\Three.lnk"), inst + "\\three.txt");
}

// The script asks for the common folder with 2, but for Windows 95 RedirectSession gives both
// kinds the same path.
TEST_F(InstallRunTest, OnWindows95BothKindsUseTheUserFolder) {
  WriteTestFile(dist, "two.txt", "2");
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("two.txt", "(NULL)", 2, "Two"),
                  kPlatformWin95, Choices()));
  // The path is spelled out rather than taken from the session, so the check does not depend on
  // the field it is testing.
  EXPECT_EQ(LinkTarget(dir + "\\user programs\\Tarnwick Group\\Two.lnk"), inst + "\\two.txt");
}

TEST_F(InstallRunTest, MissingProgramsFolderWarnsOnceAndMakesNoEntries) {
  WriteTestFile(dist, "one.txt", "1");
  WriteTestFile(dist, "two.txt", "2");
  const std::string script = ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                             FileLine("one.txt", "(NULL)", 1, "One") +
                             FileLine("two.txt", "(NULL)", 1, "Two");
  MakeDistribution(dist, script);
  SetCurrentDirectoryA(dist.c_str());
  // The session is built by hand instead of through Run, because the folder has to be emptied
  // after RedirectSession has filled it in and before the installation starts.
  s = std::make_unique<CSetupSession>();
  RedirectSession(*s, dir, kPlatformNT4);
  s->folders.UserProgramsFolder.clear();
  // The same text that was written to Setup.inf is parsed from memory.
  std::istringstream in(script);
  std::string message;
  ASSERT_TRUE(ParseSetupScript(in, kPlatformNT4, s->script, message));
  ASSERT_TRUE(RunInstallation(*s, Choices(), nullptr));
  const char warning[] =
      "Warning: Setup can not create shortcut to the Start Menu. You have to add the application "
      "to the Start Menu manually...";
  // Two files ask for a link, yet the warning comes once, followed by the closing message. The run
  // as a whole still succeeds.
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{warning, kDone}));
  EXPECT_EQ(Count(Log(), std::string(warning) + "\n"), 1u);
  EXPECT_EQ(Uninst().find(".lnk"), std::string::npos);
  // A group directory would add a second "dir " line, so a count of 1 shows that no group was
  // recorded.
  EXPECT_EQ(Count(Uninst(), "dir "), 1u) << "only the installation directory";
}

TEST_F(InstallRunTest, ProgramManagerThatDoesNotAnswer) {
  WriteTestFile(dist, "one.txt", "1");
  WriteTestFile(dist, "two.txt", "2");
  const std::string script = ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                             FileLine("one.txt", "(NULL)", 1, "One") +
                             FileLine("two.txt", "(NULL)", 1, "Two");
  MakeDistribution(dist, script);
  SetCurrentDirectoryA(dist.c_str());
  s = std::make_unique<CSetupSession>();
  RedirectSession(*s, dir, kPlatformNT351);
  // NT 3.51 keeps its entries in Program Manager, reached over DDE. A service name that nobody
  // answers to makes each conversation fail. It must be set after RedirectSession and before the
  // first DDE call.
  s->places.progmanService = "TarnwickNoSuchService";
  std::vector<std::string> groups;
  // A failed query returns false and leaves the list empty, so a caller can tell it from a
  // successful one.
  EXPECT_FALSE(ListProgmanGroups(*s, groups));
  EXPECT_TRUE(groups.empty());
  std::istringstream in(script);
  std::string message;
  ASSERT_TRUE(ParseSetupScript(in, kPlatformNT351, s->script, message));
  ASSERT_TRUE(RunInstallation(*s, Choices(), nullptr));
  // Unlike the missing folder, this failure is reported for each link: two files, two messages,
  // then the closing one.
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"DdeClientTransaction Failed",
                                                              "DdeClientTransaction Failed", kDone}));
  // The entries are recorded for the uninstaller as group@entry although Program Manager did not
  // answer, and the files themselves are installed.
  EXPECT_NE(Uninst().find("pmngr Tarnwick Group@Two\n"), std::string::npos);
  EXPECT_NE(Uninst().find("pmngr Tarnwick Group@One\n"), std::string::npos);
  EXPECT_TRUE(FileExists(inst + "\\one.txt"));
}

}  // namespace
