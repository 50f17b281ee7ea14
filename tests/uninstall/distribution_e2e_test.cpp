// The distribution end to end, each program in a process of its own: setup.exe /S installs
// it into a fresh directory, the installed tarnw.exe docks and is closed, the uninstall
// string registered with Windows is run with /S, and afterwards drive C: (outside the
// Windows and temporary directories) and the uninstall key are as they were before.
// The test and the programs are 32-bit: every registry read here is of the 32-bit view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "registry.h"
#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "win_fixture.h"

#ifndef KEY_WOW64_32KEY
#define KEY_WOW64_32KEY 0x0200
#endif

namespace {

const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSettingsKey[] = "Software\\Tarnwick";

std::string SystemDirPath(UINT (WINAPI* get)(LPSTR, UINT)) {
  char buf[MAX_PATH] = "";
  get(buf, sizeof(buf));
  return StripTrailingBackslash(buf);
}

std::string TempDirPath() {
  char buf[MAX_PATH] = "";
  GetTempPathA(sizeof(buf), buf);
  return StripTrailingBackslash(buf);
}

// Every directory and file below dir as "path|size|write time", skipping the excluded trees.
void ListTree(const std::string& dir, const std::vector<std::string>& excluded,
              std::set<std::string>& out) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = dir + "\\" + name;
    if (std::any_of(excluded.begin(), excluded.end(),
                    [&](const std::string& e) { return EqualNoCase(e, path); }))
      continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      out.insert(path + "\\");
      ListTree(path, excluded, out);
    } else {
      out.insert(Format("%s|%lu|%08lx%08lx", path.c_str(), fd.nFileSizeLow,
                        fd.ftLastWriteTime.dwHighDateTime, fd.ftLastWriteTime.dwLowDateTime));
    }
  } while (FindNextFileA(h, &fd));
  FindClose(h);
}

std::set<std::string> ListDriveC() {
  std::set<std::string> out;
  ListTree("C:", {SystemDirPath(GetWindowsDirectoryA), TempDirPath()}, out);
  return out;
}

// The key's subkeys and values with their data, recursively.
void ListKey(HKEY parent, const std::string& path, std::set<std::string>& out) {
  HKEY key;
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
    return;
  out.insert(path + "\\");
  char name[1024];
  BYTE data[4096];
  for (DWORD i = 0;; ++i) {
    DWORD nameLen = sizeof(name), dataLen = sizeof(data), type = 0;
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS)
      break;
    std::string v = path + "\\" + name + Format("=%lu:", type);
    for (DWORD b = 0; b < dataLen; ++b) v += Format("%02x", data[b]);
    out.insert(v);
  }
  std::vector<std::string> subkeys;
  for (DWORD i = 0;; ++i) {
    DWORD nameLen = sizeof(name);
    if (RegEnumKeyExA(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    subkeys.push_back(name);
  }
  RegCloseKey(key);
  for (const std::string& s : subkeys) ListKey(parent, path + "\\" + s, out);
}

std::set<std::string> ListUninstallKey() {
  std::set<std::string> out;
  ListKey(HKEY_LOCAL_MACHINE, kUninstallRoot, out);
  return out;
}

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

std::string Differences(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::string d;
  for (const std::string& s : before)
    if (!after.count(s)) d += "\n  gone:  " + s;
  for (const std::string& s : after)
    if (!before.count(s)) d += "\n  added: " + s;
  return d;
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

  // Install.
  {
    Process setup;
    ASSERT_TRUE(setup.Start("\"" + dist + "\\setup.exe\" /S \"/D=" + installDir + "\" \"/GROUP=" +
                                group + "\"",
                            dist));
    EXPECT_EQ(setup.Wait(120000), 0u);
  }
  for (const char* name : {"tarnw.exe", "Uninstall.exe", "README.txt", "tgrep.exe", ".UnInst.inf",
                           ".Install.Log"})
    EXPECT_TRUE(FileExists(installDir + "\\" + name)) << name;
  std::set<std::string> installed = ListDriveC();
  std::string added = Differences(filesBefore, installed);
  EXPECT_NE(added.find(group + "\\Tarnwick.lnk"), std::string::npos) << added;
  EXPECT_NE(Differences(keyBefore, ListUninstallKey()), "") << "the registration";
  const std::string uninstallString = ReadMachineString(uninstKey, "UninstallString");
  EXPECT_EQ(uninstallString,
            "\"" + installDir + "\\Uninstall.exe\" \"" + installDir + "\\.UnInst.inf\"");

  // Run the installed bar: it docks at the screen's edge; close it and confirm.
  bool settingsBefore = KeyExists(HKEY_CURRENT_USER, kSettingsKey);
  {
    Process bar;
    ASSERT_TRUE(bar.Start("\"" + installDir + "\\tarnw.exe\"", installDir));
    HWND wnd = WaitForWindow(bar.pi.dwProcessId, nullptr);
    ASSERT_NE(wnd, nullptr) << "the bar's window";
    RECT r;
    GetWindowRect(wnd, &r);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    bool docked = (r.left == 0 && r.right == cx && (r.top == 0 || r.bottom == cy)) ||
                  (r.top == 0 && r.bottom == cy && (r.left == 0 || r.right == cx));
    EXPECT_TRUE(docked) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    PostMessageA(wnd, WM_CLOSE, 0, 0);
    HWND box = WaitForWindow(bar.pi.dwProcessId, wnd);
    ASSERT_NE(box, nullptr) << "the exit question";
    PostMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    EXPECT_EQ(bar.Wait(30000), 0u);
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
