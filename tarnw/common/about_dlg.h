// The About box: two pictures, the product's name and the program's version.
#pragma once
#include <string>

#include "bitmap_static.h"
#include "dialog.h"

class CAboutDlg : public CDialog {
 public:
  // version: the program's version text, four numbers with dots.
  // parent: the window that owns the box (disabled while it runs), or none.
  explicit CAboutDlg(const std::string& version, CWnd* parent = nullptr);

  std::string m_strVersionText;  // "Version " and the version

  CBitmapStatic m_picture, m_emblem;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

 private:
  std::string m_strVersion;
};
