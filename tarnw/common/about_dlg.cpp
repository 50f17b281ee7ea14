/*
 * Attaches the two picture controls, gives each its stretched bitmap and composes the version
 * line.
 */
#include "about_dlg.h"

#include "about_resource.h"
#include "ddx.h"

CAboutDlg::CAboutDlg(const std::string& version, CWnd* parent)
    : CDialog(IDD_ABOUTBOX, parent), m_strVersion(version) {}

void CAboutDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_ABOUT_VERSION, m_strVersionText);
}

BOOL CAboutDlg::OnInitDialog() {
  m_picture.SubclassDlgItem(IDC_ABOUT_PICTURE, this);
  m_emblem.SubclassDlgItem(IDC_ABOUT_EMBLEM, this);
  m_picture.SetBitmapResource(IDB_ABOUT_PICTURE, TRUE);
  m_emblem.SetBitmapResource(IDB_ABOUT_EMBLEM, TRUE);
  // Set before the base call, so that the text is ready when DoDataExchange hands it to the
  // control.
  m_strVersionText = "Version " + m_strVersion;
  return CDialog::OnInitDialog();
}
