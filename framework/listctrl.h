// A list-view common control wrapped by CWnd: columns, rows and their cells, item data,
// selection and item states. Texts go in and come out as strings.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "wnd.h"

class CListCtrl : public CWnd {
 public:
  // Columns. InsertColumn returns the position used, -1 on failure.
  int InsertColumn(int index, const std::string& title, int format, int width, int subItem) const;
  int GetColumnWidth(int index) const {
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, index));
  }
  // The width of text in pixels, in the control's font.
  int GetStringWidth(const std::string& text) const {
    return static_cast<int>(SendMessage(LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }

  // Rows. InsertItem returns the index the control gave the row (a sorted list chooses its
  // own), -1 on failure.
  int GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
  int InsertItem(int index, const std::string& text) const;
  BOOL DeleteItem(int index) const { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, index)); }
  BOOL DeleteAllItems() const { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

  // Cells. FALSE when the row (or for reading, the cell) does not exist. Reading goes
  // through a buffer of bufferChars characters, terminating null included: longer texts
  // come back cut.
  BOOL SetItemText(int index, int subItem, const std::string& text) const;
  BOOL GetItemText(int index, int subItem, std::string& text, int bufferChars) const;

  // The value a row carries for its owner.
  BOOL SetItemData(int index, LPARAM data) const;
  // FALSE when the row does not exist.
  BOOL GetItemData(int index, LPARAM& data) const;

  // States (LVIS_SELECTED, LVIS_FOCUSED, ...); index -1 sets them on every row.
  BOOL SetItemState(int index, UINT state, UINT mask) const;
  UINT GetItemState(int index, UINT mask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, index, mask));
  }
  // The next row after start (-1: from the first) with the LVNI_* flags; -1 when none.
  int GetNextItem(int start, UINT flags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
  }
  int GetFirstSelectedItem() const { return GetNextItem(-1, LVNI_SELECTED); }
  BOOL EnsureVisible(int index, BOOL partialOK) const {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, index, partialOK));
  }
};
