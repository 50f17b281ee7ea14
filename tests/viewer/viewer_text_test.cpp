// The viewer's status texts, title, default tab stops, go-to-line numbers and Save As names.
#include <gtest/gtest.h>

#include <climits>

#include "viewer_text.h"

namespace {

// Checks the viewer's text and number helpers with plain values and no window. The cases sit on
// the edges: a total of zero lines, sizes on both sides of 1024, numbers beyond the range of int,
// and dots in folder names. Percentages are cut and not rounded, as 1 of 3 gives 33, and a total
// of 0 gives 0% instead of a division by zero.
TEST(ViewerText, StatusPanes) {
  EXPECT_EQ(LinePaneText(50, 200), "Line 50 (25%)");
  EXPECT_EQ(LinePaneText(1, 3), "Line 1 (33%)");
  EXPECT_EQ(LinePaneText(3, 3), "Line 3 (100%)");
  // 32 bits would overflow line * 100 here.
  EXPECT_EQ(LinePaneText(30000000, 40000000), "Line 30000000 (75%)");
  EXPECT_EQ(LinePaneText(1, 0), "Line 1 (0%)");
  EXPECT_EQ(SizePaneText(1023), "1023 Bytes");
  EXPECT_EQ(SizePaneText(1536), "1.50 Kb");
  EXPECT_EQ(SizePaneText(0), "0 Bytes");
}

TEST(ViewerText, Title) {
  EXPECT_EQ(ViewerTitle("C:\\DOCS\\README.TXT"), "README.TXT - C:\\DOCS");
  EXPECT_EQ(ViewerTitle("README.TXT"), "README.TXT");
  EXPECT_EQ(ViewerTitle("C:\\A.TXT"), "A.TXT - C:");
}

TEST(ViewerText, DefaultTabStops) {
  long tabs[32];
  DefaultTabStops(2, 0.09, tabs);
  EXPECT_EQ(tabs[0], 0);
  // Stop k lies k widths from the margin: 259, then 2 * 259 = 518. A width of 0 characters gives
  // stops of 0.
  EXPECT_EQ(tabs[1], 259);
  EXPECT_EQ(tabs[2], 518);
  for (int k = 1; k < 32; ++k) EXPECT_GT(tabs[k], tabs[k - 1]);
  DefaultTabStops(0, 0.09, tabs);
  EXPECT_EQ(tabs[31], 0);
}

TEST(ViewerText, GotoLineNumbers) {
  EXPECT_EQ(GotoLineNumber("12"), 12);
  EXPECT_EQ(GotoLineNumber(" 7x"), 7);
  EXPECT_EQ(GotoLineNumber(""), 0);
  EXPECT_EQ(GotoLineNumber("abc"), 0);
  // Numbers out of range stop at the nearest int and do not wrap around.
  EXPECT_EQ(GotoLineNumber("99999999999999999999"), INT_MAX);
  EXPECT_EQ(GotoLineNumber("-99999999999999999999"), INT_MIN);
  EXPECT_EQ(GotoLineIndex(120), 119);
  EXPECT_EQ(GotoLineIndex(1), 0);
  EXPECT_EQ(GotoLineIndex(0), 0);
  // Line numbers start at 1 and indexes at 0, and whatever lies below 1 goes to the first line.
  // Subtracting 1 from INT_MIN would overflow, so the lower bound has to be tested first.
  EXPECT_EQ(GotoLineIndex(INT_MIN), 0);
  EXPECT_EQ(GotoLineIndex(INT_MAX), INT_MAX - 1);
}

TEST(ViewerText, SaveAsNames) {
  EXPECT_EQ(SaveAsExtension("C:\\DOCS\\README.TXT"), "TXT");
  // A dot in a folder name is no extension of the file.
  EXPECT_EQ(SaveAsExtension("C:\\MY.DIR\\README"), "");
  EXPECT_EQ(SaveAsExtension("C:\\DIR\\NOTES. RTF "), "RTF");
  EXPECT_EQ(SaveAsExtension("README"), "");
  // Pairs of description and pattern separated by bars, with two bars at the end. Without an
  // extension the first pair is left out.
  EXPECT_EQ(SaveAsFilter("TXT"), "TXT Files (*.TXT)|*.TXT|Rich Text Format (*.RTF)|*.RTF||");
  EXPECT_EQ(SaveAsFilter(""), "Rich Text Format (*.RTF)|*.RTF||");
  EXPECT_TRUE(IsRichTextName("C:\\A\\B.rtf"));
  EXPECT_TRUE(IsRichTextName("B.RtF"));
  EXPECT_FALSE(IsRichTextName("C:\\A.RTF\\B"));
  EXPECT_FALSE(IsRichTextName("C:\\A\\B.rtfx"));
}

}  // namespace
