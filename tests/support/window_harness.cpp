/*
 * Lets a test thread start, wait for and steer windows that may belong to other threads of the
 * same process. Code reaches a window's thread through a temporary hook and a private registered
 * message, and the idle pass is built on that. Keys are only posted, so the receiving loop or
 * PumpThroughThread must still fetch them. Modal dialogs block the thread that opens them, so
 * CModalDriver looks for them by caption from a thread of its own. The waits are bounded by tick
 * counts, except for the join in CModalDriver's destructor.
 */
#include "window_harness.h"

#include "thread.h"

HWND StartUiThreadAndWait(CWinThread* thread, DWORD timeoutMs) {
  // The thread may end and delete itself at any moment: keep our own handle.
  if (!thread->CreateThread(CREATE_SUSPENDED)) return nullptr;
  HANDLE handle = nullptr;
  // Duplicated while the thread is still suspended, so the object and its m_hThread cannot have
  // gone yet.
  DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &handle, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  // Published windows are read through the object only while the thread runs.
  ResumeThread(handle);
  HWND published = nullptr;
  DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick count wraps around to 0.
  while (GetTickCount() - start < timeoutMs) {
    if (WaitForSingleObject(handle, 0) == WAIT_OBJECT_0) break;
    published = thread->GetMainWndHandle();
    if (published) break;
    Sleep(1);
  }
  CloseHandle(handle);
  return published;
}

bool WaitForThreadEnd(HANDLE thread, DWORD timeoutMs) {
  DWORD start = GetTickCount();
  for (;;) {
    DWORD left = timeoutMs - (GetTickCount() - start);
    // Once the time is up the difference wraps: 10000 ms allowed and 10016 elapsed give -16 as a
    // LONG. INFINITE reads as -1 here, so it returns false at once; pass a real timeout.
    if (static_cast<LONG>(left) <= 0) return false;
    DWORD r = MsgWaitForMultipleObjects(1, &thread, FALSE, left, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) return true;
    if (r != WAIT_OBJECT_0 + 1) return false;
    MSG msg;
    // Empties the queue before waiting again, because MsgWaitForMultipleObjects wakes only for
    // input that arrived since the queue was last looked at.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

namespace {
UINT RunMessage() {
  static UINT message = RegisterWindowMessageA("TarnwickTestRunOnThread");
  return message;
}

// Runs on the receiving thread before the window procedure sees the sent message. The message's
// lParam is the address of the caller's function object, which is valid here because both threads
// share one process. The registered message and the 0x7E57 in wParam together keep other messages
// from being taken for a call.
LRESULT CALLBACK RunHook(int code, WPARAM wParam, LPARAM lParam) {
  const CWPSTRUCT* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && cwp->message == RunMessage() && cwp->wParam == 0x7E57)
    (*reinterpret_cast<const std::function<void()>*>(cwp->lParam))();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
}  // namespace

void RunOnWindowThread(HWND hWnd, const std::function<void()>& fn, DWORD timeoutMs) {
  DWORD owner = GetWindowThreadProcessId(hWnd, nullptr);
  // A null module is allowed because the hooked thread belongs to this process. If the hook cannot
  // be set, for example because hWnd is no longer a window, fn is not run and the caller is not
  // told.
  HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, RunHook, nullptr, owner);
  if (!hook) return;
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(hWnd, RunMessage(), 0x7E57, reinterpret_cast<LPARAM>(&fn), SMTO_NORMAL,
                      timeoutMs, &ignored);
  UnhookWindowsHookEx(hook);
}

void PostKey(HWND hWnd, UINT vk) {
  UINT scan = MapVirtualKeyA(vk, 0);
  // The low word is the repeat count and bits 16 to 23 hold the scan code. The release also sets
  // bit 30 (key was down) and bit 31 (going up): scan code 0x1C gives 0x001C0001, then 0xC01C0001.
  PostMessageA(hWnd, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageA(hWnd, WM_KEYUP, vk, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void PostF1(HWND hWnd) {
  constexpr UINT kKeyF1 = 0x004D;  // WM_KEYF1, which the headers leave out
  PostMessageA(hWnd, kKeyF1, 0, 0);
}

void PumpThroughThread(CWinThread& thread) {
  MSG msg;
  for (int n = 0; n < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
    // A message that PreTranslateMessage takes is finished; dispatching it as well would handle
    // the key twice.
    if (!thread.PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

void RunIdlePass(HWND hWnd) {
  RunOnWindowThread(hWnd, [] {
    if (CWinThread* t = CWinThread::Current()) t->OnIdle(0);
  });
}

namespace {
// The pop-up of menu that holds id, and the item's position in it.
bool FindItem(HMENU menu, UINT id, HMENU& popup, int& index) {
  // This is -1 for a null menu, so a frame without a menu finds nothing and ReadMenuItem returns
  // its default state.
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (HMENU sub = GetSubMenu(menu, i)) {
      if (FindItem(sub, id, popup, index)) return true;
    } else if (GetMenuItemID(menu, i) == id) {
      popup = menu;
      index = i;
      return true;
    }
  }
  return false;
}
}  // namespace

MenuItemState ReadMenuItem(HWND frame, UINT id) {
  MenuItemState state;
  HMENU popup = nullptr;
  int index = 0;
  if (!FindItem(GetMenu(frame), id, popup, index)) return state;
  // Sent, not posted, so the frame's handlers have finished updating the items before the flags
  // and text are read.
  SendMessageA(frame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  UINT flags = GetMenuState(popup, static_cast<UINT>(index), MF_BYPOSITION);
  char text[256] = {};
  GetMenuStringA(popup, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
  state.found = true;
  state.enabled = !(flags & (MF_GRAYED | MF_DISABLED));
  state.checked = (flags & MF_CHECKED) != 0;
  state.text = text;
  return state;
}

namespace {
struct CaptionSearch {
  const std::string* caption;
  HWND found;
};

// A visible top-level window of this process with the caption.
BOOL CALLBACK FindCaption(HWND hWnd, LPARAM lParam) {
  CaptionSearch* search = reinterpret_cast<CaptionSearch*>(lParam);
  DWORD pid = 0;
  GetWindowThreadProcessId(hWnd, &pid);
  if (pid != GetCurrentProcessId()) return TRUE;
  char text[256] = {};
  GetWindowTextA(hWnd, text, sizeof(text));
  // The comparison is exact and case-sensitive, and text holds at most 255 characters, so a longer
  // caption cannot match.
  if (IsWindowVisible(hWnd) && *search->caption == text) {
    search->found = hWnd;
    return FALSE;
  }
  return TRUE;
}

HWND FindProcessWindow(const std::string& caption) {
  CaptionSearch search = {&caption, nullptr};
  EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
  return search.found;
}
}  // namespace

CModalDriver::CModalDriver(std::string caption, std::function<void(HWND)> action,
                           DWORD timeoutMs)
    : m_caption(std::move(caption)), m_action(std::move(action)), m_timeoutMs(timeoutMs) {
  // Started last, when the members that Watch reads are already initialized.
  m_watcher = CreateThread(nullptr, 0, Watch, this, 0, nullptr);
}

DWORD WINAPI CModalDriver::Watch(LPVOID param) {
  CModalDriver* self = static_cast<CModalDriver*>(param);
  DWORD start = GetTickCount();
  while (!self->m_stop.load() && GetTickCount() - start < self->m_timeoutMs) {
    if (HWND h = FindProcessWindow(self->m_caption)) {
      self->m_action(h);
      // Set only after the action has returned, so Ran() means finished, not just started.
      self->m_ran = true;
      return 0;
    }
    Sleep(5);
  }
  return 0;
}

CModalDriver::~CModalDriver() {
  m_stop = true;
  if (m_watcher) {
    // Watch uses this object until it returns, so the members must outlive it. A running action is
    // waited for without pumping messages, so it must not depend on this thread by then.
    WaitForSingleObject(m_watcher, INFINITE);
    CloseHandle(m_watcher);
  }
}
