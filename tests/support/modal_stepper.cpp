/*
 * A thread timer calls the test's step from inside whatever modal loop is running, until the step
 * succeeds or the tick limit is passed. The window search looks at this thread's windows and also
 * serves the cleanup after giving up.
 */
#include "modal_stepper.h"

#include <cstring>

namespace {
// A timer without a window passes no object to its callback, so Tick finds the stepper here; the
// one constructed last is served.
CModalStepper* g_stepper = nullptr;
constexpr UINT kTickMs = 20;
// 5000 / 20 gives 250 ticks; the 251st unsuccessful step gives up.
constexpr int kMostTicks = 5000 / kTickMs;

struct WindowQuery {
  const char* className;
  const char* caption;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND hWnd, LPARAM lParam) {
  WindowQuery* q = reinterpret_cast<WindowQuery*>(lParam);
  char cls[64] = {}, text[256] = {};
  GetClassNameA(hWnd, cls, sizeof(cls));
  GetWindowTextA(hWnd, text, sizeof(text));
  if (!IsWindowVisible(hWnd) || (q->className && strcmp(cls, q->className) != 0) ||
      (q->caption && strcmp(text, q->caption) != 0))
    return TRUE;
  q->found = hWnd;
  // FALSE ends the enumeration, so the first match is the one returned.
  return FALSE;
}
}  // namespace

CModalStepper::CModalStepper(std::function<bool()> step) : m_step(std::move(step)) {
  g_stepper = this;
  m_timer = SetTimer(nullptr, 0, kTickMs, Tick);
}

CModalStepper::~CModalStepper() {
  KillTimer(nullptr, m_timer);
  if (g_stepper == this) g_stepper = nullptr;
}

void CALLBACK CModalStepper::Tick(HWND, UINT, UINT_PTR, DWORD) {
  CModalStepper* d = g_stepper;
  if (!d || d->m_done) return;
  if (d->m_step()) {
    d->m_done = true;
  } else if (++d->m_ticks > kMostTicks) {
    d->m_done = d->m_gaveUp = true;
    if (ShownMenuWindow()) EndMenu();
    if (HWND dialog = FindThreadWindow("#32770", nullptr)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  if (d->m_done) KillTimer(nullptr, d->m_timer);
}

HWND FindThreadWindow(const char* className, const char* caption) {
  WindowQuery q = {className, caption, nullptr};
  EnumThreadWindows(GetCurrentThreadId(), MatchWindow, reinterpret_cast<LPARAM>(&q));
  return q.found;
}

HWND ShownMenuWindow() { return FindThreadWindow("#32768", nullptr); }

void ClickAt(POINT p) {
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in[3] = {};
  const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (int i = 0; i < 3; ++i) {
    in[i].type = INPUT_MOUSE;
    // Absolute input uses a 0 to 65535 scale. Rounding up keeps the pixel: with w = 1920, x = 100
    // becomes 3414, which maps back to 100, while 3413 would land on 99.
    in[i].mi.dx = (p.x * 65536 + w - 1) / w;
    in[i].mi.dy = (p.y * 65536 + h - 1) / h;
    in[i].mi.dwFlags = flags[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  }
  SendInput(3, in, sizeof(INPUT));
}

std::string DlgItemText(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof(text));
  return text;
}
