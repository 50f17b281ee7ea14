// The frame of one viewer: as wide as the screen and three quarters as high, with the
// status bar (message, size, line and the three lock keys), the main toolbar and the search
// toolbar docked on its right in the same row. Closing asks the view about edits of a
// read-only file first, then the document about unsaved edits; the end of the Windows
// session asks the same, once for each ending.
#pragma once
#include "frame.h"
#include "search_toolbar.h"
#include "statusbar.h"
#include "toolbar.h"

class CMainFrame : public CFrameWnd {
 public:
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;

  CStatusBar m_wndStatusBar;
  CToolBar m_wndToolBar;
  CSearchToolBar m_wndSearchBar;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnCreate(WPARAM, LPARAM);
  LRESULT OnClose(WPARAM, LPARAM);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnEndSession(WPARAM, LPARAM);
  // The questions of a close; false keeps the viewer.
  bool AgreesToClose();

  // This ending of the session was answered: asked again (the bar asks, then the system),
  // or closed for it, the viewer asks nothing more.
  bool m_bSessionEndAnswered = false;
  // The search toolbar right of the main one, in the dock area of the main one's side.
  void DockSearchBarBesideMain();
};
