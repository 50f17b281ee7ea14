// The Find window's frame: a close request while a search runs is refused with a message.
#pragma once
#include "document.h"
#include "frame.h"

class CFindFrame : public CFrameWnd {
 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnCloseRequest(WPARAM, LPARAM);
};

// The Find window's document: it holds nothing; the criteria and results live in the view.
class CFindDoc : public CDocument {};
