// A dialog with the question-mark button in its caption: help on a control (F1 or the
// button) and "What's This?" on the right mouse button open the help file with the
// dialog's table of help contexts.
#pragma once
#include <windows.h>

#include "dialog.h"

class CContextHelpDialog : public CDialog {
 public:
  CContextHelpDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

  // (control id, help context) pairs ended by (0, 0); none in the base class.
  virtual const DWORD* GetHelpIds() const { return nullptr; }

  BOOL OnInitDialog() override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnHelp(WPARAM, LPARAM);
  LRESULT OnContextMenu(WPARAM, LPARAM);
};
