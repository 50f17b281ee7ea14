// A combo box control wrapped by CWnd, with the list operations the programs use.
#pragma once
#include <string>

#include "wnd.h"

class CComboBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) const { return static_cast<int>(SendMessage(CB_SETCURSEL, index)); }
  int AddString(const std::string& text) const;
  int InsertString(int index, const std::string& text) const;
  int DeleteString(int index) const { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() const { SendMessage(CB_RESETCONTENT); }
  // The index of the item equal to text, case ignored, searching the whole list; CB_ERR if none.
  int FindStringExact(int startAfter, const std::string& text) const;
  // The text of item index; empty for an index out of range.
  std::string GetLBText(int index) const;
};
