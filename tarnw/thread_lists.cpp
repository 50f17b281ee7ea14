/*
 * Empties the bar's three thread lists under one lock, posting rather than sending each close
 * request so that no window must answer while the lock is held.
 */
#include "thread_lists.h"

#include "wnd.h"

static void PostClose(CWinThread* thread) {
  CWnd* wnd = thread->m_pMainWnd;
  HWND h = wnd ? wnd->m_hWnd : nullptr;
  if (h && ::IsWindow(h)) ::PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void CBarThreadLists::CloseAll() {
  CLockGuard hold(m_lock);
  while (!m_viewerThreads.IsEmpty()) PostClose(m_viewerThreads.RemoveHead());
  for (std::list<CWinThread*>* list : {&m_findThreads, &m_grepThreads}) {
    while (!list->empty()) {
      CWinThread* t = list->front();
      list->pop_front();
      PostClose(t);
    }
  }
}
