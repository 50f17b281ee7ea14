#include "test_env.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#ifdef _WIN32
#include <windows.h>

#include "lock.h"
#include "registry.h"
#else
#include <unistd.h>

#include <mutex>
#endif

namespace fs = std::filesystem;

namespace {
#ifdef _WIN32
// The Windows builds have no std::mutex (the compilers' win32 thread model).
CLock g_lock;
using Hold = CLockGuard;
#else
std::mutex g_lock;
using Hold = std::lock_guard<std::mutex>;
#endif
std::vector<fs::path> g_dirs;
int g_counter = 0;

unsigned long ProcessId() {
#ifdef _WIN32
  return GetCurrentProcessId();
#else
  return static_cast<unsigned long>(getpid());
#endif
}

// Declared after g_dirs, so it is destroyed first and the list is still there to walk.
struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    for (const fs::path& d : g_dirs) fs::remove_all(d, ec);
#ifdef _WIN32
    RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey());
#endif
  }
} g_cleanup;
}  // namespace

std::string MakeTestDir() {
  Hold hold(g_lock);
  fs::path base = fs::temp_directory_path();
  fs::path dir;
  // Skips folders left by an earlier process with the same id: if tarnw-test-812-1 exists,
  // tarnw-test-812-2 is tried.
  do {
    dir = base / ("tarnw-test-" + std::to_string(ProcessId()) + "-" + std::to_string(++g_counter));
  } while (fs::exists(dir));
  fs::create_directories(dir);
  g_dirs.push_back(dir);
  std::string s = dir.string();
  while (s.size() > 1 && (s.back() == '\\' || s.back() == '/')) s.pop_back();
  return s;
}

std::string WriteTestFile(const std::string& dir, const std::string& name,
                          const std::string& contents) {
  fs::path p = fs::path(dir) / name;
  fs::create_directories(p.parent_path());
  // Binary mode keeps "\n" from becoming "\r\n" on Windows.
  std::ofstream out(p, std::ios::binary);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  return p.string();
}

#ifdef _WIN32
const std::string& TestSettingsKey() {
  // Built on the first call and kept, so the tick count cannot change between calls.
  static const std::string key =
      "Software\\TarnwickTest\\" + std::to_string(ProcessId()) + "_" +
      std::to_string(GetTickCount());
  return key;
}

void SetLaterWriteTime(const std::string& path) {
  FILETIME later = {};
  SYSTEMTIME st = {2030, 1, 2, 1, 12, 0, 0, 0};
  SystemTimeToFileTime(&st, &later);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &later);
  CloseHandle(h);
}

void PumpWaitingMessages() {
  MSG msg;
  for (int round = 0; round < 3; ++round) {
    for (int n = 0; n < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}
#endif
