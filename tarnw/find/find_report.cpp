// The Find window's printed report: the criteria as a header on every page, then the
// found files.
#include "find_criteria_store.h"
#include "find_view.h"
#include "text.h"

int CFindView::ReportRowCount() { return m_list.RowCount(); }

std::string CFindView::ReportCell(int row, int column, int cut) {
  std::string text;
  m_list.GetCellText(row, column, text, cut);
  return text;
}

CListReport::Header CFindView::ReportHeader(HDC dc, int left) {
  CListReport::Header header;
  auto& lines = header.lines;
  const int L = CListReport::LineHeight(dc);
  const auto onOff = [](int on) { return std::string(on ? "On" : "Off"); };
  lines.push_back({left, 0, "File Specifications : " + m_strSpec});
  const std::string label = "Directories :";
  lines.push_back({left, 3 * L / 2, label});
  const std::vector<std::string> dirs = m_dirList.Directories();
  int y = 3 * L / 2;
  const int dirX = left + CListReport::TextWidth(dc, label);
  for (size_t i = 0; i < dirs.size(); ++i) lines.push_back({dirX, y + static_cast<int>(i) * L, dirs[i]});
  y = dirs.empty() ? y + L / 2 : y + static_cast<int>(dirs.size() - 1) * L + 3 * L / 2;
  const int w30 = CListReport::WidthOfXs(dc, 30);
  lines.push_back({left, y, "Show System Files = " + onOff(m_bShowSystem)});
  lines.push_back({left + w30, y, "Show Hidden Files = " + onOff(m_bShowHidden)});
  lines.push_back({left + 2 * w30, y, "Show Read Only Files = " + onOff(m_bShowReadOnly)});
  y += 3 * L / 2;
  if (!(m_dateStart == NoLowerDate() && m_dateEnd == NoUpperDate())) {
    lines.push_back({left, y, Format("Dates between %s And %s", m_dateStart.Format().c_str(),
                                     m_dateEnd.Format().c_str())});
    y += 3 * L / 2;
  }
  if (!m_strMinSize.empty() || !m_strMaxSize.empty()) {
    lines.push_back({left, y, Format("File Sizes between %s And %s", m_strMinSize.c_str(),
                                     m_strMaxSize.c_str())});
    y += 3 * L / 2;
  }
  header.rule = y;
  return header;
}
