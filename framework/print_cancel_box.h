// The box that shows while a job goes to the printer, with its Cancel button, and the
// abort procedure that keeps it (and the program's windows) alive between bands.
#pragma once
#include <windows.h>

#include <string>

#include "wnd.h"

class CPrintCancelBox : public CWnd {
 public:
  // Shows the box over owner for the job named title, and makes it the calling thread's
  // abort target: PrintAbortProc pumps messages and answers whether to go on.
  CPrintCancelBox(HWND owner, const std::string& title);
  ~CPrintCancelBox() override;

  void ShowPage(unsigned page);
  bool Cancelled() const { return m_bCancelled; }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  HWND m_hPageText = nullptr;
  bool m_bCancelled = false;
  CPrintCancelBox* m_previous;
};

// The abort procedure of printer jobs: dispatches the thread's waiting messages; FALSE once
// the user cancelled (or the program is quitting).
BOOL CALLBACK PrintAbortProc(HDC dc, int error);
