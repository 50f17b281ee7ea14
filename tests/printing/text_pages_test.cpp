#include "text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Every character is one unit wide; the page is `width` units wide.
FitFunction FixedWidth(size_t width) {
  return [width](std::string_view line) { return line.size() < width ? line.size() : width; };
}

// All pages of text, each page's lines as strings.
std::vector<std::vector<std::string>> Paginate(const std::string& text, int lines, size_t width) {
  std::vector<std::vector<std::string>> pages;
  size_t pos = 0;
  while (pos < text.size()) {
    TextPage page = LayoutTextPage(text, pos, text.size(), lines, FixedWidth(width));
    EXPECT_GT(page.next, pos) << "no progress at " << pos;
    if (page.next <= pos) break;
    std::vector<std::string> out;
    for (const TextPageLine& l : page.lines) out.push_back(text.substr(l.start, l.length));
    pages.push_back(out);
    pos = page.next;
  }
  return pages;
}
}  // namespace

TEST(TextPages, LinesSplitOverPagesNoneLostOrDoubled) {
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "Line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n");
  auto pages = Paginate(text, 10, 80);
  ASSERT_EQ(pages.size(), 3u);
  std::vector<std::string> all;
  for (auto& p : pages) all.insert(all.end(), p.begin(), p.end());
  ASSERT_EQ(all.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(all[i], "Line " + std::to_string(i + 1));
  EXPECT_EQ(pages[2].size(), 5u);
}

TEST(TextPages, WrapsAtBlanksOrInsideLongWords) {
  struct Case {
    std::string text;
    size_t width;
    std::vector<std::string> lines;
  } cases[] = {
      {"alpha beta gamma", 11, {"alpha beta", "gamma"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"one   \r\ntwo", 3, {"one", "two"}},  // blanks at a wrap do not make an empty line
      {"\r\n\r\nx", 5, {"", "", "x"}},      // empty lines are lines
      {"a\rb\nc", 5, {"a", "b", "c"}},
      {"wide", 0, {"w", "i", "d", "e"}},  // nothing fits: one character per line still
  };
  for (const Case& c : cases) {
    auto pages = Paginate(c.text, 100, c.width);
    ASSERT_EQ(pages.size(), 1u) << c.text;
    EXPECT_EQ(pages[0], c.lines) << c.text;
  }
}

TEST(TextPages, RangeEndAndStartInsideTheText) {
  std::string text = "first\nsecond\nthird\n";
  TextPage page = LayoutTextPage(text, 6, 13, 10, FixedWidth(80));
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(text.substr(page.lines[0].start, page.lines[0].length), "second");
  EXPECT_EQ(page.next, 13u);
  // A page with room for no lines still places one.
  page = LayoutTextPage(text, 0, text.size(), 0, FixedWidth(80));
  EXPECT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.next, 6u);
  // Start at the end: an empty page that stays there.
  page = LayoutTextPage(text, text.size(), text.size(), 5, FixedWidth(80));
  EXPECT_TRUE(page.lines.empty());
  EXPECT_EQ(page.next, text.size());
}
