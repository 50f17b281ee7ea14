// The Program Manager path against the machine's real "PROGMAN" DDE server (it needs the X
// display). Its groups are machine-wide: this program runs under a lock and deletes its group.
#include "install_fixture.h"
#include "startmenu.h"

#include <ddeml.h>
#include <shlobj.h>

namespace {

// Runs an installation as kPlatformNT351 and follows one shortcut through its results: the
// uninstall log, the link file in a Programs folder and the group list read back by
// ListProgmanGroups. The fixture's group name ties the steps together: the test passes it in as
// the program folder, and TearDown uses it to remove the group. SpecialFolder gives an empty
// string when the folder cannot be had.
std::string SpecialFolder(int csidl) {
  char buf[MAX_PATH] = {};
  return SHGetSpecialFolderPathA(nullptr, buf, csidl, FALSE) ? buf : "";
}

HDDEDATA CALLBACK NoCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

class ProgmanTest : public InstallRunTest {
 protected:
  void TearDown() override {
    DWORD inst = 0;
    if (DdeInitializeA(&inst, NoCallback, APPCMD_CLIENTONLY, 0) == DMLERR_NO_ERROR) {
      HSZ hsz = DdeCreateStringHandleA(inst, "PROGMAN", CP_WINANSI);
      HCONV conv = DdeConnect(inst, hsz, hsz, nullptr);
      std::string cmd = "[DeleteGroup(" + group + ")]";
      // The length counts the terminating zero, since a CF_TEXT command is a zero-terminated
      // string. The call is synchronous and waits up to 10 seconds, so the group is dealt with
      // before the folders below are touched.
      DdeClientTransaction(reinterpret_cast<BYTE*>(&cmd[0]), static_cast<DWORD>(cmd.size() + 1),
                           conv, nullptr, CF_TEXT, XTYP_EXECUTE, 10000, nullptr);
      DdeDisconnect(conv);
      DdeFreeStringHandle(inst, hsz);
      DdeUninitialize(inst);
    }
    // The group may have been made for the user or for the whole machine, so both places are
    // cleared. The link goes first because RemoveDirectoryA removes only an empty folder.
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
      std::string folder = SpecialFolder(csidl) + "\\" + group;
      DeleteFileA((folder + "\\One.lnk").c_str());
      RemoveDirectoryA(folder.c_str());
    }
    InstallRunTest::TearDown();
  }
  // The process id keeps the name apart from groups of other test processes running at the same
  // time.
  std::string group = "Tarnwick Test " + std::to_string(GetCurrentProcessId());
};

TEST_F(ProgmanTest, GroupAndItemAreMadeAndListed) {
  WriteTestFile(dist, "one.txt", "1");
  InstallChoices c = Choices();
  c.programFolderName = group;
  ASSERT_TRUE(Run(ScriptHead(2) + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") +
                      FileLine("one.txt", "(NULL)", 1, "One"),
                  kPlatformNT351, c));
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{kDone}) << "no DDE failure";
  EXPECT_NE(Uninst().find("pmngr " + group + "@One\n"), std::string::npos);
  std::string link;
  for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
    std::string candidate = SpecialFolder(csidl) + "\\" + group + "\\One.lnk";
    if (FileExists(candidate)) link = candidate;
  }
  ASSERT_FALSE(link.empty()) << "the item became a link in a Programs folder";
  EXPECT_EQ(LinkTarget(link), inst + "\\one.txt");

  std::vector<std::string> groups;
  ASSERT_TRUE(ListProgmanGroups(*s, groups));
  EXPECT_NE(std::find(groups.begin(), groups.end(), group), groups.end());
  // The server sends the group names as lines, so a carriage return or an empty name here would
  // mean that the reply was split wrongly.
  for (const std::string& g : groups) {
    EXPECT_EQ(g.find('\r'), std::string::npos);
    EXPECT_FALSE(g.empty());
  }
}

}  // namespace
