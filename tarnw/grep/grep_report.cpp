// The printed report of the Grep window: on every page the criteria as a header, then the
// headings and as many rows as fit (MM_LOENGLISH, distances measured downward here).
#include <string>

#include "gdi_guard.h"
#include "grep_view.h"
#include "report_pages.h"
#include "text.h"

namespace {

constexpr int kSideMargin = 50;
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 50;
constexpr int kHeaderFontHeight = 12;
constexpr int kRowFontHeight = 10;

HFONT MakeReportFont(LOGFONTA& lf, int height, int weight, bool underline) {
  lf = LOGFONTA{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfOutPrecision = OUT_TT_PRECIS;
  lf.lfClipPrecision = CLIP_LH_ANGLES;
  lf.lfQuality = PROOF_QUALITY;
  lstrcpynA(lf.lfFaceName, "Arial", LF_FACESIZE);
  return ::CreateFontIndirectA(&lf);
}

SIZE Extent(HDC dc, const std::string& text) {
  SIZE size = {0, 0};
  ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

int WidthOfXs(HDC dc, int n) { return Extent(dc, std::string(static_cast<size_t>(n), 'X')).cx; }

void Print(HDC dc, int x, int top, int down, const std::string& text) {
  ::TextOutA(dc, x, top - down, text.c_str(), static_cast<int>(text.size()));
}

const char* OnOff(int flag) { return flag ? "On" : "Off"; }

// Where the switch lines start: 1.5 lines below the last directory, or half a line below
// the label's line when there is none.
int SwitchesTop(int L, int directories) {
  return directories > 0 ? 3 * L + (directories - 1) * L + 3 * L / 2 : 3 * L + L / 2;
}

constexpr int kSwitchLines = 5;  // the rule lies 1.5 lines below the last

// The header's height down to one line below its rule.
int HeaderHeight(int L, int directories) {
  return SwitchesTop(L, directories) + kSwitchLines * (3 * L / 2) + L;
}

}  // namespace

BOOL CGrepView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CGrepView::OnBeginPrinting(HDC, CPrintInfo*) {
  m_nNextRow = 0;
  m_bContinuePrinting = true;
}

void CGrepView::OnPrepareDC(HDC dc, CPrintInfo* info) {
  CPrintHooks::OnPrepareDC(dc, info);
  ::SetMapMode(dc, MM_LOENGLISH);
  info->m_bContinuePrinting = m_bContinuePrinting;
}

void CGrepView::OnEndPrinting(HDC, CPrintInfo*) {}

void CGrepView::PrintHeader(HDC dc, int left, int right, int top, int clipHeight) {
  // Clipped on the pages after the first that it would otherwise fill.
  CSaveDC saved(dc);
  ::IntersectClipRect(dc, left - kSideMargin, top + 1, right + kSideMargin, top - clipHeight);
  CFontObject font(MakeReportFont(m_logFont, kHeaderFontHeight, FW_DONTCARE, false));
  CSelectObject select(dc, font.Get());
  const int L = Extent(dc, "Y").cy;
  const int w30 = WidthOfXs(dc, 30);
  Print(dc, left, top, 0, "Grep Pattern : " + m_strPattern);
  Print(dc, left, top, 3 * L / 2, "File Specifications : " + m_strSpec);
  const std::string label = "Directories :";
  Print(dc, left, top, 3 * L, label);
  const int count = DirectoryCount();
  const int dirX = left + Extent(dc, label).cx;
  for (int i = 0; i < count; ++i) Print(dc, dirX, top, 3 * L + i * L, DirectoryEntry(i));
  int y = SwitchesTop(L, count);
  struct Line {
    std::string texts[3];
  } lines[] = {
      {{std::string("Match Case = ") + OnOff(m_bMatchCase),
        std::string("Match Whole Words Only = ") + OnOff(m_bMatchWords),
        std::string("Match Whole Lines Only = ") + OnOff(m_bMatchLines)}},
      {{std::string("Output Byte Offset = ") + OnOff(m_bOutputByte),
        std::string("Display FileName Only = ") + OnOff(m_bNamesOnly),
        std::string("Count Matches Only = ") + OnOff(m_bCountMatches)}},
      {{std::string("Display non Matching Lines = ") + OnOff(m_bNonMatchingLines),
        std::string("Display Non Matching Files Only = ") + OnOff(m_bNonMatchingFiles),
        std::string("Suppress Error Output = ") + OnOff(m_bNoErrors)}},
      {{"Context Lines Before = " + m_strContextBefore, "Context Lines After = " + m_strContextAfter,
        "Grep Algorithm = " + m_strAlgorithm}},
      {{std::string("Recurse Sub-Directories = ") + OnOff(m_bRecurse), "", ""}},
  };
  for (const Line& line : lines) {
    for (int column = 0; column < 3; ++column)
      if (!line.texts[column].empty()) Print(dc, left + column * w30, top, y, line.texts[column]);
    y += 3 * L / 2;
  }
  ::MoveToEx(dc, left, top - y, nullptr);
  ::LineTo(dc, right, top - y);
}

void CGrepView::OnPrint(HDC dc, CPrintInfo* info) {
  RECT area = info->m_rectDraw;
  ::DPtoLP(dc, reinterpret_cast<POINT*>(&area), 2);
  const int left = area.left + kSideMargin;
  const int right = area.right - kSideMargin;
  const int top = area.top - kTopMargin;

  CFontObject headingFont(MakeReportFont(m_logFont, kRowFontHeight, FW_BOLD, true));
  CFontObject rowFont(MakeReportFont(m_logFont, kRowFontHeight, FW_NORMAL, false));
  int headerLine;
  {
    CFontObject font(MakeReportFont(m_logFont, kHeaderFontHeight, FW_DONTCARE, false));
    CSelectObject select(dc, font.Get());
    headerLine = Extent(dc, "Y").cy;
  }
  int H, w25, w10, w50;
  {
    CSelectObject select(dc, headingFont.Get());
    H = Extent(dc, "Y").cy;
    w25 = WidthOfXs(dc, 25);
    w10 = WidthOfXs(dc, 10);
    w50 = WidthOfXs(dc, 50);
  }

  ReportPageInput input;
  input.pageHeight = top - area.bottom;
  input.bottomMargin = kBottomMargin;
  input.headerHeight = HeaderHeight(headerLine, DirectoryCount());
  input.lineHeight = H;
  input.nextRow = m_nNextRow;
  input.rowCount = m_results.RowCount();
  input.firstPage = info->m_nCurPage == 1;
  const ReportPage page = LayoutReportPage(input);

  PrintHeader(dc, left, right, top, page.headerHeight);
  const int headings = page.headerHeight;
  const int x[4] = {left, left + w25, left + w25 + w10, left + w25 + w10 + w50};
  {
    CSelectObject select(dc, headingFont.Get());
    const char* titles[4] = {"FileName", "Line", "Line Contents", "Path"};
    for (int c = 0; c < 4; ++c) Print(dc, x[c], top, headings, titles[c]);
  }
  CSelectObject select(dc, rowFont.Get());
  const int cuts[4] = {23, 8, 48, 48};
  for (int i = 0; i < page.rows; ++i) {
    const int row = page.firstRow + i;
    for (int c = 0; c < 4; ++c) {
      std::string text;
      m_results.GetCellText(row, c, text, cuts[c]);
      Print(dc, x[c], top, headings + (i + 1) * H, text);
    }
  }
  m_nNextRow = page.firstRow + page.rows;
  m_bContinuePrinting = page.more;
}
