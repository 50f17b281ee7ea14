/*
 * Lists the running viewers in a dialog and activates, arranges or closes them. CViewerListCtrl
 * fills its rows from the kViewers entries and keeps each entry's thread as item data; before
 * acting on a row it looks that thread up in a new snapshot, since the viewer may have ended
 * meanwhile. The dialog passes row -1 for the selected row, whereas cascade, minimise-all and
 * kill-all walk the registry and not the rows. FillViewerList must run before rows are used,
 * because it also sets m_registry.
 */
#include "active_viewers_dlg.h"

#include "active_viewers_resource.h"
#include "app.h"
#include "ddx.h"
#include "prompts.h"

const char CViewerListCtrl::kSelectToActivate[] =
    "You must first select a Viewer in the viewer List before you can activate";
const char CViewerListCtrl::kSelectToKill[] =
    "You must first select a Viewer in the viewer List before you can Kill it";
const char CActiveViewersDlg::kKillQuestion[] = "Are you SURE you want to CLOSE this Viewer";
const char CActiveViewersDlg::kKillAllQuestion[] = "Are you SURE you want to CLOSE all Viewers";

namespace {
// Posted, not sent, so the caller does not wait while the viewer's thread handles the close or
// shows a prompt. A null or dead window is skipped, which lets callers pass handles unchecked.
void PostClose(HWND window) {
  if (window && ::IsWindow(window)) ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}
}  // namespace

BOOL CViewerListCtrl::FillViewerList(const CBarThreadLists& registry) {
  m_registry = &registry;
  int row = 0;
  for (const CBarThreadLists::Entry& viewer : registry.Snapshot(CBarThreadLists::kViewers)) {
    // The path splits at its last backslash: "C:\docs\a.txt" gives "a.txt" and "C:\docs"; a path
    // without one is all name with an empty directory.
    const size_t slash = viewer.path.rfind('\\');
    const std::string name = slash == std::string::npos ? viewer.path : viewer.path.substr(slash + 1);
    const std::string dir = slash == std::string::npos ? std::string() : viewer.path.substr(0, slash);
    if (!SetCellText(row, 0, name, reinterpret_cast<LPARAM>(viewer.thread))) return FALSE;
    // A row is kept only with both cells, so a failed second cell takes the half-made row out; the
    // rows before it stay.
    if (!SetCellText(row, 1, dir, 0)) {
      DeleteItem(row);
      return FALSE;
    }
    ++row;
  }
  return TRUE;
}

int CViewerListCtrl::ResolveRow(int row, const char* noSelection) const {
  if (row != -1) return row;
  row = GetFirstSelectedItem();
  if (row < 0) AppMessageBox(noSelection, MB_OK, ::GetParent(m_hWnd));
  return row;
}

// True with a null window means that the thread is still listed but has no usable window; false
// means that the row has no data or its thread is gone. The callers treat the two cases
// differently.
bool CViewerListCtrl::ViewerWindow(int row, HWND& window) const {
  LPARAM data = 0;
  if (!m_registry || !GetItemData(row, data) || !data) return false;
  for (const CBarThreadLists::Entry& viewer : m_registry->Snapshot(CBarThreadLists::kViewers)) {
    if (reinterpret_cast<LPARAM>(viewer.thread) != data) continue;
    window = viewer.hWnd && ::IsWindow(viewer.hWnd) ? viewer.hWnd : nullptr;
    return true;
  }
  return false;
}

BOOL CViewerListCtrl::ActivateViewer(int row) {
  row = ResolveRow(row, kSelectToActivate);
  if (row < 0) return FALSE;
  HWND window = nullptr;
  if (!ViewerWindow(row, window)) {
    ::MessageBeep(MB_OK);
    DeleteItem(row);
    return FALSE;
  }
  if (!window) {
    ::MessageBeep(MB_OK);
    return FALSE;
  }
  ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
  return TRUE;
}

BOOL CViewerListCtrl::KillViewer(int row) {
  row = ResolveRow(row, kSelectToKill);
  if (row < 0) return FALSE;
  HWND window = nullptr;
  if (ViewerWindow(row, window) && !window) {
    ::MessageBeep(MB_OK);
    return FALSE;
  }
  // window is null here when the thread is no longer listed; PostClose then does nothing and only
  // the row goes.
  PostClose(window);
  DeleteItem(row);
  return TRUE;
}

// The row is selected first because OnOK activates with row -1, which stands for the first
// selected row.
void CViewerListCtrl::ActivateItem(int row) {
  SelectItem(row, FALSE);
  ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

CActiveViewersDlg::CActiveViewersDlg(CBarThreadLists& registry, CWnd* parent)
    : CDialog(IDD_ACTIVE_VIEWERS, parent), m_pRegistry(&registry) {}

void CActiveViewersDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_VIEWERS_LIST, m_list);
}

BOOL CActiveViewersDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.DefineColumn(0, "FileName", 20, -1);
  m_list.DefineColumn(1, "Path", 30, -1);
  m_list.CreateColumns();
  m_list.FillViewerList(*m_pRegistry);
  return TRUE;
}

bool CActiveViewersDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using D = CActiveViewersDlg;
  static const MessageMapEntry<D> map[] = {
      OnCommand(IDC_VIEWERS_CASCADE, &D::OnCascade),
      OnCommand(IDC_VIEWERS_MINIMIZE_ALL, &D::OnMinimizeAll),
      OnCommand(IDC_VIEWERS_KILL, &D::OnKill),
      OnCommand(IDC_VIEWERS_KILL_ALL, &D::OnKillAll),
      OnCommand(IDC_VIEWERS_HELP, &D::OnHelp),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

void CActiveViewersDlg::OnOK() {
  if (m_list.ActivateViewer(-1)) EndDialog(IDOK);
}

void CActiveViewersDlg::OnCascade() { CascadeViewers(*m_pRegistry); }

void CActiveViewersDlg::OnMinimizeAll() { MinimizeAllViewers(*m_pRegistry); }

void CActiveViewersDlg::OnKill() {
  if (AppMessageBox(kKillQuestion, MB_YESNO, m_hWnd) == IDYES) m_list.KillViewer(-1);
}

void CActiveViewersDlg::OnKillAll() {
  if (AppMessageBox(kKillAllQuestion, MB_YESNO, m_hWnd) == IDYES) KillAllViewers(*m_pRegistry);
}

void CActiveViewersDlg::OnHelp() { TheApp()->WinHelp(m_hWnd, HELP_CONTEXT, HID_ACTIVE_VIEWERS); }

void CActiveViewersDlg::KillAllViewers(const CBarThreadLists& registry) {
  for (const CBarThreadLists::Entry& viewer : registry.Snapshot(CBarThreadLists::kViewers))
    PostClose(viewer.hWnd);
  m_list.DeleteAllItems();
}

void CActiveViewersDlg::MinimizeAllViewers(const CBarThreadLists& registry) {
  for (const CBarThreadLists::Entry& viewer : registry.Snapshot(CBarThreadLists::kViewers))
    if (viewer.hWnd && ::IsWindow(viewer.hWnd)) ::ShowWindow(viewer.hWnd, SW_MINIMIZE);
}

// Each window is restored before it is measured, because a minimised one would not give its normal
// height. Viewers without a window take no step: with a scroll bar 17 wide and a caption 23 high,
// the third window shown lies at (34, 46).
void CActiveViewersDlg::CascadeViewers(const CBarThreadLists& registry) {
  int x = 0, y = 0;
  for (const CBarThreadLists::Entry& viewer : registry.Snapshot(CBarThreadLists::kViewers)) {
    if (!viewer.hWnd || !::IsWindow(viewer.hWnd)) continue;
    ::ShowWindow(viewer.hWnd, SW_RESTORE);
    RECT r;
    ::GetWindowRect(viewer.hWnd, &r);
    ::SetWindowPos(viewer.hWnd, HWND_TOP, x, y, ::GetSystemMetrics(SM_CXFULLSCREEN), r.bottom - r.top,
                   0);
    ::SetForegroundWindow(viewer.hWnd);
    x += ::GetSystemMetrics(SM_CXHSCROLL);
    y += ::GetSystemMetrics(SM_CYCAPTION);
  }
}
