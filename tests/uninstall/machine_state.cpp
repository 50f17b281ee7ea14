/*
 * Takes a snapshot of what an installation can change on the machine as sets of text lines, and
 * compares two such snapshots or clears away what the later one added. Files and registry entries
 * carry their size, time or data inside the line, so set membership alone tells whether something
 * changed. A test captures the state first, runs the programs, then captures again for Differences
 * or hands the first state to RemoveAdditions. RemoveAdditions takes the lines apart again, so it
 * depends on the exact form ListTree and ListKey write.
 */
#include "machine_state.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "pending_renames.h"
#include "registry.h"
#include "text.h"
#include "uninst_paths.h"

#ifndef KEY_WOW64_32KEY
#define KEY_WOW64_32KEY 0x0200
#endif

namespace {

const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kSharedDlls[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Takes GetWindowsDirectoryA or GetSystemDirectoryA, which share this signature. The buffer starts
// empty, so a failing call yields an empty path.
std::string SystemDirPath(UINT(WINAPI* get)(LPSTR, UINT)) {
  char buf[MAX_PATH] = "";
  get(buf, sizeof(buf));
  return StripTrailingBackslash(buf);
}

// Every directory and file below dir as "path|size|write time", skipping the excluded trees.
void ListTree(const std::string& dir, const std::vector<std::string>& excluded,
              std::set<std::string>& out) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  // A folder that cannot be opened still has its own line from the caller, only without contents.
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = dir + "\\" + name;
    // The comparison is on the whole path, so the excluded paths must come without a trailing
    // backslash. An excluded folder gets no line of its own either.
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

// The key's subkeys and values with their data, recursively.
void ListKey(HKEY parent, const std::string& path, std::set<std::string>& out) {
  HKEY key;
  // A missing key adds nothing, while an empty one adds its "path\" line, so the two differ in a
  // comparison.
  if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
    return;
  out.insert(path + "\\");
  char name[1024];
  BYTE data[4096];
  for (DWORD i = 0;; ++i) {
    // RegEnumValueA overwrites both lengths with the sizes it found, so they are set anew for each
    // value.
    DWORD nameLen = sizeof(name), dataLen = sizeof(data), type = 0;
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS)
      break;
    // A DWORD value n of 1 becomes "path\n=4:01000000": the type, then the bytes in memory order.
    // Such a line never ends in a backslash, which is how keys are told from values later.
    std::string v = path + "\\" + name + Format("=%lu:", type);
    for (DWORD b = 0; b < dataLen; ++b) v += Format("%02x", data[b]);
    out.insert(v);
  }
  // The names are collected first so that this key is closed before the recursion opens the next
  // ones.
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

// A missing file gives the same empty text as an empty one.
std::string ReadWininit() {
  std::string path = SystemDirPath(GetWindowsDirectoryA) + "\\wininit.ini";
  std::string text;
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return text;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0) text.append(buf, n);
  CloseHandle(h);
  return text;
}

}  // namespace

// GetTempPathA takes its arguments in the other order, so SystemDirPath cannot serve here.
std::string TempDirPath() {
  char buf[MAX_PATH] = "";
  GetTempPathA(sizeof(buf), buf);
  return StripTrailingBackslash(buf);
}

std::set<std::string> ListDriveC() {
  std::set<std::string> out;
  // ListTree adds the backslash itself: "C:" is searched as "C:\*".
  ListTree("C:", {SystemDirPath(GetWindowsDirectoryA), TempDirPath()}, out);
  return out;
}

std::set<std::string> ListUninstallKey() {
  std::set<std::string> out;
  ListKey(HKEY_LOCAL_MACHINE, kUninstallRoot, out);
  return out;
}

MachineState CaptureMachineState() {
  MachineState m;
  m.files = ListDriveC();
  m.uninstallKey = ListUninstallKey();
  ListKey(HKEY_LOCAL_MACHINE, kSharedDlls, m.sharedDlls);
  for (const auto& pair : ReadPendingRenames()) m.pending.insert(pair.first + " -> " + pair.second);
  m.wininit = ReadWininit();
  return m;
}

// A changed entry shows up twice, as its old line gone and its new line added.
std::string Differences(const std::set<std::string>& before, const std::set<std::string>& after) {
  std::string d;
  for (const std::string& s : before)
    if (!after.count(s)) d += "\n  gone:  " + s;
  for (const std::string& s : after)
    if (!before.count(s)) d += "\n  added: " + s;
  return d;
}

std::string Differences(const MachineState& before, const MachineState& after) {
  std::string d = Differences(before.files, after.files) +
                  Differences(before.uninstallKey, after.uninstallKey) +
                  Differences(before.sharedDlls, after.sharedDlls) +
                  Differences(before.pending, after.pending);
  if (before.wininit != after.wininit)
    d += "\n  wininit.ini was:\n" + before.wininit + "\n  is:\n" + after.wininit;
  return d;
}

void RemoveAdditions(const MachineState& before) {
  MachineState now = CaptureMachineState();
  std::vector<std::string> dirs;
  for (const std::string& f : now.files) {
    if (before.files.count(f)) continue;
    if (f.back() == '\\') {
      dirs.push_back(f.substr(0, f.size() - 1));
    } else {
      // A Windows file name cannot contain '|', so the first one ends the path.
      std::string path = f.substr(0, f.find('|'));
      // DeleteFileA fails on a read-only file.
      SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(path.c_str());
    }
  }
  // A path is longer than that of any folder above it, so longest first empties the inner folders
  // before the outer ones. RemoveDirectoryA leaves a folder that still holds something.
  std::sort(dirs.begin(), dirs.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const std::string& d : dirs) RemoveDirectoryA(d.c_str());
  for (const std::string& k : now.uninstallKey)
    if (!before.uninstallKey.count(k) && k.back() == '\\')
      RegDeleteKeyTree(HKEY_LOCAL_MACHINE, k.substr(0, k.size() - 1));
  HKEY counts;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_SET_VALUE | KEY_WOW64_32KEY, &counts) ==
      ERROR_SUCCESS) {
    for (const std::string& v : now.sharedDlls) {
      if (before.sharedDlls.count(v) || v.back() == '\\') continue;
      // Cuts "...\SharedDLLs\C:\a=b.dll=4:01000000" down to "C:\a=b.dll". The last '=' is the
      // right one, since a name may contain the sign but the type and hex data cannot.
      std::string name = v.substr(std::strlen(kSharedDlls) + 1);
      name = name.substr(0, name.rfind('='));
      RegDeleteValueA(counts, name.c_str());
    }
    RegCloseKey(counts);
  }
}

// Works on a copy, so the caller's state keeps its lists; the file lines stay as they were.
MachineState AfterRestart(MachineState state) {
  state.pending.clear();
  state.wininit.clear();
  return state;
}

bool SimulateRestart() {
  std::string line = SystemDirPath(GetSystemDirectoryA) + "\\wineboot.exe -r";
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  // True means only that the process ended within 60 seconds; its exit status is not looked at.
  bool done = WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0;
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return done;
}
