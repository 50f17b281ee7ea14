// The programs' help, shown by the program itself: CWinApp::WinHelp and the help seam come
// here instead of the system's WinHelp, which current Windows lacks. A window's context
// opens its topic in the one help window (a read-only viewer in a thread of its own); a
// second request moves that window, brought forward; a control's help id shows its text in
// a popup beside it; HELP_QUIT closes the window.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

#include "help.h"
#include "window_kit.h"

// Posted to the help window's view: wParam the topic to show.
constexpr UINT kHelpShowTopicMessage = WM_APP + 0x48;

class CHelpRoute : public IHelp {
 public:
  // The context the help window's thread gets; it is listed in none of the bar's lists.
  explicit CHelpRoute(WindowContext context);
  ~CHelpRoute() override;

  BOOL WinHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) override;

 private:
  BOOL ShowTopic(const std::string& helpFile, size_t topic);
  // Starts the help window's thread; the caller holds the window's lock.
  bool StartWindow(const std::string& helpFile);
  BOOL ShowPopup(HWND control, const DWORD* ids);
  // Closes the help window and waits a while for its thread to end.
  void Quit();

  WindowContext m_context;
};

// The help window's view reports itself: when shown it takes the topic asked for last, and
// when it goes the next request starts a new window.
size_t HelpWindowOpened(HWND view);
void HelpWindowClosed(HWND view);
