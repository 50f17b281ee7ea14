// A history's combo box: the bar's combo box control seen through IHistoryBox.
#pragma once
#include "combobox.h"
#include "history.h"

// Both bases declare these methods, so each override names CComboBox explicitly; an unqualified
// call would reach the override itself and recurse without end.
class CHistoryCombo : public CComboBox, public IHistoryBox {
 public:
  int FindStringExact(const std::string& text) const override {
    // Starting at -1 searches the list from its first entry.
    return CComboBox::FindStringExact(-1, text);
  }
  void InsertString(int index, const std::string& text) override {
    CComboBox::InsertString(index, text);
  }
  void AddString(const std::string& text) override { CComboBox::AddString(text); }
  void DeleteString(int index) override { CComboBox::DeleteString(index); }
  int GetCount() const override { return CComboBox::GetCount(); }
  void SetCurSel(int index) override { CComboBox::SetCurSel(index); }
};
