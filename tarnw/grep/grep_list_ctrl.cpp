/*
 * Adds search results as four-column rows and marks error rows through their item data. The view
 * sets up the columns first; around a long run of AddRow calls, HoldRedraw and ShowAddedRows stop
 * and resume drawing.
 */
#include "grep_list_ctrl.h"

#include "grep_view.h"

BOOL CGrepListCtrl::SetUpColumns(CGrepView* owner) {
  m_pOwner = owner;
  DefineColumn(0, "FileName", 10, LVCFMT_LEFT);
  DefineColumn(1, "Line", 6, LVCFMT_RIGHT);
  DefineColumn(2, "Line Contents", 30, LVCFMT_LEFT);
  DefineColumn(3, "Path", 30, LVCFMT_LEFT);
  return CreateColumns();
}

LRESULT CGrepListCtrl::ListCall(UINT message, WPARAM wParam, LPARAM lParam) const {
  return ::CallWindowProcA(m_listProc, m_hWnd, message, wParam, lParam);
}

BOOL CGrepListCtrl::AddRow(const std::string& fileName, const std::string& directory,
                           const std::string& lineText, const std::string& contents, bool error) {
  // The control's own procedure, past this object's: a search adds rows by the hundred
  // thousand, and each message through the framework looks its object up in the system.
  if (!m_listProc) m_listProc = reinterpret_cast<WNDPROC>(::GetClassLongPtrA(m_hWnd, GCLP_WNDPROC));
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  // The current count is the index just past the last row.
  item.iItem = static_cast<int>(ListCall(LVM_GETITEMCOUNT, 0, 0));
  item.pszText = const_cast<char*>(fileName.c_str());
  item.lParam = error ? kErrorRow : 0;
  const int row = static_cast<int>(ListCall(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
  if (row < 0) return FALSE;
  // Column order, not parameter order: the directory goes last.
  const std::string* cells[3] = {&lineText, &contents, &directory};
  for (int column = 1; column <= 3; ++column) {
    LVITEMA cell = {};
    cell.iSubItem = column;
    cell.pszText = const_cast<char*>(cells[column - 1]->c_str());
    if (!ListCall(LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell))) {
      // Takes back the half-filled row, so a failure leaves the list as it was.
      DeleteItem(row);
      return FALSE;
    }
  }
  return TRUE;
}

bool CGrepListCtrl::IsErrorRow(int row) const {
  LPARAM data = 0;
  // A row whose data cannot be read counts as no error row.
  return GetItemData(row, data) && data == kErrorRow;
}

void CGrepListCtrl::HoldRedraw() {
  // Repeated calls send nothing more, so one ShowAddedRows ends them all.
  if (m_bHeld || !m_hWnd) return;
  SendMessage(WM_SETREDRAW, FALSE);
  m_bHeld = true;
}

void CGrepListCtrl::ShowAddedRows() {
  if (!m_bHeld) return;
  m_bHeld = false;
  SendMessage(WM_SETREDRAW, TRUE);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CGrepListCtrl::ActivateItem(int row) {
  if (m_pOwner) m_pOwner->OpenRow(row);
}
