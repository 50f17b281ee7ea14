// The string helpers every module uses.
#include <gtest/gtest.h>

#include "text.h"

namespace {

// Checks trimming, upper-casing and formatting. Trimming treats tabs, line ends, \v and \f like
// spaces and keeps the blanks inside the text; TrimLeft and TrimRight leave the opposite end as it
// is.
TEST(Text, TrimTakesWhiteSpaceFromBothEnds) {
  struct {
    const char* in;
    const char* trimmed;
    const char* left;
    const char* right;
  } cases[] = {
      {"", "", "", ""},
      {"   ", "", "", ""},
      {" \t a b \r\n", "a b", "a b \r\n", " \t a b"},
      {"x", "x", "x", "x"},
      {"\va\f", "a", "a\f", "\va"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Trim(c.in), c.trimmed) << c.in;
    EXPECT_EQ(TrimLeft(c.in), c.left) << c.in;
    EXPECT_EQ(TrimRight(c.in), c.right) << c.in;
  }
}

TEST(Text, UpperCaseKeepsLengthAndNonLetters) {
  EXPECT_EQ(ToUpper("c:\\src\\main.c"), "C:\\SRC\\MAIN.C");
  EXPECT_EQ(ToUpper(""), "");
  EXPECT_EQ(ToUpper("ABC123_-"), "ABC123_-");
}

TEST(Text, FormatHasNoLengthLimit) {
  EXPECT_EQ(Format("ERROR %d (%s) : %s", 2, "File Not Found", "X"), "ERROR 2 (File Not Found) : X");
  std::string longText(5000, 'q');
  // 5000 letters and the two brackets make 5002; a result cut to some buffer's size would be
  // shorter.
  EXPECT_EQ(Format("<%s>", longText.c_str()).size(), 5002u);
  EXPECT_EQ(Format("%s", ""), "");
}

}  // namespace
