// One viewer: a user-interface thread of its own with one frame, document and rich-edit
// view that show and edit a file. The launcher makes it (through the factory below), lists
// it and starts it; the thread takes itself out of the bar's list when it ends.
#pragma once
#include <memory>
#include <string>

#include "doctemplate.h"
#include "thread_lists.h"
#include "viewer_launch.h"

class CTarnwDlg;
class CViewerDoc;
class CViewerView;

class CViewerThread : public CViewerThreadBase {
 public:
  CViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch);
  ~CViewerThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  CViewerDoc* m_pDocument = nullptr;  // owned by the template
  CTarnwDlg* m_pBar;                  // never owned
  std::shared_ptr<CBarThreadLists> m_pThreadLists;  // the list this thread leaves when it ends
  CViewerView* m_pView = nullptr;     // owned by the frame
  int m_nWrapMode;                    // 0 no wrapping, 1 wrap to the window
  int m_nStartLine;                   // 1-based; 0 and 1 both mean the first line
  ViewerLaunch m_launch;              // this launch's own copies of the bar's settings

 private:
  bool m_bOleInitialised = false;
};

// The factory the program gives the launcher.
CViewerThreadBase* CreateViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch);
