// The version-aware copy against real files: versioned fixture programs, plain files with
// chosen dates, read-only and held-open copies.
#include <gtest/gtest.h>

#include "scripted_prompts.h"
#include "setup_test_util.h"
#include "test_env.h"
#include "vercopy.h"

namespace {

const char kV1[] = "setup_fixture_v1_0_0_0.exe";
const char kV105[] = "setup_fixture_v1_0_0_5.exe";
const char kV2[] = "setup_fixture_v2_0_0_0.exe";

// Each test puts an "app.exe" into src, dst or both, calls the copy and checks three things: the
// returned flags, the file that is left and the log.
class VerCopyTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDir();
    src = dir + "\\src";
    dst = dir + "\\dst";
    CreateDirectoryA(src.c_str(), nullptr);
    CreateDirectoryA(dst.c_str(), nullptr);
    OpenLog(s, dir);
  }
  // Does no harm after a test has called Log(), since CloseLog accepts a session whose log is
  // already closed.
  void TearDown() override { CloseLog(s); }
  // The directory existingDir is where the copy to compare and delete lies. Left empty it becomes
  // dst, so a test that wants to pass an empty one must call MyVerInstallFile itself.
  DWORD Install(DWORD flags = 0, const std::string& existingDir = "") {
    return MyVerInstallFile(s, flags, "app.exe", "app.exe", src, dst,
                            existingDir.empty() ? dst : existingDir);
  }
  // The date is set after writing, because writing sets it to the present. The parameter dir hides
  // the member of that name.
  std::string Text(const std::string& dir, const char* text, int year) {
    std::string p = WriteTestFile(dir, "app.exe", text);
    SetWriteYear(p, year);
    return p;
  }
  // Closes the log for good, so it belongs after the last Install() of a test; keep the text in a
  // variable to search it more than once.
  std::string Log() { return CloseLog(s); }

  CScriptedPrompts prompts;
  CSetupSession s;
  std::string dir, src, dst;
};

TEST_F(VerCopyTest, NewerVersionReplacesTheCopyWithTheWholeLog) {
  CopyFixture(kV2, src, "app.exe");
  CopyFixture(kV1, dst, "app.exe");
  EXPECT_EQ(Install(), 0u);
  EXPECT_EQ(ReadTextFile(dst + "\\app.exe"), ReadTextFile(FixturePath(kV2)));
  // The log is compared character for character, including the places where two messages share a
  // line.
  EXPECT_EQ(Log(), "\t  MyVerInstallFile(app.exe --> app.exe)\n"
                   "\t\tSrc = " + src + "\\app.exe\n"
                   "\t\tDst = " + dst + "\\app.exe\n"
                   "\t\tSrc exist.\n"
                   "\t\tDst exist\n"
                   "\t\tComparsion are done by file version.\n"
                   "\t\tsrc=(131072,0) dst=(65536,0).\n"
                   "\t\tPrepering for copy...\n"
                   "\t\tOld file must (eventually) be deleted... \t\tFile installed OK.\n");
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(VerCopyTest, EqualOrHigherInstalledVersionIsKept) {
  // The cases are an equal version, one that is higher in the low half (5 against 0) and one that
  // is higher in the high half although its low half is smaller.
  struct Case {
    const char* source;
    const char* installed;
    const char* versions;
  } cases[] = {
      {kV1, kV1, "src=(65536,0) dst=(65536,0)."},
      {kV1, kV105, "src=(65536,0) dst=(65536,5)."},
      {kV105, kV2, "src=(65536,5) dst=(131072,0)."},
  };
  for (const Case& c : cases) {
    // Both files are overwritten in each round, so no case depends on the one before.
    CopyFixture(c.source, src, "app.exe");
    CopyFixture(c.installed, dst, "app.exe");
    EXPECT_EQ(Install(), static_cast<DWORD>(VIF_MISMATCH | VIF_SRCOLD)) << c.versions;
    EXPECT_EQ(ReadTextFile(dst + "\\app.exe"), ReadTextFile(FixturePath(c.installed)));
  }
  std::string log = Log();
  // The log was read once after the loop and holds all three calls.
  for (const Case& c : cases) EXPECT_NE(log.find(c.versions), std::string::npos) << log;
  EXPECT_NE(log.find("\t\tDst are more up to date than src.\n"), std::string::npos);
  // The copy is turned down before any preparation starts, so the installed file is not touched.
  EXPECT_EQ(log.find("Prepering for copy"), std::string::npos);
}

TEST_F(VerCopyTest, WithoutVersionsTheDateDecides) {
  Text(src, "new", 2020);
  Text(dst, "old", 2020);
  // A tie keeps the installed copy, as with equal versions. VIF_MISMATCH is missing from the
  // result because no versions were compared.
  EXPECT_EQ(Install(), static_cast<DWORD>(VIF_SRCOLD)) << "equal dates";
  EXPECT_EQ(ReadTextFile(dst + "\\app.exe"), "old");
  Text(dst, "old", 2021);
  EXPECT_EQ(Install(), static_cast<DWORD>(VIF_SRCOLD)) << "installed copy newer";
  // Of 2020 against 2020, 2021 and 2019, just the last makes the source newer.
  Text(dst, "old", 2019);
  EXPECT_EQ(Install(), 0u) << "source newer";
  EXPECT_EQ(ReadTextFile(dst + "\\app.exe"), "new");
  std::string log = Log();
  EXPECT_NE(log.find("\t\tFailed to get version info size on src. Error "), std::string::npos);
  EXPECT_NE(log.find("\t\tComparsion are defaulting to file date...\n"
                     "\t\tDst are newer than the install file.\n"),
            std::string::npos)
      << log;
}

TEST_F(VerCopyTest, VersionedSourceOverUnversionedCopyIsCopiedWithoutDates) {
  CopyFixture(kV1, src, "app.exe");
  // By date the source would lose, 2000 against 2030. The copy still succeeds, which shows that a
  // version on the source alone settles the matter.
  SetWriteYear(src + "\\app.exe", 2000);
  Text(dst, "plain", 2030);
  EXPECT_EQ(Install(), 0u);
  EXPECT_EQ(ReadTextFile(dst + "\\app.exe"), ReadTextFile(FixturePath(kV1)));
  std::string log = Log();
  EXPECT_NE(log.find("\t\tFailed to get version info size on dst. Error "), std::string::npos);
  EXPECT_EQ(log.find("file date"), std::string::npos) << log;
}

TEST_F(VerCopyTest, ReadOnlyCopyNeedsForce) {
  CopyFixture(kV2, src, "app.exe");
  std::string installed = CopyFixture(kV1, dst, "app.exe");
  SetFileAttributesA(installed.c_str(), FILE_ATTRIBUTE_READONLY);
  // The source is newer, so the comparison passes and the read-only attribute alone stops the
  // copy, leaving the old file.
  EXPECT_EQ(Install(), static_cast<DWORD>(VIF_WRITEPROT));
  EXPECT_EQ(ReadTextFile(installed), ReadTextFile(FixturePath(kV1)));
  EXPECT_EQ(Install(kViffForceInstall), 0u);
  EXPECT_EQ(ReadTextFile(installed), ReadTextFile(FixturePath(kV2)));
  std::string log = Log();
  EXPECT_NE(log.find("\t\tOld file must (eventually) be deleted... Not called with permission to "
                     "delete readonly files... Aborting operation.\n"),
            std::string::npos);
  EXPECT_NE(log.find("\t\tOld file must (eventually) be deleted... File is prepered for delete... "
                     "\t\tFile installed OK.\n"),
            std::string::npos)
      << log;
  // The search starts at the first call's refusal, so it covers just the forced call. The first
  // call did compare versions, and searching from the start would find that.
  EXPECT_EQ(log.find("Comparsion", log.find("Not called")), std::string::npos)
      << "the forced call compares nothing";
}

TEST_F(VerCopyTest, MissingSourceIsReportedWithoutAMessage) {
  // Neither directory holds a file here. The caller learns of it from the result and the log, not
  // from a prompt.
  EXPECT_EQ(Install(), static_cast<DWORD>(VIF_CANNOTREADSRC));
  EXPECT_NE(Log().find("\t\t**VIF_CANNOTREADSRC\n"), std::string::npos);
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(VerCopyTest, CopyHeldOpenByAnotherProcessIsInUse) {
  CopyFixture(kV2, src, "app.exe");
  std::string installed = CopyFixture(kV1, dst, "app.exe");
  CHelperProcess holder("hold", installed);
  ASSERT_TRUE(holder.Ready());
  // Its version information cannot be read (32); the forced call cannot delete it.
  EXPECT_EQ(Install(), static_cast<DWORD>(VIF_CANNOTREADDST));
  // Forcing skips the comparison, so this call gets as far as the deletion and fails there. Error
  // 32 is Windows' sharing violation in both calls.
  EXPECT_EQ(Install(kViffForceInstall), static_cast<DWORD>(VIF_CANNOTDELETE | VIF_FILEINUSE));
  std::string log = Log();
  EXPECT_NE(log.find("\t\tFailed to get version info size on dst. Error 32\n"), std::string::npos);
  EXPECT_NE(log.find(" **Failed. Error code 32\n\t\t**Aborting operation du to error.\n"),
            std::string::npos)
      << log;
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(VerCopyTest, SystemAttributeMeansInUse) {
  CopyFixture(kV2, src, "app.exe");
  std::string installed = CopyFixture(kV1, dst, "app.exe");
  // Set before the helper takes the file.
  SetFileAttributesA(installed.c_str(), FILE_ATTRIBUTE_SYSTEM);
  CHelperProcess holder("hold", installed);
  ASSERT_TRUE(holder.Ready());
  // The same held file without the attribute gives VIF_CANNOTDELETE as well. Here the attribute
  // alone leads to the in-use result.
  EXPECT_EQ(Install(kViffForceInstall), static_cast<DWORD>(VIF_FILEINUSE));
  EXPECT_NE(Log().find("\t\tSystem attribute on file.. Assuming file in use...\n"), std::string::npos);
}

TEST_F(VerCopyTest, FailedCopyShowsItsMessage) {
  CopyFixture(kV1, src, "app.exe");
  std::string missingDir = dir + "\\no such dir";
  // Called directly because Install() would replace the empty last argument with dst. With no
  // existing copy to look at, the call goes straight to copying.
  EXPECT_EQ(MyVerInstallFile(s, 0, "app.exe", "app.exe", src, missingDir, ""),
            static_cast<DWORD>(VIF_CANNOTCREATE));
  // An assertion, since the next line reads element 0.
  ASSERT_EQ(prompts.MessageTexts().size(), 1u);
  EXPECT_EQ(prompts.MessageTexts()[0],
            src + "\\app.exe --> " + missingDir + "\\app.exe\r\nCopy failed.");
  std::string log = Log();
  // Error 3 means that the path was not found: the target directory was never made.
  EXPECT_NE(log.find("\t\tPrepering for copy...\n\t\tcBuf Error code 3\n"), std::string::npos)
      << "no existing-copy directory: nothing compared or deleted\n" << log;
}

TEST_F(VerCopyTest, CopyOverAnInUseTargetIsASharingViolation) {
  CopyFixture(kV2, src, "app.exe");
  std::string other = dir + "\\other";
  // Two copies of version 1 exist in this test: the held one in other, where the new file should
  // go, and a free one in dst, which is compared.
  std::string target = CopyFixture(kV1, other, "app.exe");
  CHelperProcess holder("hold", target);
  ASSERT_TRUE(holder.Ready());
  // The existing copy lies elsewhere (a shared file found in a Windows directory).
  CopyFixture(kV1, dst, "app.exe");
  // Version 2 beats the copy in dst, so that copy is deleted first. Writing to the held target
  // then fails with error 32.
  EXPECT_EQ(MyVerInstallFile(s, 0, "app.exe", "app.exe", src, other, dst),
            static_cast<DWORD>(VIF_SHARINGVIOLATION | VIF_FILEINUSE));
  // The deletion is not taken back when the copy fails afterwards.
  EXPECT_FALSE(FileExists(dst + "\\app.exe")) << "the compared copy was deleted";
  EXPECT_NE(Log().find("\t\tcBuf Error code 32\n"), std::string::npos);
}

}  // namespace
