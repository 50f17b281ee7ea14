// Pages of the printed search report: every page advances, an exact fit is one page.
#include <gtest/gtest.h>

#include "report_pages.h"

namespace {

// Prints the whole report and returns the rows of each page.
std::vector<int> PrintAll(ReportPageInput input) {
  std::vector<int> pages;
  for (;;) {
    ReportPage page = LayoutReportPage(input);
    EXPECT_EQ(page.firstRow, input.nextRow);
    pages.push_back(page.rows);
    input.nextRow += page.rows;
    input.firstPage = false;
    if (!page.more || pages.size() > 1000) return pages;
  }
}

TEST(ReportPages, RowsFillPagesAndAnExactFitIsOnePage) {
  ReportPageInput input;
  input.pageHeight = 1050;
  input.bottomMargin = 50;
  input.headerHeight = 200;
  input.lineHeight = 10;  // 800 units below the header: headings + 79 rows
  struct Case {
    int rows;
    std::vector<int> pages;
  } cases[] = {
      {0, {0}},
      {1, {1}},
      {79, {79}},
      {80, {79, 1}},
      {158, {79, 79}},
  };
  for (const Case& c : cases) {
    input.rowCount = c.rows;
    EXPECT_EQ(PrintAll(input), c.pages) << c.rows;
  }
}

TEST(ReportPages, AHeaderTallerThanThePageIsClippedAfterTheFirstPage) {
  ReportPageInput input;
  input.pageHeight = 1050;
  input.bottomMargin = 50;
  input.headerHeight = 5000;
  input.lineHeight = 10;
  input.rowCount = 3;
  ReportPage first = LayoutReportPage(input);
  EXPECT_EQ(first.headerHeight, 5000);
  EXPECT_EQ(first.rows, 0);
  EXPECT_TRUE(first.more);
  EXPECT_EQ(PrintAll(input), (std::vector<int>{0, 1, 1, 1}));
  input.firstPage = false;
  EXPECT_EQ(LayoutReportPage(input).headerHeight, 980);
  // Even a page smaller than one line advances.
  input.pageHeight = 5;
  EXPECT_EQ(PrintAll(input), (std::vector<int>{1, 1, 1}));
}

}  // namespace
