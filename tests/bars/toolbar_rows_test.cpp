#include "toolbar_rows.h"

#include <gtest/gtest.h>

#include <string>

using namespace ToolbarRows;

namespace {
// The viewer's main toolbar: New Open Save | Cut Copy Paste | Font Para Tabs | Print Help RO.
const Item B{23, false}, S{8, true};
const std::vector<Item> kViewerBar = {B, B, B, S, B, B, B, S, B, B, B, S, B, B, B};

// The rows as text: 'b' a button, 's' a separator, '-' a dropped one, '/' a break.
std::string Shape(const std::vector<Item>& items, const Rows& rows) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) {
    s += rows.hidden[i] ? '-' : items[i].plainSeparator ? 's' : 'b';
    if (rows.wrapAfter[i]) s += '/';
  }
  return s;
}
}  // namespace

TEST(ToolbarRows, WrapsToTheWidthAskedAndDropsSeparatorsAtBreaks) {
  struct Case {
    int width;
    const char* shape;
    int count, rowWidth;
  } cases[] = {
      {1000, "bbbsbbbsbbbsbbb", 1, 12 * 23 + 3 * 8},
      {12 * 23 + 3 * 8, "bbbsbbbsbbbsbbb", 1, 12 * 23 + 3 * 8},
      {6 * 23 + 8, "bbbsbbb/-bbbsbbb", 2, 6 * 23 + 8},          // the break takes the separator
      {6 * 23 + 8 - 1, "bbbsbb/bsbbbsb/bb", 3, 5 * 23 + 2 * 8},  // breaks between buttons
      {3 * 23, "bbb/-bbb/-bbb/-bbb", 4, 3 * 23},
      {23, "b/b/b/-b/b/b/-b/b/b/-b/b/b", 12, 23},
      {5, "b/b/b/-b/b/b/-b/b/b/-b/b/b", 12, 23},  // narrower than a button: one per row
  };
  for (const Case& c : cases) {
    Rows rows = ForWidth(kViewerBar, c.width);
    EXPECT_EQ(Shape(kViewerBar, rows), c.shape) << c.width;
    EXPECT_EQ(rows.count, c.count) << c.width;
    EXPECT_EQ(rows.width, c.rowWidth) << c.width;
  }
}

TEST(ToolbarRows, AControlOverASeparatorIsKeptLikeAButton) {
  const Item combo{100, false};
  const std::vector<Item> items = {B, S, combo, S, B};
  Rows rows = ForWidth(items, 120);
  EXPECT_EQ(Shape(items, rows), "b/-b/-b");
  EXPECT_EQ(rows.width, 100);
  const std::vector<Item> leading = {S, B};
  EXPECT_EQ(Shape(leading, ForWidth(leading, 100)), "-b");  // nothing before it in its row
}

TEST(ToolbarRows, AHeightGetsTheNarrowestRowsThatFit) {
  const int rowHeight = 22;
  struct Case {
    int height;
    int count, width;
  } cases[] = {
      {10, 1, 12 * 23 + 3 * 8},  // not even one row fits: one row
      {22, 1, 12 * 23 + 3 * 8},
      {2 * 22 + 5, 2, 6 * 23 + 8},
      {4 * 22, 4, 3 * 23},
      {12 * 22, 12, 23},
      {1000, 12, 23},
  };
  for (const Case& c : cases) {
    Rows rows = ForHeight(kViewerBar, c.height, rowHeight);
    EXPECT_EQ(rows.count, c.count) << c.height;
    EXPECT_EQ(rows.width, c.width) << c.height;
  }
  EXPECT_EQ(ForHeight({}, 100, rowHeight).count, 1);
}
