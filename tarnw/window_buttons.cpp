// The bar's Find and Grep buttons: every press of Find opens one more Find window, each in
// its own thread; Grep opens one Grep window at a time and brings it forward when it exists.
#include "prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"

namespace {
constexpr char kFindThreadError[] = "Error creating Find thread !";
constexpr char kGrepThreadError[] = "Error creating Grep thread !";
}  // namespace

WindowContext CTarnwDlg::ContextForWindows() const {
  CTarnwApp* app = TheTarnwApp();
  return {m_pLink, m_pThreadLists, app ? app->m_strVersion : std::string()};
}

void CTarnwDlg::OnFind() {
  if (RefusesNewWindows()) return;
  WindowThreadFactory make = TheWindowFactories().find;
  StartListedThread(make ? make(ContextForWindows()) : nullptr, &CBarThreadLists::AddFind,
                    kFindThreadError);
}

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
  WindowThreadFactory make = TheWindowFactories().grep;
  StartListedThread(make ? make(ContextForWindows()) : nullptr, &CBarThreadLists::AddGrep,
                    kGrepThreadError);
}
