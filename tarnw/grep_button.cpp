// The bar's Grep button: one Grep window at a time, brought forward when it exists.
#include "grep_launch.h"
#include "prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"

namespace {
GrepThreadFactory g_grepFactory = nullptr;
constexpr char kGrepThreadError[] = "Error creating Grep thread !";
}  // namespace

void SetGrepThreadFactory(GrepThreadFactory factory) { g_grepFactory = factory; }

void CTarnwDlg::OnGrep() {
  if (RefusesNewWindows()) return;
  std::vector<CBarThreadLists::Entry> running = m_threads.Snapshot(CBarThreadLists::kGrep);
  if (!running.empty()) {
    // Its window through the handle its thread published, never through its objects.
    HWND window = running.front().hWnd;
    if (window && ::IsWindow(window)) {
      if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
      ::SetForegroundWindow(window);
    }
    return;
  }
  CTarnwApp* app = TheTarnwApp();
  CWinThread* thread =
      g_grepFactory ? g_grepFactory(&m_link, ThreadLists(), app ? app->m_strVersion : std::string()) : nullptr;
  StartListedThread(thread, &CBarThreadLists::AddGrep, kGrepThreadError);
}
