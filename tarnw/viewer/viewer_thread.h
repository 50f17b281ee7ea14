// One viewer: a user-interface thread of its own with one window that shows and edits a
// file in a rich edit control. The launcher makes it (through the factory below), lists it
// and starts it; the thread takes itself out of the bar's list when it ends.
#pragma once
#include <memory>
#include <string>

#include "thread_lists.h"
#include "viewer_launch.h"

class CTarnwDlg;
class CViewerWindow;

class CViewerThread : public CViewerThreadBase {
 public:
  CViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch);
  ~CViewerThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  CTarnwDlg* m_pBar;   // never owned
  int m_nWrapMode;     // 0 no wrapping, 1 wrap to the window
  int m_nStartLine;    // 1-based; 0 and 1 both mean the first line
  ViewerLaunch m_launch;  // this launch's own copies of the bar's settings

 private:
  std::unique_ptr<CViewerWindow> m_window;
  bool m_bOleInitialised = false;
};

// The factory the program gives the launcher.
CViewerThreadBase* CreateViewerThread(CTarnwDlg* bar, const ViewerLaunch& launch);
