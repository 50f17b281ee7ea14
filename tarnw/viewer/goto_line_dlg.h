// The Goto Line dialog: a line number from 0 to 2147483647.
#pragma once
#include "dialog.h"

class CGotoLineDlg : public CDialog {
 public:
  explicit CGotoLineDlg(CWnd* parent);
  int m_nLine = 0;

  BOOL OnInitDialog() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
};
