/*
 * Edits a copy of the bar's options: the constructor takes the values from the bar, DoDataExchange
 * moves them between members and controls, and OnApply writes them back and has the bar save them.
 * The exception list and the browse filter bypass that copy, because their handlers change the bar
 * at once. Always on top and auto-hide belong to the docking state, so they are switched through
 * the bar's own commands rather than assigned.
 */
#include "tarnw_page.h"

#include "browse_filter_dlg.h"
#include "ddx.h"
#include "file_type_exception.h"
#include "filedialog.h"
#include "options_resource.h"
#include "prompts.h"
#include "resource.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "text.h"

const char CTarnwPropertyPage::kSelectException[] = "You must first select an Exception in the List Box";

// The history maxima the arrows step through; typed values are only checked to be integers.
constexpr short kMinHistory = 1, kMaxHistory = 9999;

CTarnwPropertyPage::CTarnwPropertyPage() : CPropertyPage(IDD_TARNW_PAGE) {
  const CTarnwDlg& bar = Bar();
  const EdgeBarState state = bar.GetState();
  // Reduced to 0 or 1 because OnApply compares these two with the bar's state reduced the same
  // way; another nonzero number would count as a change and toggle the bar.
  m_bAlwaysOnTop = state.alwaysOnTop ? 1 : 0;
  m_bAutoHide = state.autoHide ? 1 : 0;
  m_bCheckAssoc = bar.m_bCheckAssoc;
  m_bAskAssoc = bar.m_bAskAssoc;
  m_bChangeDirFromPath = bar.m_bChangeDirFromPath;
  m_bExternViewer = bar.m_bExternViewer;
  m_strExternViewerName = bar.m_strExternViewerName;
  m_nDirMaxHistory = bar.m_nDirMaxHistory;
  m_nPathMaxHistory = bar.m_nPathMaxHistory;
  m_bSystemTray = bar.m_bSystemTray;
}

// The bar's constructor sets the application's pointer and its destructor clears it, so the page
// may be built and used only while a bar exists.
CTarnwDlg& CTarnwPropertyPage::Bar() const { return *TheTarnwApp()->m_pBarDlg; }

// Serves both directions: UpdateData(FALSE) fills the controls from the members, UpdateData(TRUE)
// reads them back.
void CTarnwPropertyPage::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  DDX_Control(dx, IDC_OPT_EXCEPTION_TEXT, m_exceptionEdit);
  DDX_Control(dx, IDC_OPT_EXCEPTION_LIST, m_exceptionList);
  DDX_Control(dx, IDC_OPT_DIR_MAX_SPIN, m_dirSpin);
  DDX_Control(dx, IDC_OPT_PATH_MAX_SPIN, m_pathSpin);
  DDX_Check(dx, IDC_OPT_ALWAYS_ON_TOP, m_bAlwaysOnTop);
  DDX_Check(dx, IDC_OPT_AUTO_HIDE, m_bAutoHide);
  DDX_Check(dx, IDC_OPT_CHECK_ASSOC, m_bCheckAssoc);
  DDX_Text(dx, IDC_OPT_EXCEPTION_TEXT, m_strException);
  DDX_Check(dx, IDC_OPT_ASK_ASSOC, m_bAskAssoc);
  DDX_Check(dx, IDC_OPT_CHANGE_DIR, m_bChangeDirFromPath);
  DDX_Check(dx, IDC_OPT_EXTERN_VIEWER, m_bExternViewer);
  DDX_Text(dx, IDC_OPT_EXTERN_VIEWER_NAME, m_strExternViewerName);
  DDX_Text(dx, IDC_OPT_DIR_MAX_HISTORY, m_nDirMaxHistory);
  DDX_Text(dx, IDC_OPT_PATH_MAX_HISTORY, m_nPathMaxHistory);
  DDX_Check(dx, IDC_OPT_SYSTEM_TRAY, m_bSystemTray);
}

BOOL CTarnwPropertyPage::OnInitDialog() {
  // Filling an edit field sends EN_CHANGE, which arrives in OnChanged. The flag spans the base
  // call and the UpdateData below, so the page does not start out marked as modified.
  m_bLoading = true;
  BOOL result = CPropertyPage::OnInitDialog();
  // Without a range the control's default runs from 100 down to 0: the up arrow would decrease.
  m_dirSpin.SetRange(kMinHistory, kMaxHistory);
  m_pathSpin.SetRange(kMinHistory, kMaxHistory);
  UpdateData(FALSE);
  m_bLoading = false;
  return result;
}

// The controls are read first, so that the enabling follows what the boxes show now; a failed read
// refuses the activation before anything has changed.
BOOL CTarnwPropertyPage::OnSetActive() {
  if (!UpdateData(TRUE)) return FALSE;
  EnableExternViewerControls(m_bExternViewer != 0);
  FillExceptionList();
  EnableExceptionControls(m_bCheckAssoc != 0);
  return CPropertyPage::OnSetActive();
}

// The rows repeat the set's entries letter for letter; OnDelException relies on this when it looks
// a row's text up in the set.
void CTarnwPropertyPage::FillExceptionList() {
  m_exceptionList.ResetContent();
  for (const std::string& ext : Bar().m_exceptions) m_exceptionList.AddString(ext);
}

void CTarnwPropertyPage::EnableExceptionControls(bool enable) {
  for (int id : {IDC_OPT_EXCEPTION_TEXT, IDC_OPT_EXCEPTION_ADD, IDC_OPT_EXCEPTION_DEL,
                 IDC_OPT_EXCEPTION_CLEAR, IDC_OPT_EXCEPTION_LIST})
    ::EnableWindow(GetDlgItem(id), enable);
}

void CTarnwPropertyPage::EnableExternViewerControls(bool enable) {
  ::EnableWindow(GetDlgItem(IDC_OPT_EXTERN_VIEWER_NAME), enable);
  ::EnableWindow(GetDlgItem(IDC_OPT_EXTERN_VIEWER_BROWSE), enable);
}

bool CTarnwPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using P = CTarnwPropertyPage;
  static const MessageMapEntry<P> map[] = {
      OnControl(IDC_OPT_ALWAYS_ON_TOP, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_AUTO_HIDE, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_CHECK_ASSOC, BN_CLICKED, &P::OnCheckAssoc),
      OnControl(IDC_OPT_ASK_ASSOC, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_CHANGE_DIR, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_EXTERN_VIEWER, BN_CLICKED, &P::OnExternViewer),
      OnControl(IDC_OPT_SYSTEM_TRAY, BN_CLICKED, &P::OnChanged),
      OnControl(IDC_OPT_EXTERN_VIEWER_NAME, EN_CHANGE, &P::OnChanged),
      OnControl(IDC_OPT_DIR_MAX_HISTORY, EN_CHANGE, &P::OnChanged),
      OnControl(IDC_OPT_PATH_MAX_HISTORY, EN_CHANGE, &P::OnChanged),
      OnControl(IDC_OPT_EXTERN_VIEWER_BROWSE, BN_CLICKED, &P::OnExternViewerBrowse),
      OnControl(IDC_OPT_EXCEPTION_ADD, BN_CLICKED, &P::OnAddException),
      OnControl(IDC_OPT_EXCEPTION_TEXT, EN_KILLFOCUS, &P::OnExceptionKillFocus),
      OnControl(IDC_OPT_EXCEPTION_DEL, BN_CLICKED, &P::OnDelException),
      OnControl(IDC_OPT_EXCEPTION_CLEAR, BN_CLICKED, &P::OnClearExceptions),
      OnControl(IDC_OPT_BROWSE_FILTERS, BN_CLICKED, &P::OnBrowseFilters),
      OnMessage(WM_VKEYTOITEM, &P::OnVKeyToItem),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CPropertyPage::OnWndMsg(message, wParam, lParam, result);
}

void CTarnwPropertyPage::OnChanged() {
  if (!m_bLoading) SetModified();
}

// Asks the box itself, because m_bCheckAssoc keeps its old value until the next UpdateData(TRUE).
void CTarnwPropertyPage::OnCheckAssoc() {
  OnChanged();
  EnableExceptionControls(::IsDlgButtonChecked(m_hWnd, IDC_OPT_CHECK_ASSOC) == BST_CHECKED);
}

void CTarnwPropertyPage::OnExternViewer() {
  OnChanged();
  m_bExternViewer = ::IsDlgButtonChecked(m_hWnd, IDC_OPT_EXTERN_VIEWER) == BST_CHECKED;
  EnableExternViewerControls(m_bExternViewer != 0);
}

void CTarnwPropertyPage::OnExternViewerBrowse() {
  CFileDialog dialog(TRUE, "ASC", nullptr, OFN_READONLY,
                     "Viewer Executable (*.EXE)|*.EXE|All Files (*.*)|*.*||", GetSheet());
  // Setting the text sends EN_CHANGE, so OnChanged marks the page and nothing has to be marked
  // here.
  if (dialog.DoModal() == IDOK) ::SetDlgItemTextA(m_hWnd, IDC_OPT_EXTERN_VIEWER_NAME, dialog.GetPathName().c_str());
}

// Reached from the Add button, from the field losing the focus and from Enter by way of OnApply.
// The entry goes into the bar's set at once, without waiting for Apply.
void CTarnwPropertyPage::OnAddException() {
  m_strException = m_exceptionEdit.GetWindowText();
  const std::string ext = ReadFileTypeException(m_strException);
  // With no usable entry the set, the list and the typed text stay as they are.
  if (ext.empty()) return;
  std::set<std::string>& exceptions = Bar().m_exceptions;
  // The second value of insert is true only for a new entry: a duplicate gets no second row and no
  // modified mark, yet the field is still cleared.
  if (exceptions.insert(ext).second) {
    m_exceptionList.AddString(ext);
    SetModified();
  }
  // The emptied field keeps OnExceptionKillFocus and OnApply from submitting the same text again.
  m_strException.clear();
  m_exceptionEdit.SetWindowText(m_strException);
}

// A mouse click on Add takes the focus from the field, so this runs before the click's own
// handler, which finds the field empty after a successful add.
void CTarnwPropertyPage::OnExceptionKillFocus() {
  if (!Trim(m_exceptionEdit.GetWindowText()).empty()) OnAddException();
}

void CTarnwPropertyPage::OnDelException() {
  const int selected = m_exceptionList.GetCurSel();
  if (selected < 0) {
    AppMessageBox(kSelectException, MB_OK, m_hWnd);
    return;
  }
  // The row is deleted only when the set gave up an entry, which keeps the list and the set in
  // step.
  if (Bar().m_exceptions.erase(Trim(m_exceptionList.GetText(selected)))) {
    m_exceptionList.DeleteString(selected);
    SetModified();
  }
}

void CTarnwPropertyPage::OnClearExceptions() {
  Bar().m_exceptions.clear();
  m_exceptionList.ResetContent();
  SetModified();
}

// OK puts the new filter into the bar immediately; Apply has no part in it.
void CTarnwPropertyPage::OnBrowseFilters() {
  CTarnwDlg& bar = Bar();
  CBrowseFilterDlg dialog(bar.m_strBrowseFilter, GetSheet());
  if (dialog.DoModal() == IDOK) bar.m_strBrowseFilter = dialog.m_strResult;
}

// lParam is the list box that sent the key. Comparing it limits Delete to the exception list.
LRESULT CTarnwPropertyPage::OnVKeyToItem(WPARAM wParam, LPARAM lParam) {
  if (reinterpret_cast<HWND>(lParam) == m_exceptionList.m_hWnd && LOWORD(wParam) == VK_DELETE)
    OnDelException();
  return -1;  // the list box's own handling of the key
}

BOOL CTarnwPropertyPage::OnApply() {
  // Enter in the exception field adds the exception; the sheet stays open.
  if (::GetFocus() == m_exceptionEdit.m_hWnd && !Trim(m_exceptionEdit.GetWindowText()).empty()) {
    OnAddException();
    return FALSE;
  }
  // A maximum that is not an integer stops the Apply here, before the bar has been touched.
  if (!UpdateData(TRUE)) return FALSE;
  CTarnwDlg& bar = Bar();
  // Has to run before m_bSystemTray is copied to the bar below, because that assignment removes
  // the difference tested here. An icon id of 0 takes the icon away.
  if (m_bSystemTray != bar.m_bSystemTray) bar.m_trayIcon.SetIcon(m_bSystemTray ? IDI_TARNW : 0u);
  // The command toggles, so it is sent only when box and bar disagree: with both at 1 nothing is
  // sent, with the box at 0 and the bar at 1 it switches off.
  if (m_bAlwaysOnTop != (bar.GetState().alwaysOnTop ? 1 : 0))
    bar.SendMessage(WM_COMMAND, ID_ALWAYS_ON_TOP);
  // The state is read afresh, after the first command has been carried out. Example: the bar has
  // top 1 and hide 0, the page asks for top 0 and hide 1. The first command gives 0 and 0, this
  // one 1 and 1.
  if (m_bAutoHide != (bar.GetState().autoHide ? 1 : 0)) bar.SendMessage(WM_COMMAND, ID_AUTO_HIDE);
  // Auto-hide switched on brings always on top with it: the box shows what is in force, so
  // that a later Apply does not take it back.
  m_bAlwaysOnTop = bar.GetState().alwaysOnTop ? 1 : 0;
  ::CheckDlgButton(m_hWnd, IDC_OPT_ALWAYS_ON_TOP, m_bAlwaysOnTop ? BST_CHECKED : BST_UNCHECKED);
  bar.m_bCheckAssoc = m_bCheckAssoc;
  bar.m_bAskAssoc = m_bAskAssoc;
  bar.m_bExternViewer = m_bExternViewer;
  bar.m_bChangeDirFromPath = m_bChangeDirFromPath;
  bar.m_strExternViewerName = m_strExternViewerName;
  bar.m_nDirMaxHistory = m_nDirMaxHistory;
  bar.m_nPathMaxHistory = m_nPathMaxHistory;
  bar.m_bSystemTray = m_bSystemTray;
  SetModified(FALSE);
  // Comes after the assignments, so that the bar's members already hold the new values when they
  // are saved.
  bar.SaveOptions();
  return TRUE;
}

// Add, Delete and Clear have already altered the bar's exceptions, so dropping the page's copies
// is not enough for a cancel: the bar loads its options again.
void CTarnwPropertyPage::OnReset() {
  Bar().LoadOptions();
  CPropertyPage::OnReset();
}
