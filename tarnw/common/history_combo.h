// A history's combo box: a combo box control (the bar's, or one of the viewer's search
// toolbar) seen through IHistoryBox.
#pragma once
#include "combobox.h"
#include "history.h"

template <class Combo>
class THistoryCombo : public Combo, public IHistoryBox {
 public:
  int FindStringExact(const std::string& text) const override {
    return Combo::FindStringExact(-1, text);
  }
  void InsertString(int index, const std::string& text) override {
    Combo::InsertString(index, text);
  }
  void AddString(const std::string& text) override { Combo::AddString(text); }
  void DeleteString(int index) override { Combo::DeleteString(index); }
  int GetCount() const override { return Combo::GetCount(); }
  void SetCurSel(int index) override { Combo::SetCurSel(index); }
};

using CHistoryCombo = THistoryCombo<CComboBox>;
