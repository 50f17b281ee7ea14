// The distribution end to end, each program in a process of its own: setup.exe /S installs
// it into a fresh directory, the installed tarnw.exe docks and is closed, the uninstall
// string registered with Windows is run with /S, and afterwards drive C: (outside the
// Windows and temporary directories) and the uninstall key are as they were before.
// The test and the programs are 32-bit: every registry read here is of the 32-bit view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "desktop_toolbars.h"
#include "pending_renames.h"
#include "registry.h"
#include "test_env.h"
#include "text.h"
#include "machine_state.h"
#include "uninst_paths.h"
#include "win_fixture.h"
#include "windows_version.h"

#ifndef KEY_WOW64_32KEY
#define KEY_WOW64_32KEY 0x0200
#endif

namespace {

const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSettingsKey[] = "Software\\Tarnwick";

std::string ReadMachineString(const std::string& key, const char* name) {
  HKEY h;
  std::string value;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &h) !=
      ERROR_SUCCESS)
    return value;
  char buf[1024] = "";
  DWORD size = sizeof(buf) - 1;
  if (RegQueryValueExA(h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size) ==
      ERROR_SUCCESS)
    value.assign(buf);
  RegCloseKey(h);
  return value;
}

struct Process {
  PROCESS_INFORMATION pi = {};
  bool Start(const std::string& commandLine, const std::string& dir) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    std::string line = commandLine;
    return CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &si,
                          &pi) != 0;
  }
  DWORD Wait(DWORD ms) {
    if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) {
      TerminateProcess(pi.hProcess, 99);
      WaitForSingleObject(pi.hProcess, 5000);
      return 0xFFFFFFFF;
    }
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    return code;
  }
  ~Process() {
    if (pi.hProcess) {
      if (WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi.hProcess, 99);
      CloseHandle(pi.hProcess);
      CloseHandle(pi.hThread);
    }
  }
};

struct WindowQuery {
  DWORD pid;
  HWND exclude;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND h, LPARAM p) {
  WindowQuery* q = reinterpret_cast<WindowQuery*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  if (owner != q->pid || h == q->exclude || !IsWindowVisible(h)) return TRUE;
  if (q->exclude && !GetDlgItem(h, IDYES)) return TRUE;
  q->found = h;
  return FALSE;
}

// The bar (caption "Tarnwick") of the process, or, with exclude, its question box.
HWND WaitForWindow(DWORD pid, HWND exclude) {
  for (int i = 0; i < 600; ++i) {
    if (!exclude) {
      HWND bar = FindWindowA(nullptr, "Tarnwick");
      DWORD owner = 0;
      if (bar) GetWindowThreadProcessId(bar, &owner);
      if (bar && owner == pid && IsWindowVisible(bar)) return bar;
    } else {
      WindowQuery q = {pid, exclude, nullptr};
      EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&q));
      if (q.found) return q.found;
    }
    Sleep(50);
  }
  return nullptr;
}

// Closes the bar as its user does, confirming the question; true when it ended with 0.
bool CloseBar(Process& bar, HWND wnd) {
  PostMessageA(wnd, WM_CLOSE, 0, 0);
  HWND box = WaitForWindow(bar.pi.dwProcessId, wnd);
  if (!box) return false;
  PostMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
  return bar.Wait(30000) == 0;
}

DWORD InstallDistribution(const std::string& dist, const std::string& installDir,
                          const std::string& group) {
  Process setup;
  if (!setup.Start("\"" + dist + "\\setup.exe\" /S \"/D=" + installDir + "\" \"/GROUP=" + group + "\"",
                   dist))
    return 0xFFFFFFFF;
  return setup.Wait(120000);
}

}  // namespace

TEST(DistributionEndToEnd, InstallRunAndRemoveLeaveTheMachineAsItWas) {
  const std::string dist = WindowsPath(DIST_DIR);
  ASSERT_TRUE(FileExists(dist + "\\setup.exe")) << dist;
  const std::string product = "Tarnwick";
  const std::string uninstKey = std::string(kUninstallRoot) + "\\" + product;
  ASSERT_TRUE(ReadMachineString(uninstKey, "UninstallString").empty())
      << "Tarnwick is installed on this machine already";
  const std::string programFiles =
      ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
  ASSERT_FALSE(programFiles.empty());
  const std::string installDir =
      programFiles + Format("\\Tarnwick E2E %lu", GetCurrentProcessId());
  const std::string group = Format("Tarnwick E2E %lu", GetCurrentProcessId());
  ASSERT_FALSE(DirExists(installDir));

  const std::set<std::string> filesBefore = ListDriveC();
  const std::set<std::string> keyBefore = ListUninstallKey();

  EXPECT_EQ(InstallDistribution(dist, installDir, group), 0u);
  for (const char* name : {"tarnw.exe", "tarnw.rtf", "Uninstall.exe", "README.txt", "tgrep.exe",
                           ".UnInst.inf", ".Install.Log"})
    EXPECT_TRUE(FileExists(installDir + "\\" + name)) << name;
  std::set<std::string> installed = ListDriveC();
  std::string added = Differences(filesBefore, installed);
  EXPECT_NE(added.find(group + "\\Tarnwick.lnk"), std::string::npos) << added;
  EXPECT_NE(added.find(group + "\\Tarnwick Help.lnk"), std::string::npos) << added;
  EXPECT_NE(Differences(keyBefore, ListUninstallKey()), "") << "the registration";
  const std::string uninstallString = ReadMachineString(uninstKey, "UninstallString");
  EXPECT_EQ(uninstallString,
            "\"" + installDir + "\\Uninstall.exe\" \"" + installDir + "\\.UnInst.inf\"");

  // Run the installed bar: it docks at the screen's edge (at the top below any toolbar the
  // session's shell still holds there); close it and confirm.
  bool settingsBefore = KeyExists(HKEY_CURRENT_USER, kSettingsKey);
  const int top = TopEdgeLeftToOthers();
  {
    Process bar;
    ASSERT_TRUE(bar.Start("\"" + installDir + "\\tarnw.exe\"", installDir));
    HWND wnd = WaitForWindow(bar.pi.dwProcessId, nullptr);
    ASSERT_NE(wnd, nullptr) << "the bar's window";
    RECT r;
    GetWindowRect(wnd, &r);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    bool docked = (r.left == 0 && r.right == cx && (r.top == top || r.bottom == cy)) ||
                  (r.top == 0 && r.bottom == cy && (r.left == 0 || r.right == cx));
    EXPECT_TRUE(docked) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    EXPECT_TRUE(CloseBar(bar, wnd));
  }
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kSettingsKey)) << "the bar stores its settings";

  // Remove it with what Windows would run, made silent.
  {
    Process uninstall;
    ASSERT_TRUE(uninstall.Start(uninstallString + " /S", TempDirPath()));
    EXPECT_EQ(uninstall.Wait(120000), 0u);
  }
  // The uninstaller's last step runs after it has ended: give it time to finish.
  for (int i = 0; i < 300 && DirExists(installDir); ++i) Sleep(100);
  ForgetPendingBelow(TempDirPath() + "\\TarnwUninst");

  EXPECT_FALSE(DirExists(installDir));
  std::printf("compared %u entries of drive C: and %u of the uninstall key before and after\n",
              unsigned(filesBefore.size()), unsigned(keyBefore.size()));
  EXPECT_EQ(Differences(filesBefore, ListDriveC()), "");
  EXPECT_EQ(Differences(keyBefore, ListUninstallKey()), "");
  // The user's settings are the user's.
  EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, kSettingsKey));
  if (!settingsBefore) RegDeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey);
}

// The bar still runs while it is removed: its file and then the emptied folder go at the
// next start of Windows, the uninstaller says so with exit status 3, and its log stays
// until then. After that start the machine is as it was. (Windows 95: see below.)
TEST(DistributionEndToEnd, RemovalWhileTheBarRunsFinishesAtTheNextStart) {
  const std::string dist = WindowsPath(DIST_DIR);
  const std::string uninstKey = std::string(kUninstallRoot) + "\\Tarnwick";
  ASSERT_TRUE(ReadMachineString(uninstKey, "UninstallString").empty())
      << "Tarnwick is installed on this machine already";
  const std::string installDir =
      ReadMachineString("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir") +
      Format("\\Tarnwick Running %lu", GetCurrentProcessId());
  const std::string group = Format("Tarnwick Running %lu", GetCurrentProcessId());
  bool settingsBefore = KeyExists(HKEY_CURRENT_USER, kSettingsKey);
  const MachineState before = CaptureMachineState();

  ASSERT_EQ(InstallDistribution(dist, installDir, group), 0u);
  const std::string uninstallString = ReadMachineString(uninstKey, "UninstallString");
  Process bar;
  ASSERT_TRUE(bar.Start("\"" + installDir + "\\tarnw.exe\"", installDir));
  HWND wnd = WaitForWindow(bar.pi.dwProcessId, nullptr);
  ASSERT_NE(wnd, nullptr) << "the bar's window";
  {
    Process uninstall;
    ASSERT_TRUE(uninstall.Start(uninstallString + " /S", TempDirPath()));
    EXPECT_EQ(uninstall.Wait(120000), RunsAsWindows95() ? 1u : 3u);
  }
  if (RunsAsWindows95()) {
    // Windows 95 cannot delete the running program at its next start: the uninstaller removes
    // the rest, keeps the program, its own file and the registration, and says so. Run again
    // once the bar is closed, it finishes.
    EXPECT_TRUE(FileExists(installDir + "\\tarnw.exe"));
    EXPECT_FALSE(FileExists(installDir + "\\tgrep.exe"));
    EXPECT_TRUE(FileExists(installDir + "\\Uninstall.exe"));
    EXPECT_EQ(ReadMachineString(uninstKey, "UninstallString"), uninstallString);
    EXPECT_NE(ReadText(installDir + "\\.UnInst.Log")
                  .find("Could not remove file " + installDir + "\\tarnw.exe (error "),
              std::string::npos);
    EXPECT_TRUE(CloseBar(bar, wnd));
    // The program's file is free a moment after its process has ended.
    for (int i = 0; i < 100; ++i) {
      HANDLE file = CreateFileA((installDir + "\\tarnw.exe").c_str(), DELETE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
      if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        break;
      }
      Sleep(100);
    }
    const auto pendingBefore = ReadPendingRenames();
    Process again;
    ASSERT_TRUE(again.Start(uninstallString + " /S", TempDirPath()));
    EXPECT_EQ(again.Wait(120000), 0u);
    for (int i = 0; i < 300 && DirExists(installDir); ++i) Sleep(100);
    ForgetNewPendingRenames(pendingBefore, "\\TarnwUninst");
    EXPECT_FALSE(DirExists(installDir));
    EXPECT_EQ(Differences(before, CaptureMachineState()), "");
    if (!settingsBefore) RegDeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey);
    return;
  }
  for (int i = 0; i < 300 && FileExists(installDir + "\\Uninstall.exe"); ++i) Sleep(100);
  ForgetPendingBelow(TempDirPath() + "\\TarnwUninst");
  EXPECT_TRUE(FileExists(installDir + "\\tarnw.exe"));
  EXPECT_FALSE(FileExists(installDir + "\\tgrep.exe"));
  EXPECT_FALSE(FileExists(installDir + "\\.UnInst.inf"));
  EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, uninstKey));
  const std::string log = ReadText(installDir + "\\.UnInst.Log");
  EXPECT_NE(log.find("File " + installDir + "\\tarnw.exe is in use: removed at the next start"),
            std::string::npos)
      << log;
  std::vector<std::string> pending = PendingRemovals();
  auto position = [&](const std::string& p) {
    for (size_t i = 0; i < pending.size(); ++i)
      if (EqualNoCase(pending[i], p)) return static_cast<int>(i);
    return -1;
  };
  EXPECT_GE(position(installDir + "\\tarnw.exe"), 0);
  EXPECT_GT(position(installDir + "\\.UnInst.Log"), position(installDir + "\\tarnw.exe"));
  EXPECT_GT(position(installDir), position(installDir + "\\.UnInst.Log"));

  // Closed properly, the bar gives its screen edge back.
  EXPECT_TRUE(CloseBar(bar, wnd));
  ASSERT_TRUE(SimulateRestart());
  EXPECT_FALSE(DirExists(installDir));
  EXPECT_EQ(Differences(AfterRestart(before), CaptureMachineState()), "");
  if (!settingsBefore) RegDeleteKeyTree(HKEY_CURRENT_USER, kSettingsKey);
}
