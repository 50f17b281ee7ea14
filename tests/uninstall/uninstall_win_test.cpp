// The uninstaller on Windows, in-process, with its registry places redirected into the test's
// own key: what it removes, what it keeps, what it reports and what it asks.
#include <gtest/gtest.h>

#include "hand_install.h"
#include "scripted_prompts.h"
#include "test_env.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"

namespace {

// Sets up a hand-made installation in files and registry, runs RunUninstall on it within the test
// process, then checks the returned status, what is left on disk and in the registry, the log and
// the recorded messages. Uninstall turns a HandInstall into a command on its information file,
// silent unless told otherwise. RegPath and SharedKey give the key paths that the checks open
// under HKEY_CURRENT_USER. A test that adds lines to the information sets extraLines and then
// calls WriteInfo, both before the run. Where a question is expected, the CScriptedPrompts object
// and its answer must be in place before the run starts.
int Uninstall(const HandInstall& h, bool silent = true) {
  UninstallCommand cmd;
  cmd.silent = silent;
  cmd.infoPath = h.info;
  return RunUninstall(cmd, TestRoots());
}

// TestRootKey hands back the redirected prefix through its second argument; its result is dropped
// because the tests name HKEY_CURRENT_USER themselves.
std::string RegPath(const HandInstall& h) {
  std::string prefix;
  TestRootKey(h.regRoot, prefix);
  return prefix + "\\" + h.uninstKey;
}

// The prefix is copied into a static on the first call, so the returned reference stays valid for
// the whole test run.
const std::string& SharedKey() {
  static const std::string key = TestRoots().sharedDlls.prefix;
  return key;
}

}  // namespace

TEST(Uninstall, RemovesTheInstallationAndItsOwnTraces) {
  HandInstall h = MakeHandInstall(true);
  CScriptedPrompts prompts;
  EXPECT_EQ(Uninstall(h), kUninstallDone);
  // A silent run must neither ask nor report through a message.
  EXPECT_TRUE(prompts.Records().empty());
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
  EXPECT_FALSE(DirExists(h.dir + "\\doc"));
  EXPECT_FALSE(DirExists(h.menu));
  EXPECT_TRUE(DirExists(ParentPath(h.menu)));  // the Programs folder is not the installation's
  EXPECT_FALSE(FileExists(h.sharedDll));
  EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, SharedKey(), h.sharedDll));
  EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, RegPath(h)));
  // Only the product's own key goes; the key above it has to survive.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, ParentPath(RegPath(h))));
  // Its information, both logs and then the emptied directory go last.
  EXPECT_FALSE(FileExists(h.info));
  EXPECT_FALSE(FileExists(h.dir + "\\.Install.Log"));
  EXPECT_FALSE(FileExists(h.dir + "\\" + kUninstallLogName));
  EXPECT_FALSE(DirExists(h.dir));
}

TEST(Uninstall, AsksOnceAndNoKeepsEverything) {
  HandInstall h = MakeHandInstall(true);
  CScriptedPrompts prompts;
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(Uninstall(h, false), kUninstallAborted);
  ASSERT_EQ(prompts.Records().size(), 1u);
  // The mask drops the icon and default-button bits, so only the set of buttons is compared.
  EXPECT_EQ(prompts.Records()[0].type & MB_TYPEMASK, UINT(MB_YESNO));
  EXPECT_NE(prompts.Records()[0].text.find(h.product), std::string::npos);
  EXPECT_TRUE(FileExists(h.dir + "\\tarnw.exe"));
  EXPECT_TRUE(FileExists(h.info));
  // A refusal comes before the log is created, so not even that is left behind.
  EXPECT_FALSE(FileExists(h.dir + "\\" + kUninstallLogName));
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, RegPath(h)));

  // Forgets the refused question, so the two texts counted below both belong to the second run:
  // the question, then the closing message.
  prompts.Clear();
  prompts.AnswerMessage(IDYES);
  EXPECT_EQ(Uninstall(h, false), kUninstallDone);
  std::vector<std::string> texts = prompts.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], h.product + " was removed from this computer.");
  EXPECT_FALSE(DirExists(h.dir));
}

TEST(Uninstall, SharedFileStillCountedIsKeptWithItsCountLowered) {
  HandInstall h = MakeHandInstall(true);
  // With two uses on record, the run takes off one: 2 - 1 = 1, which is above zero, so the DLL
  // stays and the status is still kUninstallDone.
  SetDword(HKEY_CURRENT_USER, SharedKey(), h.sharedDll, 2);
  EXPECT_EQ(Uninstall(h), kUninstallDone);
  EXPECT_TRUE(FileExists(h.sharedDll));
  DWORD count = 0;
  EXPECT_TRUE(ReadDwordValue(HKEY_CURRENT_USER, SharedKey(), h.sharedDll, count));
  EXPECT_EQ(count, 1u);
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
}

TEST(Uninstall, DirectoryHoldingAForeignFileIsKept) {
  HandInstall h = MakeHandInstall(true);
  WriteTestFile(h.dir + "\\doc", "notes.txt", "mine");
  // A file the installation did not make is no failure: its folder stays, yet the status is
  // kUninstallDone and the information file goes.
  EXPECT_EQ(Uninstall(h), kUninstallDone);
  EXPECT_TRUE(FileExists(h.dir + "\\doc\\notes.txt"));
  EXPECT_FALSE(FileExists(h.dir + "\\doc\\README.txt"));
  EXPECT_TRUE(DirExists(h.dir));
  EXPECT_FALSE(FileExists(h.info));
  EXPECT_FALSE(FileExists(h.dir + "\\.Install.Log"));
  // The folder that stays says why.
  std::string log = ReadText(h.dir + "\\" + kUninstallLogName);
  size_t why = log.find("Directory " + h.dir + " kept: it holds files this installation did not make");
  EXPECT_NE(why, std::string::npos) << log;
  // Searching from the position of the message makes sure the file is listed after it, not merely
  // mentioned earlier in the log.
  EXPECT_NE(log.find("  " + h.dir + "\\doc\\notes.txt", why), std::string::npos) << log;
}

TEST(Uninstall, RecordedKeyHoldingAForeignValueIsKept) {
  HandInstall h = MakeHandInstall(true);
  SetString(HKEY_CURRENT_USER, RegPath(h), "Comments", "not the installer's");
  EXPECT_EQ(Uninstall(h), kUninstallDone);
  // Only the foreign value remains, and it alone keeps the key; the recorded values are deleted
  // one by one.
  EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, RegPath(h), "Comments"));
  EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, RegPath(h), "DisplayName"));
  EXPECT_FALSE(ValueExists(HKEY_CURRENT_USER, RegPath(h), "UninstallString"));
}

TEST(Uninstall, LineThatCannotBeReadIsSkippedAndReported) {
  HandInstall h = MakeHandInstall(true);
  std::string victim = WriteTestFile(MakeTestDir(), "victim.txt", "keep");
  // Windows drops a trailing dot: the line would name another file than it says.
  h.extraLines = "file 0 0 " + h.dir + "\\..\\..\\..\\" + LastComponent(ParentPath(victim)) + "\\victim.txt.\r\n" +
                 "remove everything\r\n";
  h.WriteInfo();
  CScriptedPrompts prompts;
  prompts.AnswerMessage(IDYES);
  EXPECT_EQ(Uninstall(h, false), kUninstallLeft);
  EXPECT_TRUE(FileExists(victim));
  EXPECT_FALSE(FileExists(h.dir + "\\tarnw.exe"));
  // Something is left: the registration, the information and the log stay for a later run.
  EXPECT_TRUE(ValueExists(HKEY_CURRENT_USER, RegPath(h), "UninstallString"));
  EXPECT_TRUE(FileExists(h.info));
  std::string log = ReadText(h.dir + "\\" + kUninstallLogName);
  // The two extra lines land at 13 and 14 of the information file, so these numbers move if the
  // hand-made installation records more or fewer lines before them.
  EXPECT_NE(log.find("** Line 13 skipped, it cannot be read: file 0 0"), std::string::npos) << log;
  EXPECT_NE(log.find("** Line 14 skipped, it cannot be read: remove everything"), std::string::npos);
  std::vector<std::string> texts = prompts.MessageTexts();
  ASSERT_EQ(texts.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message.
  EXPECT_EQ(texts[1].rfind("ERROR : Some elements of " + h.product + " could not be removed:", 0), 0u);
  EXPECT_NE(texts[1].find("Line 14 skipped"), std::string::npos);
}

TEST(Uninstall, FileOutsideTheInstallationFolderIsKept) {
  HandInstall h = MakeHandInstall(true);
  std::string outside = WriteTestFile(MakeTestDir(), "system.ini", "keep");
  h.extraLines = "file 0 0 " + outside + "\r\n";
  h.WriteInfo();
  WriteTestFile(h.dir, "mine.txt", "keeps the folder and its log");
  // Kept, named, and the status says something stayed.
  EXPECT_EQ(Uninstall(h), kUninstallLeft);
  EXPECT_TRUE(FileExists(outside));
  EXPECT_NE(ReadText(h.dir + "\\" + kUninstallLogName)
                .find("** File " + outside + " kept: it lies outside the installation folder"),
            std::string::npos);
}

TEST(Uninstall, MissingInformationFileAborts) {
  CScriptedPrompts prompts;
  UninstallCommand cmd;
  cmd.infoPath = MakeTestDir() + "\\.UnInst.inf";
  EXPECT_EQ(RunUninstall(cmd, TestRoots()), kUninstallAborted);
  // One message means the run stopped with the error and never reached the question; the assertion
  // also guards the index below.
  ASSERT_EQ(prompts.MessageTexts().size(), 1u);
  EXPECT_EQ(prompts.MessageTexts()[0],
            "ERROR : Cannot open the uninstall information file " + cmd.infoPath + ".");
}
