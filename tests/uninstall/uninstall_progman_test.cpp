// Program Manager items through the "PROGMAN" DDE service (Wine answers it with a display):
// an item made the way the installer makes it is removed by its "pmngr" line.
#include <gtest/gtest.h>

#include <windows.h>
#include <ddeml.h>
#include <shlobj.h>

#include "hand_install.h"
#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"

namespace {

HDDEDATA CALLBACK NoDdeEvents(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
  return nullptr;
}

// Sends the commands to the Program Manager; false when one fails.
bool ProgmanCommands(const std::vector<std::string>& commands) {
  DWORD inst = 0;
  if (DdeInitializeA(&inst, NoDdeEvents, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) return false;
  HSZ name = DdeCreateStringHandleA(inst, "PROGMAN", CP_WINANSI);
  HCONV conv = DdeConnect(inst, name, name, nullptr);
  bool ok = conv != nullptr;
  for (const std::string& c : commands)
    ok = ok && DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(c.c_str())),
                                    static_cast<DWORD>(c.size() + 1), conv, nullptr, CF_TEXT,
                                    XTYP_EXECUTE, 10000, nullptr) != nullptr;
  if (conv) DdeDisconnect(conv);
  DdeFreeStringHandle(inst, name);
  DdeUninitialize(inst);
  return ok;
}

// Where the Program Manager keeps the group's item as a link, or empty.
std::string FindItemLink(const std::string& group, const std::string& item) {
  for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
    char folder[MAX_PATH];
    if (SHGetSpecialFolderPathA(nullptr, folder, csidl, FALSE)) {
      std::string link = std::string(folder) + "\\" + group + "\\" + item + ".lnk";
      if (FileExists(link)) return link;
    }
  }
  return std::string();
}

}  // namespace

TEST(UninstallProgman, ItemIsRemovedThroughDde) {
  HandInstall h = MakeHandInstall(true, false);
  std::string group = Format("Tarnwick Test %lu", GetCurrentProcessId());
  std::string target = h.dir + "\\tarnw.exe";
  ASSERT_TRUE(ProgmanCommands({Format("[CreateGroup(%s)]", group.c_str()),
                               Format("[AddItem(\"%s\",\"Tarnwick\",\"%s\",0,0,0,\"%s\")]",
                                      target.c_str(), target.c_str(), h.dir.c_str())}));
  std::string link = FindItemLink(group, "Tarnwick");
  ASSERT_FALSE(link.empty());
  h.extraLines = "pmngr " + group + "@Tarnwick\r\n";
  h.WriteInfo();
  UninstallCommand cmd;
  cmd.silent = true;
  cmd.infoPath = h.info;
  int status = RunUninstall(cmd, TestRoots());
  bool linkLeft = FileExists(link);
  // The group stays unless the Program Manager reports it empty: take it away ourselves.
  ProgmanCommands({Format("[DeleteGroup(%s)]", group.c_str())});
  RemoveDirectoryA(ParentPath(link).c_str());
  EXPECT_EQ(status, kUninstallDone);
  EXPECT_FALSE(linkLeft);
  EXPECT_FALSE(FileExists(target));
}
