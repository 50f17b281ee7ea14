// The bar's private messages, and what other threads know of the bar: its published
// window and the texts of an open request, handed over under the link's lock.
#pragma once
#include <windows.h>

#include <atomic>
#include <string>

#include "lock.h"

// A Find or Grep window asks the bar to open a file: lParam the line number, the high word
// of wParam the word-wrap mode; the texts come through CBarLink, and one that comes
// without them changes nothing.
constexpr UINT WM_BAR_OPENPATH = WM_USER + 110;
// The shell's mouse messages of the tray icon.
constexpr UINT WM_BAR_TRAYNOTIFY = WM_USER + 111;
// How long a sender waits for the bar to take an open request.
constexpr UINT kOpenPathTimeoutMs = 10000;

class CBarLink {
 public:
  // The bar publishes its window when it exists and withdraws it (null) when it goes.
  void Publish(HWND bar) { m_hWnd.store(bar); }
  HWND Window() const { return m_hWnd.load(); }

  // Hands the directory and path texts to the bar and sends WM_BAR_OPENPATH to open the
  // file (the low word of wParam 1), waiting at
  // most kOpenPathTimeoutMs. Requests of several threads go one at a time. FALSE when the
  // bar is gone or did not answer in time.
  BOOL SendOpenPath(const std::string& dir, const std::string& path, int line, int wrapMode);
  // The texts for the next WM_BAR_OPENPATH the bar handles (SendOpenPath's first step).
  void HandOver(const std::string& dir, const std::string& path);
  // The bar's handler of WM_BAR_OPENPATH: the texts of the request being handled; false
  // (texts untouched) when the message came without SendOpenPath.
  bool TakeOpenPathTexts(std::string& dir, std::string& path);

 private:
  CLock m_sendLock;  // one request at a time, held across the send
  CLock m_lock;      // the texts
  bool m_pending = false;
  std::string m_strDirText;
  std::string m_strPathText;
  std::atomic<HWND> m_hWnd{nullptr};
};
