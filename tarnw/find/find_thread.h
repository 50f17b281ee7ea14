// One Find window: a user-interface thread of its own with its frame, document and form
// view. The bar makes it (through the factory below), lists it and starts it; the thread
// takes itself out of the bar's list when it ends.
#pragma once
#include <memory>

#include "doctemplate.h"
#include "thread.h"

class CBarThreadLists;
class CTarnwDlg;
class CFindDoc;
class CFindView;

class CFindThread : public CWinThread {
 public:
  CFindThread() = default;
  explicit CFindThread(CTarnwDlg* bar);
  ~CFindThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  CTarnwDlg* m_pBar = nullptr;  // never owned
  std::shared_ptr<CBarThreadLists> m_pThreadLists;  // the list this thread leaves when it ends
  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  CFindDoc* m_pDocument = nullptr;  // owned by the template
  CFindView* m_pView = nullptr;     // owned by the frame

 private:
  bool m_bComInitialised = false;
};

// The factory the program gives the bar.
CWinThread* CreateFindThread(CTarnwDlg* bar);
