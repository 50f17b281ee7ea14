#include "report_pages.h"

#include <algorithm>

ReportPage LayoutReportPage(const ReportPageInput& input) {
  ReportPage page;
  int line = std::max(input.lineHeight, 1);
  int usable = input.pageHeight - input.bottomMargin;
  page.headerHeight = input.headerHeight;
  // The headings take one line; a row's lower edge lies one line below its own line.
  if (!input.firstPage && page.headerHeight + 2 * line > usable)
    page.headerHeight = std::max(0, usable - 2 * line);
  int remaining = std::max(0, input.rowCount - input.nextRow);
  int fitting = std::max(0, std::max(0, usable - page.headerHeight) / line - 1);
  if (!input.firstPage) fitting = std::max(fitting, 1);
  page.firstRow = input.nextRow;
  page.rows = std::min(remaining, fitting);
  page.more = input.nextRow + page.rows < input.rowCount;
  return page;
}
