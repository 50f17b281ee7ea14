// The rows of a toolbar that floats with a size of its own: its items wrapped into rows no
// wider than asked, or into as few columns as a height asked for allows. Plain separators
// where a row breaks are dropped; anything else (buttons, separators holding controls)
// keeps its width. Portable, so that the rule is tested without a window system.
#pragma once
#include <vector>

namespace ToolbarRows {

struct Item {
  int width;
  bool plainSeparator;
};

struct Rows {
  std::vector<bool> wrapAfter;  // a new row starts after this item
  std::vector<bool> hidden;     // a separator dropped at a break
  int count = 1;                // rows
  int width = 0;                // of the widest row
};

// Greedy: each row takes items while they fit in maxWidth; a row holds at least one item.
Rows ForWidth(const std::vector<Item>& items, int maxWidth);
// The narrowest rows whose count times rowHeight fits in height; one row when none does.
Rows ForHeight(const std::vector<Item>& items, int height, int rowHeight);

}  // namespace ToolbarRows
