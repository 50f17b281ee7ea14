// The printed report of the Grep window: the criteria as a header on every page, then the
// result rows.
#include <string>

#include "grep_view.h"

namespace {
const char* OnOff(int flag) { return flag ? "On" : "Off"; }
}  // namespace

int CGrepView::ReportRowCount() { return m_results.RowCount(); }

std::string CGrepView::ReportCell(int row, int column, int cut) {
  std::string text;
  m_results.GetCellText(row, column, text, cut);
  return text;
}

CListReport::Header CGrepView::ReportHeader(HDC dc, int left) {
  CListReport::Header header;
  auto& lines = header.lines;
  const int L = CListReport::LineHeight(dc);
  const int w30 = CListReport::WidthOfXs(dc, 30);
  lines.push_back({left, 0, "Grep Pattern : " + m_strPattern});
  lines.push_back({left, 3 * L / 2, "File Specifications : " + m_strSpec});
  const std::string label = "Directories :";
  lines.push_back({left, 3 * L, label});
  const int count = DirectoryCount();
  const int dirX = left + CListReport::TextWidth(dc, label);
  for (int i = 0; i < count; ++i) lines.push_back({dirX, 3 * L + i * L, DirectoryEntry(i)});
  // The switches start 1.5 lines below the last directory, or half a line below the
  // label's line when there is none.
  int y = count > 0 ? 3 * L + (count - 1) * L + 3 * L / 2 : 3 * L + L / 2;
  const std::string switches[][3] = {
      {std::string("Match Case = ") + OnOff(m_bMatchCase),
       std::string("Match Whole Words Only = ") + OnOff(m_bMatchWords),
       std::string("Match Whole Lines Only = ") + OnOff(m_bMatchLines)},
      {std::string("Output Byte Offset = ") + OnOff(m_bOutputByte),
       std::string("Display FileName Only = ") + OnOff(m_bNamesOnly),
       std::string("Count Matches Only = ") + OnOff(m_bCountMatches)},
      {std::string("Display non Matching Lines = ") + OnOff(m_bNonMatchingLines),
       std::string("Display Non Matching Files Only = ") + OnOff(m_bNonMatchingFiles),
       std::string("Suppress Error Output = ") + OnOff(m_bNoErrors)},
      {"Context Lines Before = " + m_strContextBefore, "Context Lines After = " + m_strContextAfter,
       "Grep Algorithm = " + m_strAlgorithm},
      {std::string("Recurse Sub-Directories = ") + OnOff(m_bRecurse), "", ""},
  };
  for (const auto& line : switches) {
    for (int column = 0; column < 3; ++column)
      if (!line[column].empty()) lines.push_back({left + column * w30, y, line[column]});
    y += 3 * L / 2;
  }
  header.rule = y;
  return header;
}
