// How much of the search report one printed page holds, in the page's own units measured
// downward from the top of the print area. Every page carries the header; on the pages after
// the first a header too tall to leave room for a row is clipped, so each of those pages
// prints at least one row and a report always comes to an end.
#pragma once

struct ReportPageInput {
  int pageHeight = 0;    // top of the print area to its bottom edge
  int bottomMargin = 0;  // no row's lower edge comes nearer the bottom than this
  int headerHeight = 0;  // the full header, down to one line below its rule
  int lineHeight = 1;    // headings and rows
  int nextRow = 0;
  int rowCount = 0;
  bool firstPage = true;
};

struct ReportPage {
  int headerHeight = 0;  // the part of the header printed (clipped below this)
  int firstRow = 0;
  int rows = 0;          // rows printed on this page
  bool more = false;     // another page follows
};

ReportPage LayoutReportPage(const ReportPageInput& input);
