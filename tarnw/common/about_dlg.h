// The About box: two pictures, the product's name and the program's version.
#pragma once
#include <string>

#include "bitmap_static.h"
#include "dialog.h"

class CAboutDlg : public CDialog {
 public:
  // version: the program's version text, four numbers with dots.
  explicit CAboutDlg(const std::string& version);

  std::string m_strVersionText;  // "Version " and the version

  CBitmapStatic m_picture, m_emblem;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;

 private:
  std::string m_strVersion;
};
