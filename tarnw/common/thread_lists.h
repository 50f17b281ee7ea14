// The bar's lists of running viewer, Find and Grep threads. The lists own their lock:
// every operation takes it, and nothing outside can. Other threads' windows are reached
// only through the handles their threads publish: a walk that acts on them takes a
// snapshot under the lock, releases it, then acts.
#pragma once
#include <windows.h>

#include <list>
#include <string>
#include <vector>

#include "lock.h"
#include "ordered_list.h"
#include "thread.h"

// Shared by the bar and its threads (CTarnwDlg::ThreadLists): a thread that ends after the
// bar has gone still takes itself out of a list that exists.
//
// A thread that shows one file; the viewer list is ordered by its file name.
class CViewerThreadBase : public CWinThread {
 public:
  std::string m_strPath;  // full path of the file
};

class CBarThreadLists {
 public:
  enum Kind { kViewers, kFind, kGrep };

  // What a snapshot holds of one listed thread.
  struct Entry {
    CWinThread* thread;  // for identity only: never dereferenced outside the lock
    HWND hWnd;           // its published main window, null before it exists
    bool closeRefused;   // its window refused the last close request
    std::string path;    // viewers: the file
  };

  // Viewers by file name, Find and Grep threads most recent first.
  void AddViewer(CViewerThreadBase* thread);
  void AddFind(CWinThread* thread);
  void AddGrep(CWinThread* thread);
  // Takes the thread out of whichever list holds it; false when none does.
  bool Remove(const CWinThread* thread);
  bool Contains(const CWinThread* thread) const;
  size_t Count(Kind kind) const;
  std::vector<Entry> Snapshot(Kind kind) const;

  // Every listed thread, viewers first, then Find, then Grep.
  std::vector<Entry> SnapshotAll() const;
  // Posts a close request to the thread's published window, its refusal mark cleared first
  // so that only the answer to this request counts; false when the thread is not listed or
  // its window does not exist (yet, or any more).
  bool RequestClose(const CWinThread* thread);

  // Takes every thread out of its list (viewers, then Find, then Grep) and posts a close
  // request to each published window that still exists; does not wait for the threads.
  void CloseAll();

 private:
  // The listed thread object that is thread, or null; the lock is held.
  CWinThread* FindListed(const CWinThread* thread) const;

  mutable CLock m_lock;
  COrderedObList<CViewerThreadBase> m_viewerThreads{&CompareViewerNames<CViewerThreadBase>};
  std::list<CWinThread*> m_findThreads;
  std::list<CWinThread*> m_grepThreads;
};
