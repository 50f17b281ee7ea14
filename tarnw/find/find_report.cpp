// The Find window's printed report: the criteria as a header on every page, the column
// headings, then the rows, as many as the page holds.
#include <algorithm>
#include <vector>

#include "find_criteria_store.h"
#include "find_view.h"
#include "gdi_guard.h"
#include "report_pages.h"
#include "text.h"

namespace {

constexpr int kBottomMargin = 50;

CFontObject MakeReportFont(int height, int weight, bool underline) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES;
  lf.lfQuality = PROOF_QUALITY;
  lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
  return CFontObject(CreateFontIndirectA(&lf));
}

SIZE Extent(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

int XWidth(HDC dc, int n) { return Extent(dc, std::string(static_cast<size_t>(n), 'X')).cx; }

void Text(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// The column positions of headings and rows, in the font selected.
struct Columns {
  int x[4];
  Columns(HDC dc, int left) {
    x[0] = left;
    x[1] = left + XWidth(dc, 25);
    x[2] = x[1] + XWidth(dc, 50);
    x[3] = x[2] + XWidth(dc, 10);
  }
};

}  // namespace

BOOL CFindView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CFindView::OnBeginPrinting(HDC, CPrintInfo*) {
  m_bPrintContinue = 1;
  m_nPrintRow = 0;
  m_bPrintFirstPage = true;
}

void CFindView::OnPrepareDC(HDC dc, CPrintInfo* info) {
  CPrintHooks::OnPrepareDC(dc, info);
  info->m_bContinuePrinting = m_bPrintContinue != 0;
}

void CFindView::OnPrint(HDC dc, CPrintInfo* info) {
  CSaveDC saved(dc);
  SetMapMode(dc, MM_LOENGLISH);
  RECT r = info->m_rectDraw;
  DPtoLP(dc, reinterpret_cast<POINT*>(&r), 2);
  const int left = r.left + 50, right = r.right - 50, top = r.top - 10, bottom = r.bottom + 50;
  SetBkMode(dc, TRANSPARENT);

  // The header, measured first (y downward from the top), then drawn within what the page
  // gives it.
  CFontObject headerFont = MakeReportFont(12, FW_DONTCARE, false);
  struct Line {
    int x, y;
    std::string text;
  };
  std::vector<Line> header;
  int headerHeight = 0, rule = 0;
  {
    CSelectObject use(dc, headerFont.Get());
    const int L = Extent(dc, "Y").cy;
    const auto onOff = [](int on) { return std::string(on ? "On" : "Off"); };
    header.push_back({left, 0, "File Specifications : " + m_strSpec});
    const std::string label = "Directories :";
    header.push_back({left, 3 * L / 2, label});
    const std::vector<std::string> dirs = m_dirList.Directories();
    int y = 3 * L / 2;
    const int dirX = left + Extent(dc, label).cx;
    for (size_t i = 0; i < dirs.size(); ++i) header.push_back({dirX, y + static_cast<int>(i) * L, dirs[i]});
    y = dirs.empty() ? y + L / 2 : y + static_cast<int>(dirs.size() - 1) * L + 3 * L / 2;
    const int w30 = XWidth(dc, 30);
    header.push_back({left, y, "Show System Files = " + onOff(m_bShowSystem)});
    header.push_back({left + w30, y, "Show Hidden Files = " + onOff(m_bShowHidden)});
    header.push_back({left + 2 * w30, y, "Show Read Only Files = " + onOff(m_bShowReadOnly)});
    y += 3 * L / 2;
    if (!(m_dateStart == NoLowerDate() && m_dateEnd == NoUpperDate())) {
      header.push_back({left, y, Format("Dates between %s And %s", m_dateStart.Format().c_str(),
                                        m_dateEnd.Format().c_str())});
      y += 3 * L / 2;
    }
    if (!m_strMinSize.empty() || !m_strMaxSize.empty()) {
      header.push_back({left, y, Format("File Sizes between %s And %s", m_strMinSize.c_str(),
                                        m_strMaxSize.c_str())});
      y += 3 * L / 2;
    }
    rule = y;
    headerHeight = y + L;
  }

  CFontObject headingFont = MakeReportFont(10, FW_BOLD, true);
  CFontObject rowFont = MakeReportFont(10, FW_NORMAL, false);
  int H = 1;
  {
    CSelectObject use(dc, headingFont.Get());
    H = std::max(1, static_cast<int>(Extent(dc, "Y").cy));
  }
  ReportPageInput input;
  input.pageHeight = top - bottom;
  input.bottomMargin = kBottomMargin;
  input.headerHeight = headerHeight;
  input.lineHeight = H;
  input.nextRow = m_nPrintRow;
  input.rowCount = m_list.RowCount();
  input.firstPage = m_bPrintFirstPage;
  const ReportPage page = LayoutReportPage(input);

  {
    CSaveDC clip(dc);
    if (page.headerHeight < headerHeight)
      IntersectClipRect(dc, left, top - page.headerHeight, right, top + 1);
    CSelectObject use(dc, headerFont.Get());
    for (const Line& line : header) Text(dc, line.x, top - line.y, line.text);
    MoveToEx(dc, left, top - rule, nullptr);
    LineTo(dc, right, top - rule);
  }

  const int headings = top - page.headerHeight;
  {
    CSelectObject use(dc, headingFont.Get());
    Columns at(dc, left);
    const char* titles[] = {"FileName", "Path", "Size", "Date/Time"};
    for (int c = 0; c < 4; ++c) Text(dc, at.x[c], headings, titles[c]);
  }
  {
    CSelectObject use(dc, rowFont.Get());
    Columns at(dc, left);
    const int cut[] = {23, 48, 8, 23};
    for (int i = 0; i < page.rows; ++i) {
      const int row = page.firstRow + i;
      const int y = headings - (i + 1) * H;
      for (int c = 0; c < 4; ++c) {
        std::string text;
        m_list.GetCellText(row, c, text, cut[c]);
        Text(dc, at.x[c], y, text);
      }
    }
  }
  m_nPrintRow = page.firstRow + page.rows;
  m_bPrintFirstPage = false;
  if (m_nPrintRow >= m_list.RowCount()) m_bPrintContinue = 0;
}
