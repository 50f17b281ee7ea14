// A list box: its items as strings, the selection.
#pragma once
#include <string>

#include "wnd.h"

class CListBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
  // The index the item got (a sorted list places it itself), LB_ERR on failure.
  int AddString(const std::string& text) const {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  }
  void DeleteString(int index) const { SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index)); }
  void ResetContent() const { SendMessage(LB_RESETCONTENT); }
  // The item's text; empty when there is no such item.
  std::string GetText(int index) const {
    const LRESULT length = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    if (length <= 0) return std::string();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LRESULT got = SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
  }
};
