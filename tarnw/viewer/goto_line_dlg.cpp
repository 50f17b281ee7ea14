/*
 * Asks for a line number, putting the focus in its field at the start and range-checking m_nLine
 * right after its exchange.
 */
#include "goto_line_dlg.h"

#include <climits>

#include "ddx.h"
#include "viewer_resource.h"

CGotoLineDlg::CGotoLineDlg(CWnd* parent) : CDialog(IDD_VIEWER_GOTO_LINE, parent) {}

BOOL CGotoLineDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ::SetFocus(GetDlgItem(IDC_VIEWER_LINE_NUMBER));
  return FALSE;  // the focus is set
}

void CGotoLineDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_VIEWER_LINE_NUMBER, m_nLine);
  DDV_MinMaxInt(dx, m_nLine, 0, INT_MAX);
}
