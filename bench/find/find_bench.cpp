// The Find window's search against "cmd /c dir /s /b *.h" on one generated tree, in the same
// run: 20,000 files in 2,000 folders, 5,000 of them *.H. Prints the times, their ratios, a
// breakdown (walk, message pump, row insertion) and how soon STOP takes effect. Figures only:
// nothing here passes or fails.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>

#include "../bench_clock.h"
#include "app.h"
#include "find_resource.h"
#include "find_thread.h"
#include "find_view.h"
#include "pump.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "text.h"
#include "win32_dir_source.h"
#include "window_harness.h"

CTarnwApp theApp;

namespace {

void MakeTree(const std::string& root) {
  CreateDirectoryA(root.c_str(), nullptr);
  int file = 0;
  for (int top = 0; top < 40; ++top) {
    const std::string a = root + Format("\\D%02d", top);
    CreateDirectoryA(a.c_str(), nullptr);
    for (int sub = 0; sub < 50; ++sub) {
      const std::string b = a + Format("\\S%02d", sub);  // 40 * 50 = 2,000 folders
      CreateDirectoryA(b.c_str(), nullptr);
      for (int i = 0; i < 10; ++i, ++file) {  // 10 files each, every fourth *.H
        const std::string name = b + Format(file % 4 == 0 ? "\\F%05d.H" : "\\F%05d.C", file);
        HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD wrote = 0;
        WriteFile(h, "0123456789", 10 + (file % 7) * 100, &wrote, nullptr);
        CloseHandle(h);
      }
    }
  }
}

double TimeDir(const std::string& root) {
  std::string cmd = "cmd /c dir /s /b " + root + "\\*.h > NUL";
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  const double start = BenchSeconds();
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi))
    return -1;
  WaitForSingleObject(pi.hProcess, INFINITE);
  const double took = BenchSeconds() - start;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return took;
}

// The walk alone, and the walk with the pump after every step, without rows.
class CCountingWalk : public IWalkVisitor {
 public:
  explicit CCountingWalk(bool pump) : m_pump(pump) {}
  int found = 0;
  bool Continue() override { return !m_pump || PumpLongOperationMessages(); }
  void Found(const std::string&, const WalkEntry&) override { ++found; }

 private:
  bool m_pump;
};

double TimeWalk(const std::string& root, bool pump, int& found) {
  CWin32DirSource source;
  CCountingWalk walk(pump);
  const double start = BenchSeconds();
  WalkTree(source, root, {"*.H"}, walk);
  found = walk.found;
  return BenchSeconds() - start;
}

struct WindowSearch {
  double seconds = 0;
  int rows = 0;
  std::string status;
};

bool SearchRunning(HWND form) { return WindowText(GetDlgItem(form, IDC_FIND_SEARCH)) == "STOP Search"; }

// Presses Start Search as a click would (the command runs in the window's own loop) and
// waits for the button to read "Start Search" again.
double RunSearchFromClick(HWND form, HWND stopPressAfterMs = nullptr, DWORD afterMs = 0) {
  PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
  while (!SearchRunning(form)) Sleep(0);
  const double start = BenchSeconds();
  if (stopPressAfterMs) {
    Sleep(afterMs);
    const double pressed = BenchSeconds();
    PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
    while (SearchRunning(form)) Sleep(1);
    return BenchSeconds() - pressed;
  }
  while (SearchRunning(form)) Sleep(1);
  return BenchSeconds() - start;
}

WindowSearch TimeWindowSearch(HWND form, CFindView* view, const std::string& minSize,
                              const std::string& startDate) {
  RunOnWindowThread(form, [&] {
    SetWindowTextA(GetDlgItem(form, IDC_FIND_SPECS), "*.H");
    SetWindowTextA(GetDlgItem(form, IDC_FIND_MIN_SIZE), minSize.c_str());
    SetWindowTextA(GetDlgItem(form, IDC_FIND_START_DATE), startDate.c_str());
  });
  WindowSearch result;
  result.seconds = RunSearchFromClick(form);
  RunOnWindowThread(form, [&] {
    result.rows = view->m_list.GetItemCount();
    result.status = WindowText(GetDlgItem(form, IDC_FIND_STATUS));
  });
  return result;
}

// STOP pressed 300 ms into a search: how long until the search has stopped.
double StopLatency(HWND form) { return RunSearchFromClick(form, form, 300); }

}  // namespace

int main() {
  theApp.AttachToMainThread(GetModuleHandleA(nullptr));
  theApp.SetSettingsKey("Software\\TarnwickBench");
  InitCommonControls();
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "tarnwick-find-bench";
  std::printf("Generating the tree under %s ...\n", root.c_str());
  MakeTree(root);

  CTarnwDlg bar;
  auto* thread = static_cast<CFindThread*>(CreateFindThread(bar.ContextForWindows()));
  bar.m_threads.AddFind(thread);
  HWND frame = StartUiThreadAndWait(thread);
  if (!frame) return 1;
  CFindView* view = thread->m_pView;
  HWND form = view->m_hWnd;
  RunOnWindowThread(form, [&] {
    view->m_dirList.Clear();
    view->m_dirList.AddEntry(ToUpper(root));
  });

  TimeDir(root);  // warm the caches
  const double dir = TimeDir(root);
  int walked = 0, pumped = 0;
  const double walk = TimeWalk(root, false, walked);
  const double walkPump = TimeWalk(root, true, pumped);
  const WindowSearch plain = TimeWindowSearch(form, view, "", "");
  const WindowSearch filtered = TimeWindowSearch(form, view, "200", "1/1/1990");
  const double stop = StopLatency(form);

  std::printf("cmd /c dir /s /b *.h          %7.3f s\n", dir);
  std::printf("Find *.H, no filters           %7.3f s  %6.2f x dir  (%d rows; %s)\n", plain.seconds,
              plain.seconds / dir, plain.rows, plain.status.c_str());
  std::printf("Find *.H, date and size filter %7.3f s  %6.2f x dir  (%d rows)\n", filtered.seconds,
              filtered.seconds / dir, filtered.rows);
  std::printf("  breakdown: walk %.3f s (%d found), message pump %.3f s, row insertion %.3f s\n", walk,
              walked, walkPump - walk, plain.seconds - walkPump);
  std::printf("STOP Search took effect after %.0f ms\n", stop * 1000);

  PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
  for (int i = 0; i < 500 && bar.m_threads.Count(CBarThreadLists::kFind); ++i) Sleep(10);
  std::string rm = "cmd /c rmdir /s /q " + root;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessA(nullptr, &rm[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  return 0;
}
