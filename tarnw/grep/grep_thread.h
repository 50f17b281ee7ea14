// The Grep window's thread, document and frame. The bar makes at most one such thread (a
// second press of its Grep button brings the window forward through the published handle).
#pragma once
#include <memory>
#include <string>

#include "doctemplate.h"
#include "document.h"
#include "frame.h"
#include "thread.h"

class CBarLink;
class CBarThreadLists;
class CView;

class CGrepThread : public CWinThread {
 public:
  // link: open requests to the bar; lists: the bar's, which this thread leaves at its end.
  CGrepThread(CBarLink* link, std::shared_ptr<CBarThreadLists> lists, std::string version);
  ~CGrepThread() override;

  BOOL InitInstance() override;
  int ExitInstance() override;

  CView* m_pView = nullptr;  // this thread's own: other threads use the published handle

 private:
  CBarLink* m_pLink;
  std::shared_ptr<CBarThreadLists> m_pLists;
  std::string m_strVersion;
  std::unique_ptr<CSingleDocTemplate> m_template;
};

// Holds no data.
class CGrepDoc : public CDocument {};

// Refuses to close while its view searches.
class CGrepFrame : public CFrameWnd {
 public:
  static const char kExecutingMessage[];

 protected:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
};

// The factory the program gives the bar.
CWinThread* CreateGrepThread(CBarLink* link, std::shared_ptr<CBarThreadLists> lists,
                             const std::string& version);
