/*
 * Prints a results list page by page, with the derived class supplying header, row count and
 * cells. OnBeginPrinting resets the position, OnPrepareDC tells the print loop whether to go on,
 * and OnPrint measures, lets LayoutReportPage choose the rows, and draws them. m_nNextRow and
 * m_bMore carry the state from one page to the next, so pages have to be printed in order.
 */
#include "list_report.h"

#include <algorithm>

#include "gdi_guard.h"
#include "report_pages.h"

namespace {

// In hundredths of an inch, the unit of MM_LOENGLISH: 50 is half an inch.
constexpr int kSideMargin = 50;
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 50;
constexpr int kHeaderFontHeight = 12;
constexpr int kRowFontHeight = 10;

CFontObject MakeReportFont(int height, int weight, bool underline) {
  LOGFONTA lf{};
  // A positive height asks for the cell height, in logical units, so the mapping mode must be set
  // before the font is selected.
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES;
  lf.lfQuality = PROOF_QUALITY;
  lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
  return CFontObject(::CreateFontIndirectA(&lf));
}

SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void Print(HDC dc, int x, int y, const std::string& text) {
  ::TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

int CListReport::LineHeight(HDC dc) { return Extent(dc, "Y").cy; }

int CListReport::TextWidth(HDC dc, const std::string& text) { return Extent(dc, text).cx; }

// n must not be negative: the cast would turn it into an enormous length.
int CListReport::WidthOfXs(HDC dc, int n) { return TextWidth(dc, std::string(static_cast<size_t>(n), 'X')); }

void CListReport::OnBeginPrinting(HDC, CPrintInfo*) {
  m_nNextRow = 0;
  // Starts true so that the first page is printed even when there are no rows.
  m_bMore = true;
}

void CListReport::OnPrepareDC(HDC dc, CPrintInfo* info) {
  CPrintHooks::OnPrepareDC(dc, info);
  // Set after the base call so that this value stands; it was decided by the previous page's
  // OnPrint.
  info->m_bContinuePrinting = m_bMore;
}

void CListReport::OnPrint(HDC dc, CPrintInfo* info) {
  CSaveDC saved(dc);
  ::SetMapMode(dc, MM_LOENGLISH);
  ::SetBkMode(dc, TRANSPARENT);
  RECT area = info->m_rectDraw;
  ::DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  const int left = area.left + kSideMargin, right = area.right - kSideMargin;
  // y grows upward in this mapping mode, so moving down the page means subtracting.
  const int top = area.top - kTopMargin;

  CFontObject headerFont = MakeReportFont(kHeaderFontHeight, FW_DONTCARE, false);
  CFontObject headingFont = MakeReportFont(kRowFontHeight, FW_BOLD, true);
  CFontObject rowFont = MakeReportFont(kRowFontHeight, FW_NORMAL, false);
  Header header;
  int headerHeight = 0;
  {
    CSelectObject use(dc, headerFont.Get());
    header = ReportHeader(dc, left);
    headerHeight = header.rule + LineHeight(dc);
  }
  int lineHeight = 1;
  std::vector<int> x;
  {
    CSelectObject use(dc, headingFont.Get());
    // A failed measurement gives 0; at least 1 keeps the rows apart.
    lineHeight = std::max(1, LineHeight(dc));
    int at = left;
    for (const Column& column : m_columns) {
      x.push_back(at);
      // With left at 50, an advance of 10 and an 'X' string 80 wide, the second column starts at
      // 130.
      at += WidthOfXs(dc, column.advance);
    }
  }

  ReportPageInput input;
  input.pageHeight = top - area.bottom;
  input.bottomMargin = kBottomMargin;
  input.headerHeight = headerHeight;
  input.lineHeight = lineHeight;
  input.nextRow = m_nNextRow;
  input.rowCount = ReportRowCount();
  input.firstPage = info->m_nCurPage == 1;
  const ReportPage page = LayoutReportPage(input);

  {
    // Clipped on the pages after the first that it would otherwise fill.
    CSaveDC clip(dc);
    ::IntersectClipRect(dc, left - kSideMargin, top + 1, right + kSideMargin, top - page.headerHeight);
    CSelectObject use(dc, headerFont.Get());
    for (const HeaderLine& line : header.lines) Print(dc, line.x, top - line.down, line.text);
    ::MoveToEx(dc, left, top - header.rule, nullptr);
    ::LineTo(dc, right, top - header.rule);
  }
  const int headings = top - page.headerHeight;
  {
    CSelectObject use(dc, headingFont.Get());
    for (size_t c = 0; c < m_columns.size(); ++c) Print(dc, x[c], headings, m_columns[c].title);
  }
  CSelectObject use(dc, rowFont.Get());
  for (int i = 0; i < page.rows; ++i) {
    const int row = page.firstRow + i;
    // The headings take the first line, hence i + 1: with headings at -60 and lines of 10, row 0
    // is drawn at -70.
    for (size_t c = 0; c < m_columns.size(); ++c)
      Print(dc, x[c], headings - (i + 1) * lineHeight, ReportCell(row, static_cast<int>(c), m_columns[c].cut));
  }
  m_nNextRow = page.firstRow + page.rows;
  m_bMore = page.more;
}
