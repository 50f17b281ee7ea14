// The bar's Find button: every press opens one more Find window, each in its own thread.
#include "prompts.h"
#include "tarnwdlg.h"

namespace {
const char kFindThreadError[] = "Error creating Find thread !";
FindThreadFactory g_findFactory = nullptr;
}  // namespace

void SetFindThreadFactory(FindThreadFactory factory) { g_findFactory = factory; }

void CTarnwDlg::OnFind() {
  if (RefusesNewWindows()) return;
  CWinThread* thread = g_findFactory ? g_findFactory(this) : nullptr;
  if (!thread) {
    AppMessageBox(kFindThreadError, MB_OK, m_hWnd);
    return;
  }
  m_threads.AddFind(thread);
  if (!thread->CreateThread()) {
    // A thread that never ran cannot take itself out of the list.
    m_threads.Remove(thread);
    delete thread;
    AppMessageBox(kFindThreadError, MB_OK, m_hWnd);
  }
}
