#include "text_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Every character is one unit wide; the page is `width` units wide.
FitFunction FixedWidth(size_t width) {
  return [width](std::u16string_view line) { return line.size() < width ? line.size() : width; };
}

// All pages of text, each page's lines as strings.
std::vector<std::vector<std::u16string>> Paginate(const std::u16string& text, int lines, size_t width) {
  std::vector<std::vector<std::u16string>> pages;
  size_t pos = 0;
  while (pos < text.size()) {
    TextPage page = LayoutTextPage(text, pos, text.size(), lines, FixedWidth(width));
    EXPECT_GT(page.next, pos) << "no progress at " << pos;
    if (page.next <= pos) break;
    std::vector<std::u16string> out;
    for (const TextPageLine& l : page.lines) out.push_back(text.substr(l.start, l.length));
    pages.push_back(out);
    pos = page.next;
  }
  return pages;
}
}  // namespace

TEST(TextPages, LinesSplitOverPagesNoneLostOrDoubled) {
  std::u16string text;
  for (int i = 1; i <= 25; ++i) text += Units("Line " + std::to_string(i) + (i % 3 ? "\r\n" : "\n"));
  auto pages = Paginate(text, 10, 80);
  ASSERT_EQ(pages.size(), 3u);
  std::vector<std::u16string> all;
  for (auto& p : pages) all.insert(all.end(), p.begin(), p.end());
  ASSERT_EQ(all.size(), 25u);
  for (int i = 0; i < 25; ++i) EXPECT_EQ(all[i], Units("Line " + std::to_string(i + 1)));
  EXPECT_EQ(pages[2].size(), 5u);
}

TEST(TextPages, WrapsAtBlanksOrInsideLongWords) {
  struct Case {
    std::u16string text;
    size_t width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"alpha beta gamma", 11, {u"alpha beta", u"gamma"}},
      {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
      {u"one   \r\ntwo", 3, {u"one", u"two"}},  // blanks at a wrap do not make an empty line
      {u"\r\n\r\nx", 5, {u"", u"", u"x"}},      // empty lines are lines
      {u"a\rb\nc", 5, {u"a", u"b", u"c"}},
      {u"wide", 0, {u"w", u"i", u"d", u"e"}},  // nothing fits: one character per line still
      {u"ab\U0001F600cd", 3, {u"ab", u"\U0001F600c", u"d"}},  // a pair is never parted
      {u"\U0001F600\U0001F600", 1, {u"\U0001F600", u"\U0001F600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.text.begin(), c.text.end())));
    auto pages = Paginate(c.text, 100, c.width);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], c.lines);
  }
}

TEST(TextPages, RangeEndAndStartInsideTheText) {
  std::u16string text = u"first\nsecond\nthird\n";
  TextPage page = LayoutTextPage(text, 6, 13, 10, FixedWidth(80));
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(text.substr(page.lines[0].start, page.lines[0].length), u"second");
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
