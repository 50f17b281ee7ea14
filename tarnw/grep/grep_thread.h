// The Grep window's thread, document and frame. The bar makes at most one such thread (a
// second press of its Grep button brings the window forward through the published handle).
#pragma once
#include "document.h"
#include "frame.h"
#include "grep_view.h"
#include "window_thread.h"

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

class CGrepThread : public TWindowThread<CWinThread, CGrepDoc, CGrepFrame, CGrepView> {
 public:
  explicit CGrepThread(const WindowContext& context);

 protected:
  std::unique_ptr<CGrepView> MakeView() override;
};

// The factory the program gives the bar.
CWinThread* CreateGrepThread(const WindowContext& context);
