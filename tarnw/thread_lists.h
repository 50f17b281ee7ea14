// The bar's lists of running viewer, Find and Grep threads, with the one lock that every
// add, remove and walk takes: the threads remove themselves from their own threads.
#pragma once
#include <list>
#include <string>

#include "lock.h"
#include "ordered_list.h"
#include "thread.h"

// A thread that shows one file; the viewer list is ordered by its file name.
class CViewerThreadBase : public CWinThread {
 public:
  std::string m_strPath;  // full path of the file
};

class CBarThreadLists {
 public:
  CLock m_lock;
  COrderedObList<CViewerThreadBase> m_viewerThreads{&CompareViewerNames<CViewerThreadBase>};
  std::list<CWinThread*> m_findThreads;  // most recent first
  std::list<CWinThread*> m_grepThreads;  // most recent first; at most one

  // Takes every thread out of its list (viewers, then Find, then Grep) and posts a close
  // request to each main window that still exists; does not wait for the threads.
  void CloseAll();
};
