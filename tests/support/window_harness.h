// Driving windows without real input: UI threads started and waited for, code run on a
// window's own thread, keys posted through a thread's own translation, idle passes, menu
// states as the frame's update handlers leave them, and modal dialogs driven by caption.
#pragma once
#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

class CWinThread;

// Starts thread and waits until it has published its main window; null when it does not
// within the timeout or ends first. The thread object may be gone afterwards (auto-delete).
HWND StartUiThreadAndWait(CWinThread* thread, DWORD timeoutMs = 10000);
// Waits until the thread handle (duplicate it before the thread object can delete itself)
// is signalled, pumping the caller's messages; false on timeout.
bool WaitForThreadEnd(HANDLE thread, DWORD timeoutMs = 10000);

// Runs fn on the thread that owns hWnd, while that thread handles a sent message; returns
// when fn has returned, or after timeoutMs (fn must then touch nothing of the caller's).
void RunOnWindowThread(HWND hWnd, const std::function<void()>& fn, DWORD timeoutMs = 10000);

// Posts a key press (down, up) to hWnd. The receiving thread's loop offers it to its
// PreTranslateMessage (accelerators, dialog keys) before dispatching it; on the calling
// thread, PumpThroughThread does that.
void PostKey(HWND hWnd, UINT vk);
// F1 in hWnd as the system's input handling turns a real key press into it: a WM_KEYF1
// posted to the focused window, whose default procedure makes it a WM_HELP.
void PostF1(HWND hWnd);
// Runs the loop step of thread for every message waiting on the calling thread, bounded.
void PumpThroughThread(CWinThread& thread);

// The idle pass of hWnd's thread (CWinThread::OnIdle), on that thread.
void RunIdlePass(HWND hWnd);

// A menu item of a frame's menu as its pop-up shows it (after WM_INITMENUPOPUP).
struct MenuItemState {
  bool found = false;
  bool enabled = false;
  bool checked = false;
  std::string text;
};
MenuItemState ReadMenuItem(HWND frame, UINT id);

// While it lives, watches for a window of this process with the caption (a modal dialog
// or message box) and runs action on it once, on the watcher's thread (post or send
// commands to it from there). Ends its watch when destroyed.
class CModalDriver {
 public:
  CModalDriver(std::string caption, std::function<void(HWND)> action, DWORD timeoutMs = 10000);
  ~CModalDriver();
  CModalDriver(const CModalDriver&) = delete;
  CModalDriver& operator=(const CModalDriver&) = delete;
  bool Ran() const { return m_ran.load(); }

 private:
  static DWORD WINAPI Watch(LPVOID self);
  std::string m_caption;
  std::function<void(HWND)> m_action;
  DWORD m_timeoutMs;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ran{false};
  HANDLE m_watcher = nullptr;
};
