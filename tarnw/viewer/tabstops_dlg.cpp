#include "tabstops_dlg.h"

#include <algorithm>

#include "app.h"
#include "ddx.h"
#include "measure_ddx.h"
#include "prompts.h"
#include "viewer_resource.h"

// Tab stops lie from the left margin to 22 inches.
constexpr int kTabLimit = 31680;

CTabStopsDlg::CTabStopsDlg(const PARAFORMAT& format, CWnd* parent)
    : CContextHelpDialog(IDD_VIEWER_TABS, parent), m_pf(format) {
  m_pf.cbSize = sizeof(PARAFORMAT);
  // Without this mask bit the tab fields carry no valid data, and the dialog starts with an empty
  // list.
  if (m_pf.dwMask & PFM_TABSTOPS) {
    // Whatever the format holds, the list is sorted, unique and at most 32 long.
    int n = std::min<int>(std::max<int>(m_pf.cTabCount, 0), kMaxTabStops);
    for (int i = 0; i < n; ++i) Insert(m_pf.rgxTabs[i]);
  }
}

const DWORD* CTabStopsDlg::GetHelpIds() const {
  static const DWORD ids[] = {IDC_VIEWER_TAB_SET,       HIDC_VIEWER_TAB_SET,
                              IDC_VIEWER_TAB_CLEAR,     HIDC_VIEWER_TAB_CLEAR,
                              IDC_VIEWER_TAB_CLEAR_ALL, HIDC_VIEWER_TAB_CLEAR_ALL,
                              IDC_VIEWER_TAB_POSITION,  HIDC_VIEWER_TAB_POSITION,
                              IDC_VIEWER_GROUP,         HIDC_VIEWER_MEASUREMENTS,
                              0,                        0};
  return ids;
}

// The new value goes before the first one not smaller: 1440 put into 720, 2160 lands at index 1
// and 2160 moves to index 2.
bool CTabStopsDlg::Insert(LONG twips) {
  LONG* end = m_tabs + m_nCount;
  LONG* at = std::lower_bound(m_tabs, end, twips);
  if ((at != end && *at == twips) || m_nCount >= kMaxTabStops) return false;
  // Copying from the back keeps the overlapping ranges intact. The slot at end exists because a
  // full table has been turned away above.
  std::copy_backward(at, end, end + 1);
  *at = twips;
  ++m_nCount;
  return true;
}

// An index out of range is ignored. The last slot keeps its old value, which no longer counts once
// m_nCount has dropped.
void CTabStopsDlg::Remove(int index) {
  if (index < 0 || index >= m_nCount) return;
  std::copy(m_tabs + index + 1, m_tabs + m_nCount, m_tabs + index);
  --m_nCount;
}

void CTabStopsDlg::DoDataExchange(CDataExchange* dx) {
  CContextHelpDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_VIEWER_TAB_CLEAR_ALL, m_btnClearAll);
  DDX_Control(dx, IDC_VIEWER_TAB_SET, m_btnSet);
  DDX_Control(dx, IDC_VIEWER_TAB_CLEAR, m_btnClear);
  DDX_Control(dx, IDC_VIEWER_TAB_POSITION, m_combo);
  // The list is filled only when data goes to the controls; refilling it while reading would wipe
  // the typed text.
  if (!dx->m_bSaveAndValidate) FillList();
}

// The rows must keep the order of m_tabs, because OnClear uses the selected row as an index into
// that array.
void CTabStopsDlg::FillList() {
  m_combo.ResetContent();
  for (int i = 0; i < m_nCount; ++i) m_combo.AddString(FormatMeasurement(m_tabs[i], 2));
}

void CTabStopsDlg::SetDefaultButton(int id) {
  if (static_cast<int>(LOWORD(SendMessage(DM_GETDEFID))) != id) SendMessage(DM_SETDEFID, id);
}

// With text in the field Enter presses Set; with an empty field it presses OK.
void CTabStopsDlg::UpdateButtons() {
  ::EnableWindow(m_btnClearAll.m_hWnd, m_nCount > 0);
  const bool hasText = ::GetWindowTextLengthA(m_combo.m_hWnd) > 0;
  ::EnableWindow(m_btnSet.m_hWnd, hasText);
  ::EnableWindow(m_btnClear.m_hWnd, hasText);
  SetDefaultButton(hasText ? IDC_VIEWER_TAB_SET : IDOK);
}

void CTabStopsDlg::FocusText() {
  ::SetFocus(m_combo.m_hWnd);
  // Start 0 and end -1 select all of the text.
  m_combo.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
}

// Runs the exchange for this one field instead of a whole UpdateData. A failed check arrives as an
// exception and becomes false, which leaves the caller to decide what follows.
bool CTabStopsDlg::ReadPosition(int& twips) {
  CDataExchange dx(this, TRUE);
  try {
    DDX_Measure(&dx, IDC_VIEWER_TAB_POSITION, twips);
    // The upper bound is 22 times 1440 twips, 31680.
    DDV_MeasureRange(&dx, twips, 0, kTabLimit);
  } catch (const CDataExchange::Failure&) {
    return false;
  }
  return true;
}

BOOL CTabStopsDlg::AddTabStop() {
  int twips = kMeasureNotSet;
  if (!ReadPosition(twips) || twips == kMeasureNotSet) return FALSE;
  // Insert returns the same false for a full table and for a duplicate, so the full table is
  // tested first to give its message.
  if (m_nCount >= kMaxTabStops) {
    AppMessageBox(TheApp()->LoadString(IDS_VIEWER_TOO_MANY_TABS), MB_OK | MB_ICONEXCLAMATION, m_hWnd);
    // The combo box's edit field loses its selected text.
    HWND edit = ::GetWindow(m_combo.m_hWnd, GW_CHILD);
    if (edit) ::SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    return FALSE;
  }
  // A position already in the list still returns TRUE though nothing is inserted; otherwise OnOK
  // would not close the dialog with it in the field.
  if (Insert(twips)) FillList();
  return TRUE;
}

void CTabStopsDlg::OnSet() {
  AddTabStop();
  UpdateButtons();
  FocusText();
}

// A selected row is removed by its index. Typed text is read as a position and removed only on an
// exact match in twips; one that is not in the list changes nothing.
void CTabStopsDlg::OnClear() {
  int selected = m_combo.GetCurSel();
  if (selected != CB_ERR) {
    Remove(selected);
    FillList();
  } else {
    int twips = kMeasureNotSet;
    if (ReadPosition(twips) && twips != kMeasureNotSet) {
      LONG* at = std::find(m_tabs, m_tabs + m_nCount, twips);
      if (at != m_tabs + m_nCount) {
        Remove(static_cast<int>(at - m_tabs));
        FillList();
      }
    }
  }
  UpdateButtons();
  FocusText();
}

void CTabStopsDlg::OnClearAll() {
  m_nCount = 0;
  m_combo.ResetContent();
  UpdateButtons();
  FocusText();
}

void CTabStopsDlg::OnTextChanged() { UpdateButtons(); }

// While CBN_SELCHANGE is handled the edit field does not yet show the chosen row. UpdateButtons
// would judge by the old text, so the buttons are set directly.
void CTabStopsDlg::OnSelectionChanged() {
  ::EnableWindow(m_btnClearAll.m_hWnd, m_nCount > 0);
  ::EnableWindow(m_btnSet.m_hWnd, TRUE);
  ::EnableWindow(m_btnClear.m_hWnd, TRUE);
  SetDefaultButton(IDC_VIEWER_TAB_SET);
}

BOOL CTabStopsDlg::OnInitDialog() {
  CContextHelpDialog::OnInitDialog();
  // Must follow the base call: the buttons and the combo box are attached in DoDataExchange.
  UpdateButtons();
  return TRUE;
}

void CTabStopsDlg::OnOK() {
  // An enabled Set button means a position is still waiting in the field. It is added first, and
  // if that fails the dialog stays open.
  if (::IsWindowEnabled(m_btnSet.m_hWnd) && !AddTabStop()) return;
  if (!UpdateData(TRUE)) return;
  // The mask is assigned, not added to, so applying m_pf changes tab stops and leaves indents and
  // alignment alone.
  m_pf.dwMask = PFM_TABSTOPS;
  m_pf.cTabCount = static_cast<SHORT>(m_nCount);
  std::copy(m_tabs, m_tabs + m_nCount, m_pf.rgxTabs);
  EndDialog(IDOK);
}

bool CTabStopsDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CTabStopsDlg> map[] = {
      OnCommand(IDC_VIEWER_TAB_SET, &CTabStopsDlg::OnSet),
      OnCommand(IDC_VIEWER_TAB_CLEAR, &CTabStopsDlg::OnClear),
      OnCommand(IDC_VIEWER_TAB_CLEAR_ALL, &CTabStopsDlg::OnClearAll),
      OnControl(IDC_VIEWER_TAB_POSITION, CBN_EDITCHANGE, &CTabStopsDlg::OnTextChanged),
      OnControl(IDC_VIEWER_TAB_POSITION, CBN_SELCHANGE, &CTabStopsDlg::OnSelectionChanged),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CContextHelpDialog::OnWndMsg(message, wParam, lParam, result);
}
