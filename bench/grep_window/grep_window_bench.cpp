// The Grep window against tgrep.exe alone for the same search, measured in one run under
// Wine, on two trees: one of 100,000 matching lines and one of 1,000,000 over 10,000 files.
// For each the window's list runs on both paths (owner-data, and the classic one of common
// controls without owner-data lists, forced). Prints figures; asserts nothing.
//   grep_window_bench TREE_100K TREE_1M TGREP_EXE
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../answering_prompts.h"
#include "../bench_clock.h"
#include "app.h"
#include "bar_messages.h"
#include "frame.h"
#include "grep_resource.h"
#include "grep_thread.h"
#include "grep_view.h"
#include "system_functions.h"
#include "thread_lists.h"
#include "window_harness.h"

CWinApp theApp;

namespace {

size_t MemoryInUse() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// tgrep.exe -r over the tree, its items into a file: the seconds it took, its items and
// their bytes.
struct TgrepRun {
  double seconds = 0;
  size_t items = 0, bytes = 0;
};

TgrepRun RunTgrep(const std::string& exe, const std::string& tree, const std::string& out) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, 0, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = file;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + exe + "\" -r needle \"" + tree + "\"";
  TgrepRun run;
  const double start = BenchSeconds();
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(2);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  run.seconds = BenchSeconds() - start;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(file);
  std::ifstream in(out, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    ++run.items;
    run.bytes += line.size();
  }
  DeleteFileA(out.c_str());
  return run;
}

// One Grep window, started as the bar starts it, with its list on one path.
class CGrepWindow {
 public:
  explicit CGrepWindow(bool classic) {
    std::unique_ptr<CAbsentSystemFunction> older(classic ? new CAbsentSystemFunction("DllGetVersion") : nullptr);
    m_thread = new CGrepThread({std::make_shared<CBarLink>(), m_lists, "0.0.0.0"});
    m_lists->AddGrep(m_thread);
    frame = StartUiThreadAndWait(m_thread);
    if (!frame) {
      std::fprintf(stderr, "no Grep window\n");
      std::exit(2);
    }
    form = GetDlgItem(frame, 0xE900);
    RunOnWindowThread(frame, [&] {
      view = dynamic_cast<CGrepView*>(static_cast<CFrameWnd*>(CWnd::FromHandle(frame))->GetActiveView());
    });
  }
  ~CGrepWindow() {
    if (IsWindow(frame)) Close();
  }

  // The search for "needle" in tree, pressed as a click would; while it runs (Close
  // disabled) the window is asked to answer a message again and again.
  struct Search {
    double seconds = 0, longestWait = 0;
    size_t memory = 0;
    int rows = 0;
  };
  Search Run(const std::string& tree) {
    SetDlgItemTextA(form, IDC_GREP_PATTERN, "needle");
    SetDlgItemTextA(form, IDC_GREP_SPEC, "*.*");
    CheckDlgButton(form, IDC_GREP_RECURSE, BST_CHECKED);
    SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tree.c_str()));
    Search search;
    const size_t before = MemoryInUse();
    const double start = BenchSeconds();
    PostMessageA(form, WM_COMMAND, IDOK, 0);
    HWND closeButton = GetDlgItem(form, IDC_GREP_CLOSE);
    while (IsWindowEnabled(closeButton) && BenchSeconds() - start < 10) Sleep(1);
    while (!IsWindowEnabled(closeButton)) {
      const double asked = BenchSeconds();
      DWORD_PTR ignored;
      SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_BLOCK, 30000, &ignored);
      if (BenchSeconds() - asked > search.longestWait) search.longestWait = BenchSeconds() - asked;
      Sleep(5);
    }
    search.seconds = BenchSeconds() - start;
    search.memory = MemoryInUse() - before;
    search.rows = static_cast<int>(SendDlgItemMessageA(form, IDC_GREP_RESULTS, LVM_GETITEMCOUNT, 0, 0));
    return search;
  }
  // Abort pressed half a second into a search: until the window is idle again.
  double AbortLatency() {
    PostMessageA(form, WM_COMMAND, IDOK, 0);
    Sleep(500);
    const double pressed = BenchSeconds();
    PostMessageA(form, WM_COMMAND, IDOK, 0);
    while (!IsWindowEnabled(GetDlgItem(form, IDC_GREP_CLOSE))) Sleep(1);
    return BenchSeconds() - pressed;
  }
  // A new search's clearing of the rows, on the window's thread.
  double ClearTime() {
    double seconds = 0;
    RunOnWindowThread(frame, [&] {
      const double start = BenchSeconds();
      view->m_results.DeleteAllRows();
      seconds = BenchSeconds() - start;
    }, 120000);
    return seconds;
  }
  // Closing the window: until it is gone.
  double Close() {
    const double start = BenchSeconds();
    PostMessageA(frame, WM_CLOSE, 0, 0);
    while (IsWindow(frame) && BenchSeconds() - start < 120) Sleep(1);
    for (int i = 0; i < 500 && m_lists->Count(CBarThreadLists::kGrep); ++i) Sleep(10);
    return BenchSeconds() - start;
  }

  HWND frame = nullptr, form = nullptr;
  CGrepView* view = nullptr;  // on the window's own thread only

 private:
  std::shared_ptr<CBarThreadLists> m_lists = std::make_shared<CBarThreadLists>();
  CGrepThread* m_thread = nullptr;
};

void PrintSearch(const char* label, const TgrepRun& tgrep, const CGrepWindow::Search& search) {
  std::printf("  %-10s %8.2f s  %5.2f x tgrep.exe  rows %d%s  memory for the rows %6.1f MB = %.2f x their text"
              "  longest wait %.0f ms\n",
              label, search.seconds, search.seconds / tgrep.seconds, search.rows,
              static_cast<size_t>(search.rows) < tgrep.items ? " (the list is full)" : "", search.memory / 1048576.0,
              double(search.memory) / double(tgrep.bytes ? tgrep.bytes : 1), search.longestWait * 1000);
}

// Abort, clearing and closing with the window's rows in place.
void PrintCase(const char* label, bool classic, const std::string& tree) {
  CGrepWindow window(classic);
  window.Run(tree);
  const double clear = window.ClearTime();
  window.Run(tree);
  const double abort = window.AbortLatency();
  window.Run(tree);
  const double close = window.Close();
  std::printf("  %-10s Abort took effect after %.0f ms; clearing the rows %.0f ms; closing the window %.0f ms\n",
              label, abort * 1000, clear * 1000, close * 1000);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: grep_window_bench TREE_100K TREE_1M TGREP_EXE\n");
    return 64;
  }
  const std::string trees[2] = {argv[1], argv[2]}, tgrep = argv[3];
  theApp.AttachToMainThread(GetModuleHandleA(nullptr));
  theApp.SetSettingsKey("Software\\TarnwickBench");
  InitCommonControlClasses(ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS);
  CAnsweringPrompts prompts;

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string itemsFile = std::string(temp) + "grep_window_bench_items.txt";
  std::printf("Grep window benchmark: owner-data list, and the classic list (forced) beside; memory is the"
              " process's private bytes after the search less before it\n");
  // The larger tree first: the process's memory then grows by what its rows take, not into
  // what an earlier window left free.
  for (int t = 1; t >= 0; --t) {
    RunTgrep(tgrep, trees[t], itemsFile);  // warm the caches
    // tgrep.exe before, between and after the window's two searches; its median is the peer.
    TgrepRun runs[3];
    runs[0] = RunTgrep(tgrep, trees[t], itemsFile);
    CGrepWindow::Search searches[2];
    {
      CGrepWindow window(false);
      searches[0] = window.Run(trees[t]);
    }
    runs[1] = RunTgrep(tgrep, trees[t], itemsFile);
    {
      CGrepWindow window(true);
      searches[1] = window.Run(trees[t]);
    }
    runs[2] = RunTgrep(tgrep, trees[t], itemsFile);
    std::sort(runs, runs + 3, [](const TgrepRun& a, const TgrepRun& b) { return a.seconds < b.seconds; });
    const TgrepRun& run = runs[1];
    std::printf("%s: tgrep.exe %.2f s (median of %.2f, %.2f, %.2f), %zu rows, their text %.1f MB\n",
                t == 0 ? "100,000 rows" : "1,000,000 rows", run.seconds, runs[0].seconds, runs[1].seconds,
                runs[2].seconds, run.items, run.bytes / 1048576.0);
    PrintSearch("owner-data", run, searches[0]);
    PrintSearch("classic", run, searches[1]);
    if (t == 1) {
      PrintCase("owner-data", false, trees[t]);
      PrintCase("classic", true, trees[t]);
    }
  }
  for (const std::string& text : prompts.Texts()) std::printf("message: %s\n", text.c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TarnwickBench");
  return 0;
}
