// The real tarnw.exe in a process of its own, in the real settings key of the test
// session's prefix: it docks, exits through its Exit command and the real message box, and
// a second start restores what the first one stored; its icon in the notification area
// opens its menu, whose About box shows the program's version.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <shellapi.h>

#include <tlhelp32.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bar_drive.h"
#include "desktop_toolbars.h"
#include "registry.h"
#include "test_env.h"

namespace {

const char kKey[] = "Software\\Tarnwick";
constexpr UINT kExitCommand = 32774;
constexpr int kPathCombo = 1008;
constexpr int kDirCombo = 1007;

struct WindowQuery {
  DWORD pid;
  const char* className;
  const char* caption;
  HWND exclude;
  HWND found;
};

BOOL CALLBACK MatchProcessWindow(HWND h, LPARAM p) {
  WindowQuery* q = reinterpret_cast<WindowQuery*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  char cls[64] = {}, title[128] = {};
  GetClassNameA(h, cls, sizeof(cls));
  GetWindowTextA(h, title, sizeof(title));
  if (owner != q->pid || !IsWindowVisible(h) || strcmp(cls, q->className) != 0 ||
      (q->caption && strcmp(title, q->caption) != 0))
    return TRUE;
  if (q->exclude && (h == q->exclude || !GetDlgItem(h, IDYES))) return TRUE;
  q->found = h;
  return FALSE;
}

// A visible top-level window of the process of that class (and caption, when given); with
// exclude set, one that is not that window and has a Yes button (a message box).
HWND FindProcessWindow(DWORD pid, const char* className, const char* caption,
                       HWND exclude = nullptr) {
  WindowQuery q = {pid, className, caption, exclude, nullptr};
  EnumWindows(MatchProcessWindow, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

// Waits for the handle (or just the time, without one) while handling the messages sent to
// this thread: other processes broadcast to every top-level window (DDE does), and a thread
// that only sleeps would keep them waiting.
bool WaitPumping(HANDLE handle, DWORD ms) {
  const DWORD start = GetTickCount();
  for (;;) {
    DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) return false;
    DWORD r = MsgWaitForMultipleObjects(handle ? 1 : 0, &handle, FALSE, ms - elapsed, QS_ALLINPUT);
    if (handle && r == WAIT_OBJECT_0) return true;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
}

// Asks found every 50 ms for up to 15 s; its first window, or null.
HWND WaitForWindow(const std::function<HWND()>& found) {
  for (int i = 0; i < 300; ++i) {
    if (HWND h = found()) return h;
    WaitPumping(nullptr, 50);
  }
  return nullptr;
}

HWND WaitForDialog(DWORD pid, HWND exclude) {
  // The bar's dialog, or its question boxes: captioned "Tarnwick".
  return WaitForWindow([&] { return FindProcessWindow(pid, "#32770", "Tarnwick", exclude); });
}

BOOL CALLBACK CollectTrayIcon(HWND h, LPARAM p) {
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof(cls));
  if (strcmp(cls, "__winex11_tray_icon") == 0 && IsWindowVisible(h))
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
  return TRUE;
}

BOOL CALLBACK CollectTrayIcons(HWND h, LPARAM p) {
  char cls[64] = {};
  GetClassNameA(h, cls, sizeof(cls));
  if (strcmp(cls, "__winex11_standalone_tray") == 0) EnumChildWindows(h, CollectTrayIcon, p);
  return TRUE;
}

// The icons of the notification area. Wine without a desktop window of its own shows them
// as windows of one class in a tray window of the shell's process.
std::vector<HWND> TrayIcons() {
  std::vector<HWND> icons;
  EnumWindows(CollectTrayIcons, reinterpret_cast<LPARAM>(&icons));
  return icons;
}

std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

std::string ControlText(HWND bar, int id) {
  char text[512] = {};
  SendMessageTimeoutA(GetDlgItem(bar, id), WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

class BarProcess {
 public:
  explicit BarProcess(const std::string& startDir) {
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    std::string exe = WindowsPath(TARNW_EXE_PATH);
    std::string cmd = "\"" + exe + "\"";
    EXPECT_TRUE(CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr,
                               startDir.c_str(), &si, &m_pi))
        << GetLastError();
    m_bar = WaitForDialog(m_pi.dwProcessId, nullptr);
  }
  ~BarProcess() {
    if (m_pi.hProcess && WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
      TerminateProcess(m_pi.hProcess, 99);
    if (m_pi.hProcess) CloseHandle(m_pi.hProcess);
    if (m_pi.hThread) CloseHandle(m_pi.hThread);
  }
  HWND Bar() const { return m_bar; }
  DWORD Pid() const { return m_pi.dwProcessId; }
  HANDLE ProcessHandle() const { return m_pi.hProcess; }

  // Exit command, then Yes in the real question box; the exit code of the program.
  DWORD ExitAnsweringYes() {
    PostMessageA(m_bar, WM_COMMAND, kExitCommand, 0);
    HWND box = WaitForDialog(m_pi.dwProcessId, m_bar);
    EXPECT_NE(box, nullptr) << "the exit question";
    if (!box) return 0xFFFFFFFF;
    PostMessageA(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitPumping(m_pi.hProcess, 20000)) << "the program ends";
    DWORD code = 0xFFFFFFFF;
    GetExitCodeProcess(m_pi.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION m_pi = {};
  HWND m_bar = nullptr;
};

TEST(BarEndToEnd, DocksAtTheTopExitsAndRestoresItsState) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  const std::string startDir = MakeTestDir();
  RECT r;
  {
    const int freeTop = TopEdgeLeftToOthers();
    BarProcess first(startDir);
    ASSERT_NE(first.Bar(), nullptr) << "the bar's window";
    GetWindowRect(first.Bar(), &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, freeTop);
    EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GT(r.bottom, 0);
    EXPECT_LT(r.bottom, GetSystemMetrics(SM_CYSCREEN) / 4);
    EXPECT_GE(TopEdgeLeftToOthers(), r.bottom) << "the shell keeps the bar's space";
    EXPECT_EQ(ControlText(first.Bar(), kDirCombo), startDir);
    EXPECT_EQ(first.ExitAnsweringYes(), 0u);
  }

  CRegKey key;
  ASSERT_TRUE(key.CreateForWrite(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS));
  BYTE state[64] = {};
  DWORD size = sizeof(state);
  ASSERT_TRUE(key.ReadBinary("State", state, size));
  EXPECT_EQ(size, 48u);
  int fields[4];
  memcpy(fields, state, sizeof(fields));
  EXPECT_EQ(fields[0], 48);
  EXPECT_EQ(fields[1], ABE_TOP);
  EXPECT_EQ(fields[3], 1) << "always on top";
  DWORD count = 0;
  EXPECT_TRUE(key.ReadDword("DirsCntHistory", count));
  EXPECT_EQ(count, 1u);
  std::string dir0;
  EXPECT_TRUE(key.ReadString("Dir0", dir0, 2047));
  EXPECT_EQ(dir0, startDir);
  EXPECT_TRUE(key.ReadDword("PathCntHistory", count));
  EXPECT_EQ(count, 0u);
  EXPECT_TRUE(key.ReadDword("ExceptionsCnt", count));

  // The second start finds what the first stored, and what is put beside it.
  fields[1] = ABE_BOTTOM;
  memcpy(state, fields, sizeof(fields));
  ASSERT_TRUE(key.WriteBinary("State", state, 48));
  ASSERT_TRUE(key.WriteDword("PathCntHistory", 1));
  ASSERT_TRUE(key.WriteString("Path0", "C:\\README.TXT"));
  key.Close();
  {
    BarProcess second(MakeTestDir());
    ASSERT_NE(second.Bar(), nullptr);
    GetWindowRect(second.Bar(), &r);
    EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN)) << "docked at the bottom, as stored";
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(ControlText(second.Bar(), kDirCombo), startDir);
    EXPECT_EQ(ControlText(second.Bar(), kPathCombo), "C:\\README.TXT");
    EXPECT_EQ(second.ExitAnsweringYes(), 0u);
  }
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, kKey));
  std::string path0;
  EXPECT_TRUE(key.ReadString("Path0", path0, 2047));
  EXPECT_EQ(path0, "C:\\README.TXT");
  EXPECT_TRUE(key.ReadDword("DirsCntHistory", count));
  EXPECT_EQ(count, 1u) << "the stored directory was current again";
  key.Close();
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

// The threads of a process now.
int ThreadCount(DWORD pid) {
  HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  THREADENTRY32 t = {};
  t.dwSize = sizeof(t);
  int n = 0;
  for (BOOL more = Thread32First(snap, &t); more; more = Thread32Next(snap, &t))
    if (t.th32OwnerProcessID == pid) ++n;
  CloseHandle(snap);
  return n;
}

// Waits (bounded) for a top-level window of the process with exactly this caption.
HWND WaitForWindow(const std::string& caption) {
  for (int i = 0; i < 300; ++i) {
    if (HWND h = FindWindowA(nullptr, caption.c_str())) return h;
    WaitPumping(nullptr, 50);
  }
  return nullptr;
}

LRESULT Send(HWND h, UINT message, WPARAM w = 0, LPARAM l = 0) {
  DWORD_PTR result = 0;
  SendMessageTimeoutA(h, message, w, l, SMTO_ABORTIFHUNG, 5000, &result);
  return static_cast<LRESULT>(result);
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(BarEndToEnd, ViewsATypedPathGoesToALineSavesAnEditAndCloses) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  {
    CRegKey key;
    ASSERT_TRUE(key.CreateForWrite(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS));
    ASSERT_TRUE(key.WriteDword("ReadOnly", 0));
  }
  const std::string dir = MakeTestDir();
  std::string text;
  for (int i = 1; i <= 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::string path = WriteTestFile(dir, "NOTES.TXT", text);
  BarProcess bar(dir);
  ASSERT_NE(bar.Bar(), nullptr);
  const int threadsBefore = ThreadCount(bar.Pid());

  // Typed into the path box, then View.
  Send(GetDlgItem(bar.Bar(), kPathCombo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  const std::string caption = "NOTES.TXT - " + upper.substr(0, upper.rfind('\\')) + " - Tarnwick";
  HWND viewer = WaitForWindow(caption);
  ASSERT_NE(viewer, nullptr) << caption;
  HWND edit = GetDlgItem(viewer, 0xE900);  // the view
  ASSERT_NE(edit, nullptr);
  EXPECT_NE(GetMenu(viewer), nullptr);
  EXPECT_GT(ThreadCount(bar.Pid()), threadsBefore);

  // Goto Line... with its dialog.
  PostMessageA(viewer, WM_COMMAND, 32782, 0);
  HWND dialog = WaitForWindow("Goto Line");
  ASSERT_NE(dialog, nullptr);
  Send(GetDlgItem(dialog, 1016), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("30"));
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  for (int i = 0; i < 100 && IsWindow(dialog); ++i) WaitPumping(nullptr, 50);
  EXPECT_EQ(Send(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)), 29);

  // An edit, Save, close: the file holds the edit and the viewer's thread is gone.
  Send(edit, WM_CHAR, 'Z', 1);
  PostMessageA(viewer, WM_COMMAND, 57603, 0);
  for (int i = 0; i < 100 && FileText(path).find("Zline 30\r\n") == std::string::npos; ++i)
    WaitPumping(nullptr, 50);
  EXPECT_NE(FileText(path).find("line 29\r\nZline 30\r\nline 31\r\n"), std::string::npos);
  PostMessageA(viewer, WM_SYSCOMMAND, SC_CLOSE, 0);
  for (int i = 0; i < 100 && IsWindow(viewer); ++i) WaitPumping(nullptr, 50);
  EXPECT_FALSE(IsWindow(viewer));
  for (int i = 0; i < 100 && ThreadCount(bar.Pid()) > threadsBefore; ++i) WaitPumping(nullptr, 50);
  EXPECT_EQ(ThreadCount(bar.Pid()), threadsBefore);
  EXPECT_EQ(bar.ExitAnsweringYes(), 0u);
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

// Exit waits for a viewer that holds unsaved edits: Cancel in its save question keeps the
// bar with its histories, No lets everything end with the settings stored.
TEST(BarEndToEnd, ExitWaitsForAViewerWithUnsavedEdits) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  {
    CRegKey key;
    ASSERT_TRUE(key.CreateForWrite(HKEY_CURRENT_USER, kKey, KEY_ALL_ACCESS));
    ASSERT_TRUE(key.WriteDword("ReadOnly", 0));
  }
  const std::string dir = MakeTestDir();
  const std::string path = WriteTestFile(dir, "EDITS.TXT", "first line\r\n");
  BarProcess bar(dir);
  ASSERT_NE(bar.Bar(), nullptr);
  Send(GetDlgItem(bar.Bar(), kPathCombo), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
  std::string upper = path;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  HWND viewer = WaitForWindow("EDITS.TXT - " + upper.substr(0, upper.rfind('\\')) + " - Tarnwick");
  ASSERT_NE(viewer, nullptr);
  Send(GetDlgItem(viewer, 0xE900), WM_CHAR, 'Z', 1);

  // Exit, Yes; then the viewer's own question, answered with the given button.
  auto exitAnswering = [&](int viewerAnswer) {
    PostMessageA(bar.Bar(), WM_COMMAND, kExitCommand, 0);
    HWND question = WaitForDialog(bar.Pid(), bar.Bar());
    ASSERT_NE(question, nullptr) << "the exit question";
    PostMessageA(GetDlgItem(question, IDYES), BM_CLICK, 0, 0);
    for (int i = 0; i < 100 && IsWindow(question); ++i) WaitPumping(nullptr, 50);
    HWND save = WaitForDialog(bar.Pid(), bar.Bar());
    ASSERT_NE(save, nullptr) << "the viewer's save question";
    ASSERT_NE(GetDlgItem(save, IDCANCEL), nullptr);
    PostMessageA(GetDlgItem(save, viewerAnswer), BM_CLICK, 0, 0);
  };

  exitAnswering(IDCANCEL);
  EXPECT_FALSE(WaitPumping(bar.ProcessHandle(), 1500)) << "the bar stays";
  EXPECT_TRUE(IsWindow(viewer));
  EXPECT_EQ(Send(GetDlgItem(bar.Bar(), kPathCombo), CB_GETCOUNT), 1) << "with its histories";

  exitAnswering(IDNO);
  EXPECT_TRUE(WaitPumping(bar.ProcessHandle(), 20000)) << "everything ends";
  EXPECT_EQ(FileText(path), "first line\r\n") << "No: the edit is dropped";
  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, kKey));
  std::string stored;
  EXPECT_TRUE(key.ReadString("Path0", stored, 2048));
  EXPECT_EQ(stored, upper);
  key.Close();
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

TEST(BarEndToEnd, TrayIconOpensTheMenuAndTheAboutBoxShowsTheVersion) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  const std::vector<HWND> before = TrayIcons();
  BarProcess bar(MakeTestDir());
  ASSERT_NE(bar.Bar(), nullptr) << "the bar's window";
  HWND icon = WaitForWindow([&]() -> HWND {
    for (HWND h : TrayIcons())
      if (std::find(before.begin(), before.end(), h) == before.end()) return h;
    return nullptr;
  });
  ASSERT_NE(icon, nullptr) << "the icon is in the notification area";

  // The shell's icon turns the click into the bar's tray message: the bar's menu opens.
  PostMessageA(icon, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(4, 4));
  PostMessageA(icon, WM_RBUTTONUP, 0, MAKELPARAM(4, 4));
  HWND menu = WaitForWindow([&] { return FindProcessWindow(bar.Pid(), "#32768", nullptr); });
  ASSERT_NE(menu, nullptr) << "the bar's menu";
  // Force Redraw, then past the separators Properties..., Help Contents and About...,
  // chosen with Enter.
  for (WPARAM key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageA(menu, WM_KEYDOWN, key, 0);
  HWND about = WaitForWindow([&] { return FindProcessWindow(bar.Pid(), "#32770", "About Tarnwick"); });
  ASSERT_NE(about, nullptr) << "the About box";
  EXPECT_EQ(ControlText(about, 1103), "Version " TARNW_VERSION);
  PostMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
  EXPECT_NE(WaitForWindow([&] { return IsWindow(about) ? nullptr : bar.Bar(); }), nullptr)
      << "OK closes the box";

  EXPECT_EQ(bar.ExitAnsweringYes(), 0u);
  EXPECT_NE(WaitForWindow([&] {
              const std::vector<HWND> now = TrayIcons();
              return std::find(now.begin(), now.end(), icon) == now.end() ? GetDesktopWindow() : nullptr;
            }),
            nullptr)
      << "the icon leaves with the bar";
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

struct CaptionQuery {
  DWORD pid;
  const char* caption;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectCaption(HWND h, LPARAM p) {
  auto* query = reinterpret_cast<CaptionQuery*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  char title[128] = {};
  GetWindowTextA(h, title, sizeof(title));
  if (owner == query->pid && strcmp(title, query->caption) == 0) query->found.push_back(h);
  return TRUE;
}

// The top-level windows of the process with that caption (other tests run beside this one).
std::vector<HWND> WindowsWithCaption(DWORD pid, const char* caption) {
  CaptionQuery query = {pid, caption, {}};
  EnumWindows(CollectCaption, reinterpret_cast<LPARAM>(&query));
  return query.found;
}

// A WM_BAR_OPENPATH from another process hands no texts over: the bar answers at once,
// within the wait the Find and Grep windows allow, its boxes keep what was typed, and it
// shows nothing.
TEST(BarEndToEnd, AnOpenRequestFromAnotherProcessChangesNothing) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  const std::string dir = MakeTestDir();
  BarProcess bar(dir);
  ASSERT_NE(bar.Bar(), nullptr);
  HWND pathBox = GetDlgItem(bar.Bar(), kPathCombo);
  SendMessageTimeoutA(pathBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed.txt"), SMTO_ABORTIFHUNG, 5000,
                      nullptr);
  DWORD_PTR answer = 99;
  EXPECT_NE(SendMessageTimeoutA(bar.Bar(), WM_USER + 110, MAKEWPARAM(1, 0), 12, SMTO_NORMAL, 10000, &answer), 0)
      << "answered";
  EXPECT_EQ(answer, 0u);
  EXPECT_EQ(ControlText(bar.Bar(), kPathCombo), "typed.txt");
  EXPECT_EQ(ControlText(bar.Bar(), kDirCombo), dir);
  WaitPumping(nullptr, 300);
  // Its message boxes have its caption.
  EXPECT_EQ(WindowsWithCaption(bar.Pid(), "Tarnwick"), std::vector<HWND>{bar.Bar()}) << "no message box";
  EXPECT_EQ(bar.ExitAnsweringYes(), 0u);
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

// The bar's Grep button, a search through the real window, and Enter on the found row: a
// viewer at that line. TARNW_GREP_SHOT=1 holds the window with its rows on the screen.
TEST(BarEndToEnd, GrepButtonSearchesAndOpensTheFoundLineInAViewer) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  const std::string dir = MakeTestDir();
  std::string text;
  for (int i = 1; i <= 60; ++i) text += (i == 42 ? "the needle\tline " : "line ") + std::to_string(i) + "\r\n";
  WriteTestFile(dir, "FOUND.TXT", text);
  WriteTestFile(dir, "OTHER.TXT", "no match here\r\nneedle again\r\n");
  BarProcess bar(dir);
  ASSERT_NE(bar.Bar(), nullptr);
  constexpr int kGrepButton = 1015;
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(kGrepButton, BN_CLICKED), 0);
  HWND grep = WaitForWindow([&]() -> HWND {
    std::vector<HWND> found = WindowsWithCaption(bar.Pid(), "Tarnwick - Grep");
    return found.empty() ? nullptr : found.front();
  });
  ASSERT_NE(grep, nullptr) << "the Grep window";
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(kGrepButton, BN_CLICKED), 0);
  WaitPumping(nullptr, 300);
  EXPECT_EQ(WindowsWithCaption(bar.Pid(), "Tarnwick - Grep").size(), 1u) << "a second press opens no second window";

  HWND form = GetDlgItem(grep, 0xE900);
  ASSERT_NE(form, nullptr);
  Send(GetDlgItem(form, 1073), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("needle"));
  Send(GetDlgItem(form, 1075), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.txt"));
  Send(GetDlgItem(form, 1051), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dir.c_str()));
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(form, IDOK)));
  HWND list = GetDlgItem(form, 1072);
  HWND found = WaitForWindow([&]() -> HWND {
    return Send(list, LVM_GETITEMCOUNT) == 2 && ControlText(form, IDOK) == "Grep" ? list : nullptr;
  });
  ASSERT_NE(found, nullptr) << "two rows";
  if (getenv("TARNW_GREP_SHOT")) WaitPumping(nullptr, 5000);

  // The first row (FOUND.TXT, line 42), activated by Enter.
  PostMessageA(list, WM_KEYDOWN, VK_HOME, 0);
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  std::string upper = dir;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  const std::string caption = "FOUND.TXT - " + upper + " - Tarnwick";
  HWND viewer = WaitForWindow(caption);
  ASSERT_NE(viewer, nullptr) << caption;
  HWND edit = GetDlgItem(viewer, 0xE900);  // the view
  EXPECT_NE(WaitForWindow([&] { return Send(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(-1)) == 41 ? edit : nullptr; }),
            nullptr)
      << "at line 42";

  PostMessageA(viewer, WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageA(grep, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_NE(WaitForWindow([&] { return IsWindow(grep) || IsWindow(viewer) ? nullptr : bar.Bar(); }), nullptr);
  EXPECT_EQ(bar.ExitAnsweringYes(), 0u);
  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, kKey));
  std::string pattern;
  EXPECT_TRUE(key.ReadString("GrepPattern", pattern, 2047)) << "the window stored its criteria";
  EXPECT_EQ(pattern, "needle");
  key.Close();
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

// The bar's Find button: a Find window; a specification and a directory, Start Search, the
// rows and their count; Enter on a row: a viewer of that file. TARNW_FIND_SHOT=1 holds the
// window with its rows on the screen.
TEST(BarEndToEnd, FindButtonSearchesATreeAndOpensAFoundFileInAViewer) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  const std::string dir = MakeTestDir();
  WriteTestFile(dir, "ALPHA.TXT", "alpha\r\n");
  WriteTestFile(dir + "\\SUB", "BETA.TXT", "beta\r\n");
  WriteTestFile(dir + "\\SUB", "GAMMA.TXT", "gamma\r\n");
  WriteTestFile(dir, "OTHER.DOC", "other\r\n");
  BarProcess bar(MakeTestDir());
  ASSERT_NE(bar.Bar(), nullptr);
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED), 0);
  HWND find = WaitForWindow("Tarnwick - Find");
  ASSERT_NE(find, nullptr) << "the Find window";
  HWND form = GetDlgItem(find, 0xE900);
  ASSERT_NE(form, nullptr);
  // The window's caption comes before its settings: the status line is emptied once they are in.
  ASSERT_NE(WaitForWindow([&] { return ControlText(form, 1036) == "Static" ? nullptr : form; }), nullptr);
  HWND dirs = GetDlgItem(form, 1033);
  Send(dirs, LB_RESETCONTENT);  // not the fixed drives of a first start
  Send(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dir.c_str()));
  Send(GetDlgItem(form, 1029), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("*.TXT"));
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(1030, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(form, 1030)));
  HWND list = GetDlgItem(form, 1028);
  ASSERT_NE(WaitForWindow([&]() -> HWND {
              return Send(list, LVM_GETITEMCOUNT) == 3 && ControlText(form, 1030) == "Start Search" ? list : nullptr;
            }),
            nullptr)
      << "three rows";
  EXPECT_EQ(ControlText(form, 1036), "Files Found : 3  (20 Bytes)");
  if (getenv("TARNW_FIND_SHOT")) WaitPumping(nullptr, 5000);

  // The first row (ALPHA.TXT, sorted first), activated by Enter.
  PostMessageA(list, WM_KEYDOWN, VK_HOME, 0);
  PostMessageA(list, WM_KEYDOWN, VK_RETURN, 0);
  std::string upper = dir;
  for (char& c : upper) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  const std::string caption = "ALPHA.TXT - " + upper + " - Tarnwick";
  HWND viewer = WaitForWindow(caption);
  EXPECT_NE(viewer, nullptr) << caption;

  if (viewer) PostMessageA(viewer, WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageA(find, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_NE(WaitForWindow([&] { return IsWindow(find) || (viewer && IsWindow(viewer)) ? nullptr : bar.Bar(); }),
            nullptr);
  EXPECT_EQ(bar.ExitAnsweringYes(), 0u);
  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, kKey));
  std::string spec;
  EXPECT_TRUE(key.ReadString("FindSpec0", spec, 2047)) << "the window stored its criteria";
  EXPECT_EQ(spec, "*.TXT");
  key.Close();
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

// The text of the first line a view shows.
std::string FirstVisibleLine(HWND edit) {
  const LRESULT line = Send(edit, EM_GETFIRSTVISIBLELINE);
  char text[256] = {};
  *reinterpret_cast<WORD*>(text) = sizeof(text) - 1;
  const LRESULT n = Send(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
  std::string s(text, strnlen(text, static_cast<size_t>(n > 0 ? n : 0)));
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Waits until the help window's first visible line is that heading.
bool WaitForTopic(HWND help, const std::string& heading) {
  HWND edit = GetDlgItem(help, 0xE900);
  return WaitForWindow([&] { return FirstVisibleLine(edit) == heading ? edit : nullptr; }) != nullptr;
}

// Waits (bounded) for the process's window with exactly this caption: other test processes
// show windows of the same captions.
HWND ProcessWindow(DWORD pid, const char* caption) {
  return WaitForWindow([&]() -> HWND {
    std::vector<HWND> found = WindowsWithCaption(pid, caption);
    return found.empty() ? nullptr : found.front();
  });
}

// F1 in a Find window opens the help window at the Find topic (read-only for good, no file
// commands, not in the active viewers list); F1 in the Grep window moves that same window
// to the Grep topic; the bar's Help Contents to the contents; the bar's
// Exit closes it without a question. TARNW_HELP_SHOT=1 holds it at the Grep topic.
TEST(BarEndToEnd, F1OpensTheHelpWindowAtTheWindowsTopicAndOneWindowServesEveryRequest) {
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
  BarProcess bar(MakeTestDir());
  ASSERT_NE(bar.Bar(), nullptr);
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED), 0);
  HWND find = ProcessWindow(bar.Pid(), "Tarnwick - Find");
  ASSERT_NE(find, nullptr) << "the Find window";
  // The caption comes before the window's settings: the status line is emptied once they are in.
  HWND findForm = GetDlgItem(find, 0xE900);
  ASSERT_NE(WaitForWindow([&] { return ControlText(findForm, 1036) == "Static" ? nullptr : findForm; }), nullptr);
  PostMessageA(findForm, WM_KEYDOWN, VK_F1, 0);
  HWND help = ProcessWindow(bar.Pid(), "Tarnwick Help");
  ASSERT_NE(help, nullptr) << "the help window";
  EXPECT_TRUE(WaitForTopic(help, "The Find window")) << FirstVisibleLine(GetDlgItem(help, 0xE900));
  EXPECT_TRUE(Send(GetDlgItem(help, 0xE900), EM_GETOPTIONS) & ECO_READONLY);
  // New, Open and Save are disabled; Read Only is on and cannot be switched off.
  HWND toolbar = GetDlgItem(help, 0xE800);
  constexpr UINT kReadOnly = 32781;
  EXPECT_NE(WaitForWindow([&]() -> HWND {
              for (UINT id : {57600u, 57601u, 57603u, kReadOnly})
                if (ReadToolButton(toolbar, id).enabled) return nullptr;
              return ReadToolButton(toolbar, kReadOnly).checked ? toolbar : nullptr;
            }),
            nullptr);
  // It is no viewer of the active viewers list.
  constexpr int kViewersButton = 1014, kViewersList = 1017;
  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(kViewersButton, BN_CLICKED), 0);
  HWND viewers = ProcessWindow(bar.Pid(), "Active Viewers List");
  ASSERT_NE(viewers, nullptr);
  EXPECT_EQ(Send(GetDlgItem(viewers, kViewersList), LVM_GETITEMCOUNT), 0);
  PostMessageA(viewers, WM_COMMAND, IDCANCEL, 0);
  EXPECT_NE(WaitForWindow([&] { return IsWindow(viewers) ? nullptr : bar.Bar(); }), nullptr);

  PostMessageA(bar.Bar(), WM_COMMAND, MAKEWPARAM(1015, BN_CLICKED), 0);
  HWND grep = ProcessWindow(bar.Pid(), "Tarnwick - Grep");
  ASSERT_NE(grep, nullptr) << "the Grep window";
  PostMessageA(GetDlgItem(grep, 0xE900), WM_KEYDOWN, VK_F1, 0);
  EXPECT_TRUE(WaitForTopic(help, "The Grep window")) << FirstVisibleLine(GetDlgItem(help, 0xE900));
  EXPECT_EQ(WindowsWithCaption(bar.Pid(), "Tarnwick Help"), std::vector<HWND>{help}) << "the same window";
  if (getenv("TARNW_HELP_SHOT")) WaitPumping(nullptr, 5000);

  constexpr UINT kHelpContents = 32787;
  PostMessageA(bar.Bar(), WM_COMMAND, kHelpContents, 0);
  EXPECT_TRUE(WaitForTopic(help, "Tarnwick Help")) << FirstVisibleLine(GetDlgItem(help, 0xE900));

  PostMessageA(find, WM_SYSCOMMAND, SC_CLOSE, 0);
  PostMessageA(grep, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_NE(WaitForWindow([&] { return IsWindow(find) || IsWindow(grep) ? nullptr : bar.Bar(); }), nullptr);
  EXPECT_EQ(bar.ExitAnsweringYes(), 0u) << "the help window asks nothing";
  RegDeleteKeyTree(HKEY_CURRENT_USER, kKey);
}

}  // namespace
