/*
 * Shows a PARAFORMAT as alignment and three indents, and turns the fields back into a format on
 * OK. The mask bits of the given format tell which values the selection has in common; the others
 * appear as unset. On OK the mask is rebuilt from the fields that are set, so applying the result
 * changes nothing else.
 */
#include "paragraph_dlg.h"

#include "app.h"
#include "ddx.h"
#include "measure_ddx.h"
#include "viewer_resource.h"

// Indents may lie 22 inches either side.
constexpr int kIndentLimit = 31680;

CParagraphDlg::CParagraphDlg(const PARAFORMAT& format, CWnd* parent)
    : CContextHelpDialog(IDD_VIEWER_PARAGRAPH, parent), m_pf(format) {
  m_pf.cbSize = sizeof(PARAFORMAT);
  if (!(m_pf.dwMask & PFM_ALIGNMENT)) {
    m_nAlignment = kAlignNone;
  } else if (m_pf.wAlignment == PFA_LEFT) {
    m_nAlignment = kAlignLeft;
  } else if (m_pf.wAlignment == PFA_RIGHT) {
    m_nAlignment = kAlignRight;
  } else if (m_pf.wAlignment == PFA_CENTER) {
    m_nAlignment = kAlignCentre;
  } else {
    // Justified (or anything else) is none of the three: it stays as it is.
    m_nAlignment = kAlignNone;
  }
}

// Pairs of control id and help id, closed by a pair of zeros; the alignment label shares its
// list's help.
const DWORD* CParagraphDlg::GetHelpIds() const {
  static const DWORD ids[] = {IDC_VIEWER_LEFT_INDENT,     HIDC_VIEWER_LEFT_INDENT,
                              IDC_VIEWER_RIGHT_INDENT,    HIDC_VIEWER_RIGHT_INDENT,
                              IDC_VIEWER_FIRST_INDENT,    HIDC_VIEWER_FIRST_INDENT,
                              IDC_VIEWER_GROUP,           HIDC_VIEWER_MEASUREMENTS,
                              IDC_VIEWER_ALIGNMENT,       HIDC_VIEWER_ALIGNMENT,
                              IDC_VIEWER_ALIGNMENT_LABEL, HIDC_VIEWER_ALIGNMENT,
                              0,                          0};
  return ids;
}

BOOL CParagraphDlg::OnInitDialog() {
  HWND list = GetDlgItem(IDC_VIEWER_ALIGNMENT);
  // This order must match the Alignment values and the array in OnOK, because the list position is
  // the stored alignment.
  for (UINT id : {IDS_VIEWER_LEFT, IDS_VIEWER_RIGHT, IDS_VIEWER_CENTRE})
    ::SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TheApp()->LoadString(id).c_str()));
  if (m_nWordWrap == 0) {
    ::EnableWindow(list, FALSE);
    ::EnableWindow(GetDlgItem(IDC_VIEWER_ALIGNMENT_LABEL), FALSE);
  }
  m_nRightIndent = (m_pf.dwMask & PFM_RIGHTINDENT) ? m_pf.dxRightIndent : kMeasureNotSet;
  if (m_pf.dwMask & PFM_OFFSET) {
    // The format's start indent is the first line's, and its offset runs from there to the later
    // lines. The dialog takes the later lines as the left indent and the first line relative to
    // them: start 1080 and offset 360 show as left 1440, first -360.
    m_nFirstIndent = -m_pf.dxOffset;
    m_nLeftIndent = (m_pf.dwMask & PFM_STARTINDENT) ? m_pf.dxStartIndent + m_pf.dxOffset : kMeasureNotSet;
  } else {
    // Without the offset neither value can be derived, even if the start indent is known.
    m_nFirstIndent = m_nLeftIndent = kMeasureNotSet;
  }
  // Called last, so that a load of the controls from there finds the list filled and the indents
  // set.
  return CContextHelpDialog::OnInitDialog();
}

void CParagraphDlg::DoDataExchange(CDataExchange* dx) {
  CContextHelpDialog::DoDataExchange(dx);
  // Each range check directly follows its own exchange, so it sees the value just read.
  DDX_CBIndex(dx, IDC_VIEWER_ALIGNMENT, m_nAlignment);
  DDX_Measure(dx, IDC_VIEWER_FIRST_INDENT, m_nFirstIndent);
  DDV_MeasureRange(dx, m_nFirstIndent, -kIndentLimit, kIndentLimit);
  DDX_Measure(dx, IDC_VIEWER_LEFT_INDENT, m_nLeftIndent);
  DDV_MeasureRange(dx, m_nLeftIndent, -kIndentLimit, kIndentLimit);
  DDX_Measure(dx, IDC_VIEWER_RIGHT_INDENT, m_nRightIndent);
  DDV_MeasureRange(dx, m_nRightIndent, -kIndentLimit, kIndentLimit);
}

void CParagraphDlg::OnOK() {
  // A refused field keeps the dialog open with m_pf unchanged.
  if (!UpdateData(TRUE)) return;
  // Cleared after the exchange so that bits of the original format do not survive for fields now
  // empty.
  m_pf.dwMask = 0;
  if (m_nAlignment >= 0) {
    static const WORD alignments[] = {PFA_LEFT, PFA_RIGHT, PFA_CENTER};
    m_pf.dwMask |= PFM_ALIGNMENT;
    m_pf.wAlignment = alignments[m_nAlignment < 3 ? m_nAlignment : 0];
  }
  // Only values that are set go into the format: the others keep each paragraph's own.
  if (m_nRightIndent != kMeasureNotSet) {
    m_pf.dwMask |= PFM_RIGHTINDENT;
    m_pf.dxRightIndent = m_nRightIndent;
  }
  if (m_nFirstIndent != kMeasureNotSet) {
    m_pf.dwMask |= PFM_OFFSET;
    m_pf.dxOffset = -m_nFirstIndent;
    // The start indent is the sum of both fields, so it is written only when both are set: left
    // 1440 and first -360 give 1080 with offset 360.
    if (m_nLeftIndent != kMeasureNotSet) {
      m_pf.dwMask |= PFM_STARTINDENT;
      m_pf.dxStartIndent = m_nLeftIndent + m_nFirstIndent;
    }
  }
  EndDialog(IDOK);
}
