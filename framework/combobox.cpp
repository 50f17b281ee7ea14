/*
 * Passes list operations to the combo box window as CB_ messages and hands back its answers, so
 * failures come out as negative CB_ codes, except in GetLBText, which turns them into an empty
 * string.
 */
#include "combobox.h"

#include <vector>

int CComboBox::AddString(const std::string& text) const {
  return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::InsertString(int index, const std::string& text) const {
  return static_cast<int>(
      SendMessage(CB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text.c_str())));
}

int CComboBox::FindStringExact(int startAfter, const std::string& text) const {
  return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(startAfter),
                                      reinterpret_cast<LPARAM>(text.c_str())));
}

std::string CComboBox::GetLBText(int index) const {
  LRESULT len = SendMessage(CB_GETLBTEXTLEN, index);
  if (len == CB_ERR) return std::string();
  // The length reported leaves out the terminating null that CB_GETLBTEXT also writes.
  std::vector<char> buf(static_cast<size_t>(len) + 1);
  LRESULT got = SendMessage(CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buf.data()));
  return got == CB_ERR ? std::string() : std::string(buf.data(), static_cast<size_t>(got));
}
