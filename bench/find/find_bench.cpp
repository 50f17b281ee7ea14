// The Find window's search against "cmd /c dir /s /b *.h" in the same run, on two trees: one
// generated here, 20,000 files in 2,000 folders, 5,000 of them *.H; and one given (made by
// run.sh) where 100,000 files are found. The window's list runs on both paths: owner-data,
// and the classic one of common controls without owner-data lists (forced). Prints the times,
// their ratios, a breakdown (walk, message pump, rows), how soon STOP takes effect and how
// long clearing and closing take. Figures only: nothing here passes or fails.
//   find_bench [TREE_100K]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../answering_prompts.h"
#include "../bench_clock.h"
#include "app.h"
#include "find_resource.h"
#include "find_thread.h"
#include "find_view.h"
#include "pump.h"
#include "system_functions.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "text.h"
#include "win32_dir_source.h"
#include "window_harness.h"

CTarnwApp theApp;

namespace {

// Folders that already exist are kept and CREATE_ALWAYS truncates old files, so a tree left by an
// earlier run is simply written again.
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
        // The file number runs on across folders, so the *.H files fall unevenly: the first folder
        // gets 0, 4 and 8, the second 12 and 16. Over 20,000 files that makes 5,000.
        const std::string name = b + Format(file % 4 == 0 ? "\\F%05d.H" : "\\F%05d.C", file);
        HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD wrote = 0;
        WriteFile(h, "0123456789", 10 + (file % 7) * 100, &wrote, nullptr);
        CloseHandle(h);
      }
    }
  }
}

// Returns -1 when the process cannot be started. Both dir and the redirection to NUL are cmd's
// own, hence "cmd /c"; the redirection keeps console output out of the time.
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

// The walk alone, and the walk with the pump after every step (as the search's, or as it was:
// a PeekMessage at every step), without rows.
enum class Pump { None, Search, PeekAlways };

class CCountingWalk : public IWalkVisitor {
 public:
  explicit CCountingWalk(Pump pump) : m_pump(pump) {}
  int found = 0, checks = 0;
  bool Continue() override {
    ++checks;
    if (m_pump == Pump::Search) return PumpLongOperationMessages() != FALSE;
    if (m_pump == Pump::PeekAlways) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
    return true;
  }
  void Found(const std::string&, const WalkEntry&) override { ++found; }

 private:
  Pump m_pump;
};

double TimeWalk(const std::string& root, Pump pump, int& found, int* checks = nullptr) {
  CWin32DirSource source;
  CCountingWalk walk(pump);
  const double start = BenchSeconds();
  WalkTree(source, root, {"*.H"}, walk);
  found = walk.found;
  if (checks) *checks = walk.checks;
  return BenchSeconds() - start;
}

// One look at an empty queue, in seconds, for the search's pump and for a PeekMessage: the
// medians of seven rounds of each, alternating.
void PumpCallSeconds(double& pump, double& peek) {
  CCountingWalk walks[2] = {CCountingWalk(Pump::Search), CCountingWalk(Pump::PeekAlways)};
  std::vector<double> rounds[2];
  for (int round = 0; round < 7; ++round) {
    for (int w = 0; w < 2; ++w) {
      const int calls = 20000;
      const double start = BenchSeconds();
      for (int i = 0; i < calls; ++i) walks[w].Continue();
      rounds[w].push_back((BenchSeconds() - start) / calls);
    }
  }
  for (auto& r : rounds) std::sort(r.begin(), r.end());
  pump = rounds[0][3];
  peek = rounds[1][3];
}

struct WindowSearch {
  double seconds = 0;
  int rows = 0;
  std::string status;
};

// The button's caption is the state polled here, so this text must match the window's exactly;
// with another caption the first wait below would never end.
bool SearchRunning(HWND form) { return WindowText(GetDlgItem(form, IDC_FIND_SEARCH)) == "STOP Search"; }

// Presses Start Search as a click would (the command runs in the window's own loop) and
// waits for the button to read "Start Search" again; with stopAfterMs, presses STOP that
// long into the search and returns how long the search took to stop.
double RunSearchFromClick(HWND form, DWORD stopAfterMs = 0) {
  PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
  while (!SearchRunning(form)) Sleep(0);
  const double start = BenchSeconds();
  if (stopAfterMs) {
    Sleep(stopAfterMs);
    const double pressed = BenchSeconds();
    PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
    while (SearchRunning(form)) Sleep(1);
    return BenchSeconds() - pressed;
  }
  while (SearchRunning(form)) Sleep(1);
  return BenchSeconds() - start;
}

// A Find window as the bar starts one, its list on one path, searching one tree.
class CFindWindow {
 public:
  CFindWindow(CTarnwDlg& bar, const std::string& root, bool classic) : m_bar(bar) {
    std::unique_ptr<CAbsentSystemFunction> older(classic ? new CAbsentSystemFunction("DllGetVersion") : nullptr);
    auto* thread = static_cast<CFindThread*>(CreateFindThread(bar.ContextForWindows()));
    bar.m_threads.AddFind(thread);
    frame = StartUiThreadAndWait(thread);
    if (!frame) std::exit(1);
    view = thread->m_pView;
    form = view->m_hWnd;
    RunOnWindowThread(form, [&] {
      view->m_dirList.Clear();
      view->m_dirList.AddEntry(ToUpper(root));
    });
  }
  ~CFindWindow() {
    if (IsWindow(frame)) Close();
  }
  WindowSearch Search(const std::string& minSize, const std::string& startDate) {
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
  double StopLatency() { return RunSearchFromClick(form, 300); }
  double ClearTime() {
    double seconds = 0;
    RunOnWindowThread(form, [&] {
      const double start = BenchSeconds();
      view->m_list.DeleteAllRows();
      seconds = BenchSeconds() - start;
    }, 120000);
    return seconds;
  }
  double Close() {
    const double start = BenchSeconds();
    PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    while (IsWindow(frame) && BenchSeconds() - start < 120) Sleep(1);
    for (int i = 0; i < 500 && m_bar.m_threads.Count(CBarThreadLists::kFind); ++i) Sleep(10);
    return BenchSeconds() - start;
  }

  HWND frame = nullptr, form = nullptr;
  CFindView* view = nullptr;

 private:
  CTarnwDlg& m_bar;
};

void RemoveTree(const std::string& root) {
  std::string rm = "cmd /c rmdir /s /q " + root;
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  if (CreateProcessA(nullptr, &rm[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &si, &pi)) {
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
}

}  // namespace

int main(int argc, char** argv) {
  theApp.AttachToMainThread(GetModuleHandleA(nullptr));
  theApp.SetSettingsKey("Software\\TarnwickBench");
  InitCommonControls();
  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string root = std::string(temp) + "tarnwick-find-bench";
  std::printf("Generating the tree under %s ...\n", root.c_str());
  MakeTree(root);
  CTarnwDlg bar;
  CAnsweringPrompts prompts;

  TimeDir(root);  // warm the caches
  const double dir = TimeDir(root);
  int walked = 0, checks = 0;
  const double walk = TimeWalk(root, Pump::None, walked, &checks);
  double pumpCall = 0, peekCall = 0;
  PumpCallSeconds(pumpCall, peekCall);
  const double pump = checks * pumpCall;
  std::printf("20,000 files, 5,000 found: cmd /c dir /s /b *.h %.3f s\n", dir);
  for (bool classic : {false, true}) {
    CFindWindow window(bar, root, classic);
    const WindowSearch plain = window.Search("", "");
    const WindowSearch filtered = window.Search("200", "1/1/1990");
    const double stop = window.StopLatency();
    const char* path = classic ? "classic" : "owner-data";
    std::printf("  %-10s Find *.H, no filters            %7.3f s  %5.2f x dir  (%d rows; %s)\n", path,
                plain.seconds, plain.seconds / dir, plain.rows, plain.status.c_str());
    std::printf("  %-10s Find *.H, date and size filter  %7.3f s  %5.2f x dir  (%d rows)\n", path,
                filtered.seconds, filtered.seconds / dir, filtered.rows);
    std::printf("  %-10s breakdown: walk %.3f s, message pump %.3f s (%d checks of %.1f us; a PeekMessage"
                " at every step: %.1f us, %.3f s), rows and the rest %.3f s; STOP took effect after %.0f ms\n",
                path, walk, pump, checks, pumpCall * 1e6, peekCall * 1e6, checks * peekCall,
                plain.seconds - walk - pump, stop * 1000);
  }
  RemoveTree(root);

  if (argc > 1) {
    const std::string big = argv[1];
    TimeDir(big);
    const double bigDir = TimeDir(big);
    int found = 0;
    const double bigWalk = TimeWalk(big, Pump::Search, found);
    std::printf("A tree where %d files are found: cmd /c dir /s /b *.h %.3f s; the walk with the pump %.3f s\n",
                found, bigDir, bigWalk);
    for (bool classic : {false, true}) {
      CFindWindow window(bar, big, classic);
      const WindowSearch all = window.Search("", "");
      const double clear = window.ClearTime();
      window.Search("", "");
      const double close = window.Close();
      std::printf("  %-10s Find *.H %8.3f s  %5.2f x dir  (%d rows; %s); clearing the rows %.0f ms, closing"
                  " the window %.0f ms\n",
                  classic ? "classic" : "owner-data", all.seconds, all.seconds / bigDir, all.rows,
                  all.status.c_str(), clear * 1000, close * 1000);
    }
  }
  for (const std::string& text : prompts.Texts()) std::printf("message: %s\n", text.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TarnwickBench");
  return 0;
}
