// Files in use on NT: replaced at the next start through delayed moves, which Windows
// records machine-wide (this program runs under a lock and removes its own entries).
#include "install_fixture.h"

namespace {

class DelayedMoveTest : public InstallRunTest {
 protected:
  void TearDown() override {
    RemovePendingRenames(dir.substr(dir.rfind('\\') + 1));
    InstallRunTest::TearDown();
  }
};

TEST_F(DelayedMoveTest, FilesInUseOnNTAreScheduledWithMoveFileEx) {
  CopyFixture(kV2, dist, "held.exe");
  CopyFixture(kV2, dist, "running.exe");
  std::string held = CopyFixture(kV1, inst, "held.exe");
  std::string running = CopyFixture(kV1, inst, "running.exe");
  CHelperProcess holder("hold", held);
  CHelperProcess program("run", running);
  ASSERT_TRUE(holder.Ready());
  ASSERT_TRUE(program.Ready());
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("held.exe", "(NULL)") + FileLine("running.exe", "(NULL)"),
                  kPlatformNT4, Choices()));
  std::string log = Log();
  EXPECT_EQ(Count(log, "\tFile is in use... NT: MoveFileEx() OK\n\tFile is installed or scheduled OK\n"),
            2u)
      << log;
  EXPECT_TRUE(s->rebootNeeded);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kReboot});
  std::string pending = PendingRenames();
  for (const std::string& target : {held, running}) {
    EXPECT_EQ(ReadTextFile(target + ".tmp"), ReadTextFile(FixturePath(kV2)));
    EXPECT_NE(pending.find(target + ".tmp"), std::string::npos) << pending;
    EXPECT_NE(Uninst().find("file 0 0 " + target + "\n"), std::string::npos);
    // The copy is recorded, so that the uninstaller takes it and cancels the replacement.
    EXPECT_NE(Uninst().find("tmp " + target + ".tmp\nfile 0 0 " + target + "\n"), std::string::npos);
  }
  EXPECT_TRUE(FileExists(dist + "\\held.exe")) << "the distribution keeps its file";
}

}  // namespace
