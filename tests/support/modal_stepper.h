// Driving what runs in a modal loop of the test's own thread (a popup menu, a modal dialog)
// without real users: a step run from a thread timer, which those loops dispatch.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Runs step every 20 ms on this thread until it returns true. After 5 s it gives up and
// ends whatever menu or dialog of the thread is still open, so that no test hangs.
class CModalStepper {
 public:
  explicit CModalStepper(std::function<bool()> step);
  ~CModalStepper();
  CModalStepper(const CModalStepper&) = delete;
  CModalStepper& operator=(const CModalStepper&) = delete;

  bool Done() const { return m_done; }
  bool GaveUp() const { return m_gaveUp; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  std::function<bool()> m_step;
  UINT_PTR m_timer = 0;
  int m_ticks = 0;
  bool m_done = false;
  bool m_gaveUp = false;
};

// A visible top-level window of this thread of the window class (null: any) and caption
// (null: any); null when there is none.
HWND FindThreadWindow(const char* className, const char* caption);
// The popup menu shown by this thread, if any.
HWND ShownMenuWindow();
// A real left click at p in screen coordinates (the shared mouse of the test desktop).
void ClickAt(POINT p);
// The text of a dialog's control.
std::string DlgItemText(HWND dialog, int id);
