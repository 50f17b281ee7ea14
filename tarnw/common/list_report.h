// The printed report of a window's results list (Find, Grep): on every page the window's
// criteria as a header with a rule below it, then the column headings and as many rows as
// the page holds, each cell cut to its column. Drawn in Arial, in MM_LOENGLISH.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CPrintInfo;

class CListReport {
 public:
  struct Column {
    const char* title;
    int cut;      // characters of a cell printed
    int advance;  // widths of an 'X' of the headings to the next column
  };
  // The header as the window lays it out, distances measured downward from its top.
  struct HeaderLine {
    int x;
    int down;
    std::string text;
  };
  struct Header {
    std::vector<HeaderLine> lines;
    int rule = 0;  // down to the rule below the lines
  };
  // Lays the header out in dc (its font selected) from the left margin's x.
  using HeaderLayout = std::function<Header(HDC dc, int left)>;
  // A cell's text, at most cut characters; empty when the cell is missing.
  using CellText = std::function<std::string(int row, int column, int cut)>;

  CListReport(std::vector<Column> columns, HeaderLayout header, std::function<int()> rowCount,
              CellText cell);

  // The printing hooks of the window, in their order.
  void Begin();
  void PrepareDC(CPrintInfo* info) const;
  void PrintPage(HDC dc, CPrintInfo* info);

  // Measures in the font selected, for the window's header layout: the height of a line,
  // the width of a text and of n 'X's.
  static int LineHeight(HDC dc);
  static int TextWidth(HDC dc, const std::string& text);
  static int WidthOfXs(HDC dc, int n);

 private:
  std::vector<Column> m_columns;
  HeaderLayout m_header;
  std::function<int()> m_rowCount;
  CellText m_cell;
  int m_nNextRow = 0;
  bool m_bMore = true;
};
