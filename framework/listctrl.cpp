/*
 * Turns calls on a list view into window messages: each method fills a zeroed column or item
 * structure on the stack and sends its address to the control. The mask names the fields that
 * count, so text and item data are set separately without disturbing each other. Rows and texts
 * live in the control; nothing is cached here.
 */
#include "listctrl.h"

#include <cstring>
#include <vector>

int CListCtrl::InsertColumn(int index, const std::string& title, int format, int width,
                            int subItem) const {
  LVCOLUMNA column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = width;
  // The cast only satisfies the structure's non-const field; inserting reads the title and does
  // not write to it.
  column.pszText = const_cast<char*>(title.c_str());
  column.iSubItem = subItem;
  return static_cast<int>(SendMessage(LVM_INSERTCOLUMNA, index, reinterpret_cast<LPARAM>(&column)));
}

int CListCtrl::InsertItem(int index, const std::string& text) const {
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  return static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int index, int subItem, const std::string& text) const {
  // LVM_SETITEM, unlike LVM_SETITEMTEXT, fails for a row that does not exist.
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = subItem;
  item.pszText = const_cast<char*>(text.c_str());
  return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// Clears text first, so a failed read leaves it empty. With bufferChars 5, "Toolbar" comes back as
// "Tool"; with 1, an existing row gives TRUE and an empty text.
BOOL CListCtrl::GetItemText(int index, int subItem, std::string& text, int bufferChars) const {
  text.clear();
  if (bufferChars < 1) return FALSE;
  std::vector<char> buffer(static_cast<size_t>(bufferChars));
  LVITEMA item = {};
  item.mask = LVIF_TEXT;
  item.iItem = index;
  item.iSubItem = subItem;
  item.pszText = buffer.data();
  item.cchTextMax = bufferChars;
  if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return FALSE;
  // The control may hand back its own storage instead of filling the buffer.
  const char* got = item.pszText ? item.pszText : "";
  // The bound also matters when the control hands back its own storage, which can hold a longer
  // text than the buffer would.
  text.assign(got, strnlen(got, static_cast<size_t>(bufferChars - 1)));
  return TRUE;
}

BOOL CListCtrl::SetItemData(int index, LPARAM data) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  item.lParam = data;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

// On failure data keeps the value the caller gave it.
BOOL CListCtrl::GetItemData(int index, LPARAM& data) const {
  LVITEMA item = {};
  item.mask = LVIF_PARAM;
  item.iItem = index;
  if (!SendMessage(LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return FALSE;
  data = item.lParam;
  return TRUE;
}

// Only the bits in mask change: state 0 with mask LVIS_SELECTED deselects a row and leaves its
// focus alone.
BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) const {
  LVITEMA item = {};
  item.state = state;
  item.stateMask = mask;
  return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item)));
}
