#include "toolbar_rows.h"

#include <algorithm>

namespace ToolbarRows {

Rows ForWidth(const std::vector<Item>& items, int maxWidth) {
  Rows rows;
  rows.wrapAfter.assign(items.size(), false);
  rows.hidden.assign(items.size(), false);
  int rowWidth = 0;         // with the separators that trail its last item
  int trailing = 0;         // their width
  int last = -1;            // the row's last item that is not a plain separator
  std::vector<size_t> trailingSeparators;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (item.plainSeparator) {
      if (last < 0) {
        rows.hidden[i] = true;  // nothing before it in its row
        continue;
      }
      trailingSeparators.push_back(i);
      trailing += item.width;
      rowWidth += item.width;
      continue;
    }
    if (last >= 0 && rowWidth + item.width > maxWidth) {
      for (size_t s : trailingSeparators) rows.hidden[s] = true;
      rows.width = std::max(rows.width, rowWidth - trailing);
      rows.wrapAfter[static_cast<size_t>(last)] = true;
      ++rows.count;
      rowWidth = 0;
    }
    trailingSeparators.clear();
    trailing = 0;
    rowWidth += item.width;
    last = static_cast<int>(i);
  }
  rows.width = std::max(rows.width, rowWidth);
  return rows;
}

Rows ForHeight(const std::vector<Item>& items, int height, int rowHeight) {
  // Every narrower limit is tried, from one row down: the last that still fits wins.
  int widest = 0;
  for (const Item& item : items) widest += item.width;
  Rows best = ForWidth(items, widest);
  while (best.width > 1) {
    Rows narrower = ForWidth(items, best.width - 1);
    if (narrower.width >= best.width || narrower.count * rowHeight > height) break;
    best = narrower;
  }
  return best;
}

}  // namespace ToolbarRows
