// The Grep window against its peers, measured in one run under Wine: tgrep.exe for the same
// search, and a bare report list view taking the same rows. Prints figures; asserts nothing.
//   grep_window_bench TREE TGREP_EXE
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "app.h"
#include "bar_messages.h"
#include "frame.h"
#include "grep_resource.h"
#include "grep_row.h"
#include "grep_thread.h"
#include "thread_lists.h"

CWinApp theApp;

namespace {

size_t MemoryInUse() {
  PROCESS_MEMORY_COUNTERS counters = {};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage;
}

// tgrep.exe -r over the tree, its items into a file; the seconds it took.
double RunTgrep(const std::string& exe, const std::string& tree, const std::string& out) {
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, 0, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = file;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + exe + "\" -r needle \"" + tree + "\"";
  const double start = BenchSeconds();
  if (!CreateProcessA(nullptr, &cmd[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
    std::fprintf(stderr, "cannot start %s\n", exe.c_str());
    std::exit(2);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  const double seconds = BenchSeconds() - start;
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(file);
  return seconds;
}

std::vector<std::string> ReadItems(const std::string& path) {
  std::vector<std::string> items;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) items.push_back(line);
  return items;
}

// A bare report list view in a window of its own taking the rows: one insertion and three
// cell texts per row; redrawing, it repaints at every insertion under Wine.
double FillBareList(const std::vector<GrepRow>& rows, bool redrawing) {
  HWND frame = CreateWindowExA(0, "STATIC", "bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 700, 400,
                               nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL,
                              0, 0, 680, 380, frame, nullptr, nullptr, nullptr);
  const char* titles[4] = {"FileName", "Line", "Line Contents", "Path"};
  for (int c = 0; c < 4; ++c) {
    LVCOLUMNA column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<char*>(titles[c]);
    column.cx = 120;
    SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
  }
  // Its fastest way: visible, but not redrawing while it takes them.
  if (!redrawing) SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  const double start = BenchSeconds();
  for (size_t r = 0; r < rows.size(); ++r) {
    const GrepRow& row = rows[r];
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(r);
    item.pszText = const_cast<char*>(row.fileName.c_str());
    int at = static_cast<int>(SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
    const std::string* cells[3] = {&row.lineText, &row.contents, &row.directory};
    for (int c = 0; c < 3; ++c) {
      LVITEMA cell = {};
      cell.iSubItem = c + 1;
      cell.pszText = const_cast<char*>(cells[c]->c_str());
      SendMessageA(list, LVM_SETITEMTEXTA, at, reinterpret_cast<LPARAM>(&cell));
    }
    if ((r & 255) == 0) {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
  }
  const double seconds = BenchSeconds() - start;
  DestroyWindow(frame);
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: grep_window_bench TREE TGREP_EXE\n");
    return 64;
  }
  const std::string tree = argv[1], tgrep = argv[2];
  theApp.AttachToMainThread(GetModuleHandleA(nullptr));
  theApp.SetSettingsKey("Software\\TarnwickBench");
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES | ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);

  char temp[MAX_PATH];
  GetTempPathA(sizeof temp, temp);
  const std::string itemsFile = std::string(temp) + "grep_window_bench_items.txt";
  const double tgrepSeconds = RunTgrep(tgrep, tree, itemsFile);
  std::vector<std::string> items = ReadItems(itemsFile);
  DeleteFileA(itemsFile.c_str());
  std::vector<GrepRow> rows;
  size_t textBytes = 0;
  for (const std::string& item : items) {
    rows.push_back(ParseGrepItem(item, false));
    textBytes += item.size();
  }
  const double bareSeconds = FillBareList(rows, false);
  // Redrawing at every row it is far too slow for them all: the first 2000 show it.
  const std::vector<GrepRow> firstRows(rows.begin(), rows.begin() + std::min<size_t>(rows.size(), 2000));
  const double bareRedrawingSeconds = FillBareList(firstRows, true);

  // The Grep window, started as the bar starts it.
  auto lists = std::make_shared<CBarThreadLists>();
  CGrepThread* thread = new CGrepThread({std::make_shared<CBarLink>(), lists, "0.0.0.0"});
  lists->AddGrep(thread);
  thread->CreateThread();
  HWND frame = nullptr;
  for (int i = 0; i < 500 && !(frame = thread->GetMainWndHandle()); ++i) Sleep(20);
  if (!frame) {
    std::fprintf(stderr, "no Grep window\n");
    return 2;
  }
  HWND form = GetDlgItem(frame, 0xE900);
  HWND closeButton = GetDlgItem(form, IDC_GREP_CLOSE);
  SetDlgItemTextA(form, IDC_GREP_PATTERN, "needle");
  SetDlgItemTextA(form, IDC_GREP_SPEC, "*.*");
  CheckDlgButton(form, IDC_GREP_RECURSE, BST_CHECKED);
  SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(tree.c_str()));

  // The search, pressed as a click would; while it runs (Close disabled) the window is asked
  // to answer a message again and again: the longest wait is how long it could not repaint.
  const size_t memoryBefore = MemoryInUse();
  double start = BenchSeconds();
  PostMessageA(form, WM_COMMAND, IDOK, 0);
  while (IsWindowEnabled(closeButton) && BenchSeconds() - start < 10) Sleep(1);
  double longestWait = 0;
  while (!IsWindowEnabled(closeButton)) {
    const double asked = BenchSeconds();
    DWORD_PTR ignored;
    SendMessageTimeoutA(form, WM_NULL, 0, 0, SMTO_BLOCK, 10000, &ignored);
    if (BenchSeconds() - asked > longestWait) longestWait = BenchSeconds() - asked;
    Sleep(5);
  }
  const double windowSeconds = BenchSeconds() - start;
  const size_t memoryAfter = MemoryInUse();
  const int windowRows = static_cast<int>(SendDlgItemMessageA(form, IDC_GREP_RESULTS, LVM_GETITEMCOUNT, 0, 0));

  // Abort half a second into a second search, with a close request behind it, which the
  // window carries out once the engine has returned: the time until the window is gone.
  PostMessageA(form, WM_COMMAND, IDOK, 0);
  Sleep(500);
  const double abortAt = BenchSeconds();
  PostMessageA(form, WM_COMMAND, IDOK, 0);
  PostMessageA(frame, WM_CLOSE, 0, 0);
  while (IsWindow(frame) && BenchSeconds() - abortAt < 30) Sleep(1);
  const double abortSeconds = BenchSeconds() - abortAt;

  std::printf("Grep window benchmark (insertion: one LVM_INSERTITEM and three LVM_SETITEMTEXT per item as the engine delivers it, redraw held and the rows shown every 100 ms; no owner-data list)\n");
  std::printf("rows: tgrep %zu, Grep window %d; rows' text %zu bytes\n", items.size(), windowRows, textBytes);
  std::printf("tgrep.exe            %8.2f s\n", tgrepSeconds);
  std::printf("bare list view       %8.2f s (redrawing at every row, the first %zu rows: %.2f s)\n",
              bareSeconds, firstRows.size(), bareRedrawingSeconds);
  std::printf("Grep window          %8.2f s\n", windowSeconds);
  const double bound = tgrepSeconds + 1.25 * bareSeconds;
  std::printf("bound tgrep + 1.25 x bare = %.2f s; window / bound = %.2f\n", bound, windowSeconds / bound);
  std::printf("memory for the rows  %8.1f MB = %.1f x their text\n", (memoryAfter - memoryBefore) / 1048576.0,
              double(memoryAfter - memoryBefore) / double(textBytes ? textBytes : 1));
  std::printf("longest wait for the window during the search %.0f ms\n", longestWait * 1000);
  std::printf("Abort (and the close behind it) took effect after %.0f ms\n", abortSeconds * 1000);
  Sleep(300);
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\TarnwickBench");
  return 0;
}
