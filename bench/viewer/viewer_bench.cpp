// The viewer's benchmark (on demand, never in the tests). Prints, each against a peer of the
// same run:
//  1. opening a 2 MB text file in a viewer (its thread started as the launcher starts it,
//     until its window is published with the text loaded) against a bare rich edit control's
//     stream-in of the same bytes, in the control's own font and in the viewer's;
//  2. how long the bar's thread takes to answer a message while a viewer loads a 5 MB file
//     in its own thread, against the same load done on the bar's thread;
//  3. threads, handles and window-system objects of the process before, with 20 viewers
//     open and after closing them one by one;
//  4. reloading a file of 256 KB and of 512 KB in a viewer against opening it, and against the control
//     replacing its own text (what a reload cost before it took an empty control).
// With the argument "reload" only the fourth.
#include <windows.h>
#include <richedit.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "../bench_clock.h"
#include "prompts.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "viewer_file.h"
#include "viewer_thread.h"
#include "viewer_view.h"

CTarnwApp theApp;

namespace {

// The too-large message of the 5 MB file is answered at once, as a user would.
class CQuietPrompts : public CSystemPrompts {
 public:
  int MessageBox(HWND, const std::string&, const std::string&, UINT) override { return IDOK; }
};

double Now() { return 1000.0 * BenchSeconds(); }  // milliseconds

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::string TempFile(const std::string& name, size_t bytes) {
  char dir[MAX_PATH];
  GetTempPathA(sizeof(dir), dir);
  std::string path = std::string(dir) + name;
  std::string text;
  for (int line = 1; text.size() < bytes; ++line)
    text += "Line " + std::to_string(line) + " of the benchmark's text, with a few words more.\r\n";
  text.resize(bytes);
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(f, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(f);
  return path;
}

// A bare control's stream-in of the whole file, in ms; with the viewer's character format (its
// font as the view sets it) when asked.
double BareStreamIn(const std::string& path, bool viewerFont = false) {
  HWND edit = CreateWindowExA(0, RichEdit().className, "", WS_OVERLAPPEDWINDOW | ES_MULTILINE, 0, 0,
                              800, 600, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  SendMessageA(edit, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
  if (viewerFont) {
    CHARFORMATA cf = {};
    cf.cbSize = sizeof(cf);
    cf.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_COLOR;
    cf.dwEffects = CFE_AUTOCOLOR;
    cf.yHeight = 200;
    lstrcpynA(cf.szFaceName, "Courier New", LF_FACESIZE);
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
    SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  }
  HANDLE f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  const double start = Now();
  StreamIntoRichEdit(edit, false, [&](char* buffer, size_t size) -> size_t {
    DWORD got = 0;
    return ReadFile(f, buffer, static_cast<DWORD>(size), &got, nullptr) ? got : 0;
  });
  const double ms = Now() - start;
  CloseHandle(f);
  DestroyWindow(edit);
  Pump();
  return ms;
}

CViewerThreadBase* StartViewer(CTarnwDlg& bar, const std::string& path) {
  ViewerLaunch launch;
  launch.path = path;
  launch.readOnly = 1;
  launch.fontName = "Courier New";
  CViewerThreadBase* thread = CreateViewerThread(bar.ContextForWindows(), launch);
  bar.m_threads.AddViewer(thread);
  thread->CreateThread();
  return thread;
}

// Waits until every listed viewer has published its window; the windows.
std::vector<HWND> WaitForWindows(CTarnwDlg& bar, size_t count) {
  for (int i = 0; i < 60000; ++i) {
    std::vector<HWND> windows;
    for (const auto& e : bar.m_threads.Snapshot(CBarThreadLists::kViewers))
      if (e.hWnd) windows.push_back(e.hWnd);
    if (windows.size() >= count) return windows;
    Pump();
    Sleep(1);
  }
  return {};
}

void CloseAndWait(CTarnwDlg& bar, HWND window) {
  const size_t before = bar.m_threads.Count(CBarThreadLists::kViewers);
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  for (int i = 0; i < 20000 && bar.m_threads.Count(CBarThreadLists::kViewers) >= before; ++i) {
    Pump();
    Sleep(1);
  }
}

// The time from the start of a viewer's thread until its window is there with the text.
double ViewerOpen(CTarnwDlg& bar, const std::string& path) {
  const double start = Now();
  StartViewer(bar, path);
  std::vector<HWND> windows = WaitForWindows(bar, 1);
  const double ms = Now() - start;
  if (!windows.empty()) CloseAndWait(bar, windows[0]);
  return ms;
}

// Sends WM_NULL to a window every 5 ms from its own thread and keeps the longest wait.
struct Prober {
  HWND target;
  std::atomic<bool> stop{false};
  std::vector<double> waits;
  static DWORD WINAPI Run(LPVOID self) {
    Prober* p = static_cast<Prober*>(self);
    while (!p->stop.load()) {
      const double start = Now();
      DWORD_PTR result = 0;
      SendMessageTimeoutA(p->target, WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result);
      p->waits.push_back(Now() - start);
      Sleep(5);
    }
    return 0;
  }
};

struct Answers {
  double longest, median;
  size_t probes;
};

// Probes the bar's thread (this one, standing for it with a window of its own) while work()
// runs on it, pumping.
template <class Work>
Answers ProbeWhile(Work work) {
  HWND bar = CreateWindowExA(0, "STATIC", "bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  Prober prober;
  prober.target = bar;
  HANDLE thread = CreateThread(nullptr, 0, &Prober::Run, &prober, 0, nullptr);
  work();
  prober.stop = true;
  while (WaitForSingleObject(thread, 10) == WAIT_TIMEOUT) Pump();
  CloseHandle(thread);
  DestroyWindow(bar);
  const auto& w = prober.waits;
  return {w.empty() ? 0 : *std::max_element(w.begin(), w.end()), Median(w), w.size()};
}

struct Census {
  int threads = 0;
  int windows = 0;       // top-level windows of the process
  DWORD handles = 0;     // 0 where the system does not count them
  DWORD gdi = 0, user = 0;
};

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  if (pid == GetCurrentProcessId()) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

Census Count() {
  Census c;
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 t = {};
  t.dwSize = sizeof(t);
  for (BOOL more = Thread32First(snap, &t); more; more = Thread32Next(snap, &t))
    if (t.th32OwnerProcessID == GetCurrentProcessId()) ++c.threads;
  CloseHandle(snap);
  EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&c.windows));
  // Newer systems' counters, looked up at run time.
  using HandleCount = BOOL(WINAPI*)(HANDLE, PDWORD);
  using GuiResources = DWORD(WINAPI*)(HANDLE, DWORD);
  auto handles = reinterpret_cast<HandleCount>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetProcessHandleCount"));
  auto gui = reinterpret_cast<GuiResources>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetGuiResources"));
  if (handles) handles(GetCurrentProcess(), &c.handles);
  if (gui) {
    c.gdi = gui(GetCurrentProcess(), 0);
    c.user = gui(GetCurrentProcess(), 1);
  }
  return c;
}

void PrintCensus(const char* when, const Census& c) {
  printf("  %-20s threads %3d  top-level windows %3d  handles %5lu  gdi objects %4lu  user objects %4lu\n",
         when, c.threads, c.windows, c.handles, c.gdi, c.user);
}

// 4. A viewer built on this thread, as its own thread builds it.
void ReloadFigures(CTarnwDlg& bar, size_t bytes) {
  const std::string path = TempFile("tarnw-bench-reload.txt", bytes);
  std::vector<double> open, reload, inPlace;
  for (int i = 0; i < 3; ++i) {
    ViewerLaunch launch;
    launch.path = path;
    launch.fontName = "Courier New";
    auto* thread = static_cast<CViewerThread*>(CreateViewerThread(bar.ContextForWindows(), launch));
    bar.m_threads.AddViewer(thread);
    double start = Now();
    thread->InitInstance();
    open.push_back(Now() - start);
    Pump();
    start = Now();
    thread->m_pView->LoadFile(path, TRUE);
    reload.push_back(Now() - start);
    ViewerFileState state;
    start = Now();
    LoadFileIntoControl(thread->m_pView->m_hWnd, path, true, state);
    inPlace.push_back(Now() - start);
    thread->ExitInstance();
    delete thread;
    Pump();
  }
  DeleteFileA(path.c_str());
  printf("4. Reloading a %zu KB text file (median of 3)\n", bytes >> 10);
  printf("  viewer open (frame and load)           %8.0f ms\n", Median(open));
  printf("  viewer reload                          %8.0f ms   ratio %.2f to the open\n", Median(reload),
         Median(reload) / Median(open));
  printf("  the control replacing its own text     %8.0f ms   ratio %.2f to the open\n", Median(inPlace),
         Median(inPlace) / Median(open));
}

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IONBF, 0);
  CQuietPrompts prompts;
  SetPrompts(&prompts);
  CTarnwDlg bar;
  if (argc > 1 && std::string(argv[1]) == "reload") {
    for (size_t kb : {256u, 512u}) ReloadFigures(bar, kb << 10);
    SetPrompts(nullptr);
    return 0;
  }
  const int runs = 3;

  const std::string twoMb = TempFile("tarnw-bench-2mb.txt", 2u << 20);
  std::vector<double> bare, bareFont, viewer;
  BareStreamIn(twoMb);  // warm-up: the library and the file's pages
  for (int i = 0; i < runs; ++i) {
    bare.push_back(BareStreamIn(twoMb));
    bareFont.push_back(BareStreamIn(twoMb, true));
    viewer.push_back(ViewerOpen(bar, twoMb));
  }
  printf("1. Opening a 2 MB text file (median of %d)\n", runs);
  printf("  bare control stream-in             %8.0f ms\n", Median(bare));
  printf("  the same in the viewer's font      %8.0f ms   ratio %.2f\n", Median(bareFont),
         Median(bareFont) / Median(bare));
  printf("  viewer open (thread, frame, load)  %8.0f ms   ratio %.2f, %.2f against the same font "
         "(target <= 1.20)\n",
         Median(viewer), Median(viewer) / Median(bare), Median(viewer) / Median(bareFont));

  const std::string fiveMb = TempFile("tarnw-bench-5mb.txt", 5u << 20);
  Answers inViewer = ProbeWhile([&] {
    StartViewer(bar, fiveMb);
    std::vector<HWND> windows = WaitForWindows(bar, 1);
    if (!windows.empty()) CloseAndWait(bar, windows[0]);
  });
  Answers onBar = ProbeWhile([&] { BareStreamIn(fiveMb); });
  printf("2. The bar's thread answering a message while a 5 MB file loads (first 4 MB shown)\n");
  printf("  load in a viewer thread   longest %7.1f ms  median %5.1f ms  (%zu probes; target < 100 ms)\n",
         inViewer.longest, inViewer.median, inViewer.probes);
  printf("  load on the bar's thread  longest %7.1f ms  median %5.1f ms  (%zu probes)\n", onBar.longest,
         onBar.median, onBar.probes);

  printf("3. 20 viewers opened at once, then closed one by one\n");
  const std::string small = TempFile("tarnw-bench-small.txt", 20000);
  Pump();
  const Census before = Count();
  PrintCensus("before", before);
  for (int i = 0; i < 20; ++i) StartViewer(bar, small);
  std::vector<HWND> windows = WaitForWindows(bar, 20);
  PrintCensus("20 viewers open", Count());
  for (HWND w : windows) CloseAndWait(bar, w);
  for (int i = 0; i < 200; ++i) {  // the ended threads' last steps
    Pump();
    Sleep(5);
  }
  const Census after = Count();
  PrintCensus("after closing them", after);
  printf("  left behind: threads %d, windows %d, handles %ld, gdi objects %ld, user objects %ld; viewers "
         "listed %zu (a count of 0 throughout: not counted by this system)\n",
         after.threads - before.threads, after.windows - before.windows,
         static_cast<long>(after.handles) - static_cast<long>(before.handles),
         static_cast<long>(after.gdi) - static_cast<long>(before.gdi),
         static_cast<long>(after.user) - static_cast<long>(before.user),
         bar.m_threads.Count(CBarThreadLists::kViewers));
  for (const std::string& f : {twoMb, fiveMb, small}) DeleteFileA(f.c_str());
  for (size_t kb : {256u, 512u}) ReloadFigures(bar, kb << 10);
  SetPrompts(nullptr);
  return 0;
}
