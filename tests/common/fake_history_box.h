// A combo box stand-in for the history rules: it ignores case when it looks for an item,
// as the real one does.
#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "history.h"

// Keeps the items in a plain vector that tests can read or replace directly, next to the index of
// the selected one, -1 for none. Inserting or deleting before the selection shifts that index, so
// it stays on the same item. Appending leaves it alone, and a lookup returns the first match or
// -1.
class FakeBox : public IHistoryBox {
 public:
  std::vector<std::string> items;
  int selected = -1;

  int FindStringExact(const std::string& text) const override {
    auto same = [&](const std::string& item) {
      // The lengths must match first: std::equal reads as many characters from text as item has.
      return item.size() == text.size() &&
             std::equal(item.begin(), item.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
             });
    };
    for (size_t i = 0; i < items.size(); ++i)
      if (same(items[i])) return static_cast<int>(i);
    return -1;
  }
  void InsertString(int index, const std::string& text) override {
    items.insert(items.begin() + index, text);
    if (selected >= index) ++selected;
  }
  void AddString(const std::string& text) override { items.push_back(text); }
  void DeleteString(int index) override {
    items.erase(items.begin() + index);
    if (selected == index) selected = -1;
    else if (selected > index) --selected;
  }
  int GetCount() const override { return static_cast<int>(items.size()); }
  void SetCurSel(int index) override {
    selected = index >= 0 && index < GetCount() ? index : -1;
  }
};
