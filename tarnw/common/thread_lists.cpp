/*
 * Keeps the running threads in three lists under one lock and asks their windows to close.
 * Snapshots copy what a caller needs while the lock is held, so the caller can work on the copy
 * after its release. RequestClose looks a thread pointer up again before using it, since the
 * thread may have left its list meanwhile. Close requests are posted, not sent, so the caller does
 * not wait for another thread's window procedure.
 */
#include "thread_lists.h"

#include <algorithm>

namespace {
CBarThreadLists::Entry EntryOf(CWinThread* thread, const std::string& path) {
  return {thread, thread->GetMainWndHandle(), thread->CloseRefused(), path};
}
}  // namespace

void CBarThreadLists::AddViewer(CViewerThreadBase* thread) {
  CLockGuard hold(m_lock);
  // The place is found once, from m_strPath as it is now, so the path must be set before this
  // call; a later change does not reorder the list.
  m_viewerThreads.Add(thread);
}

void CBarThreadLists::AddFind(CWinThread* thread) {
  CLockGuard hold(m_lock);
  m_findThreads.push_front(thread);
}

void CBarThreadLists::AddGrep(CWinThread* thread) {
  CLockGuard hold(m_lock);
  m_grepThreads.push_front(thread);
}

bool CBarThreadLists::Remove(const CWinThread* thread) {
  CLockGuard hold(m_lock);
  for (CViewerThreadBase* v : m_viewerThreads)
    if (v == thread) return m_viewerThreads.Remove(v);
  for (std::list<CWinThread*>* list : {&m_findThreads, &m_grepThreads}) {
    auto it = std::find(list->begin(), list->end(), thread);
    if (it != list->end()) {
      list->erase(it);
      return true;
    }
  }
  return false;
}

// Compares addresses only, so thread may point to an object that no longer exists.
CWinThread* CBarThreadLists::FindListed(const CWinThread* thread) const {
  for (CViewerThreadBase* v : m_viewerThreads)
    if (v == thread) return v;
  for (const std::list<CWinThread*>* list : {&m_findThreads, &m_grepThreads})
    for (CWinThread* t : *list)
      if (t == thread) return t;
  return nullptr;
}

bool CBarThreadLists::Contains(const CWinThread* thread) const {
  CLockGuard hold(m_lock);
  return FindListed(thread) != nullptr;
}

size_t CBarThreadLists::Count(Kind kind) const {
  CLockGuard hold(m_lock);
  switch (kind) {
    case kViewers: return m_viewerThreads.GetCount();
    case kFind: return m_findThreads.size();
    case kGrep: return m_grepThreads.size();
  }
  return 0;
}

std::vector<CBarThreadLists::Entry> CBarThreadLists::Snapshot(Kind kind) const {
  CLockGuard hold(m_lock);
  std::vector<Entry> entries;
  if (kind == kViewers) {
    for (CViewerThreadBase* v : m_viewerThreads) entries.push_back(EntryOf(v, v->m_strPath));
  } else {
    for (CWinThread* t : kind == kFind ? m_findThreads : m_grepThreads)
      entries.push_back(EntryOf(t, std::string()));
  }
  return entries;
}

std::vector<CBarThreadLists::Entry> CBarThreadLists::SnapshotAll() const {
  // No lock is held here: Snapshot takes it for each kind in turn, so the three parts can come
  // from slightly different moments.
  std::vector<Entry> all;
  for (Kind kind : {kViewers, kFind, kGrep}) {
    std::vector<Entry> some = Snapshot(kind);
    all.insert(all.end(), some.begin(), some.end());
  }
  return all;
}

bool CBarThreadLists::RequestClose(const CWinThread* thread) {
  CLockGuard hold(m_lock);
  CWinThread* listed = FindListed(thread);
  if (!listed) return false;
  HWND h = listed->GetMainWndHandle();
  if (!h || !::IsWindow(h)) return false;
  listed->SetCloseRefused(false);
  return ::PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE;
}

void CBarThreadLists::CloseAll() {
  std::vector<HWND> windows;
  {
    // After this block Remove returns false for these threads, as they are no longer listed.
    CLockGuard hold(m_lock);
    while (!m_viewerThreads.IsEmpty()) windows.push_back(m_viewerThreads.RemoveHead()->GetMainWndHandle());
    for (std::list<CWinThread*>* list : {&m_findThreads, &m_grepThreads}) {
      for (CWinThread* t : *list) windows.push_back(t->GetMainWndHandle());
      list->clear();
    }
  }
  for (HWND h : windows)
    if (h && ::IsWindow(h)) ::PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);
}
