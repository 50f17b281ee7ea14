/*
 * Collects column descriptions in a map and turns them into real columns in a second step, so the
 * DefineColumn calls come before CreateColumns. A new row comes into being only through its column
 * 0 cell, which therefore has to be set first. Double click and Enter both arrive as reflected
 * notifications and end in the virtual ActivateItem with the first selected row.
 */
#include "column_list_ctrl.h"

#include <algorithm>

#include "text.h"

namespace {
constexpr int kColumnMargin = 5;
}

void CColumnListCtrl::DefineColumn(int index, const std::string& title, int widthChars, int format) {
  ColumnDescription column;
  column.index = index;
  column.title = title;
  column.format = std::max(format, 0);
  column.width = (widthChars < 1 ? GetStringWidth(title)
                                 : GetStringWidth(std::string(static_cast<size_t>(widthChars), 'X'))) +
                 kColumnMargin;
  m_columns[index] = column;
}

BOOL CColumnListCtrl::CreateColumns() {
  for (auto& entry : m_columns) {
    ColumnDescription& column = entry.second;
    column.width = std::max(column.width, GetStringWidth(column.title) + kColumnMargin);
    // Columns inserted before a failure stay in the control.
    if (InsertColumn(column.index, column.title, column.format, column.width, column.index) < 0)
      return FALSE;
  }
  return TRUE;
}

BOOL CColumnListCtrl::SetCellText(int& row, int subItem, const std::string& text, LPARAM itemData) {
  // A failed text change is taken as the sign of a missing row, and only column 0 may then insert
  // one.
  if (!SetItemText(row, subItem, text)) {
    if (subItem != 0) return FALSE;
    const int inserted = InsertItem(row, text);
    if (inserted < 0) return FALSE;
    // In a sorted list a row asked for at 5 may land at 2; without this the caller's next cells
    // would go to another row.
    row = inserted;
  }
  if (itemData != 0) SetItemData(row, itemData);
  return TRUE;
}

BOOL CColumnListCtrl::GetCellText(int row, int subItem, std::string& text, int maxChars) const {
  if (!GetItemText(row, subItem, text, kCellBufferChars)) {
    text.clear();
    return FALSE;
  }
  text = Trim(text);
  if (maxChars >= 0 && text.size() > static_cast<size_t>(maxChars))
    text.resize(static_cast<size_t>(maxChars));
  return TRUE;
}

void CColumnListCtrl::ClearSelection(int row) {
  if (row == -1) row = GetFirstSelectedItem();
  // With nothing selected row is still negative, and a state set on item -1 would reach all rows.
  if (row >= 0) SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void CColumnListCtrl::SelectItem(int row, BOOL ensureVisible) {
  ClearSelection(-1);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (ensureVisible) EnsureVisible(row, FALSE);
}

void CColumnListCtrl::ActivateItem(int) {}

bool CColumnListCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CColumnListCtrl> map[] = {
      OnReflectedNotify(NM_DBLCLK, &CColumnListCtrl::OnActivateNotify),
      OnReflectedNotify(NM_RETURN, &CColumnListCtrl::OnActivateNotify),
      OnMessage(WM_GETDLGCODE, &CColumnListCtrl::OnGetDlgCode),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CListCtrl::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CColumnListCtrl::OnActivateNotify(WPARAM, LPARAM) {
  const int row = GetFirstSelectedItem();
  if (row >= 0) ActivateItem(row);
  return 0;
}

// The dialog manager would turn Enter into the default button's click before the list
// saw it: the list asks for the key itself, and so tells its window with NM_RETURN.
LRESULT CColumnListCtrl::OnGetDlgCode(WPARAM, LPARAM lParam) {
  LRESULT code = Default();
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // lParam carries a message only when the question is about a particular key. Claiming just Enter
  // leaves Tab and Escape to the dialog manager.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
  return code;
}
