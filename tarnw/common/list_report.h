// The printed report of a window's results list (Find, Grep): on every page the window's
// criteria as a header with a rule below it, then the column headings and as many rows as
// the page holds, each cell cut to its column. Drawn in Arial, in MM_LOENGLISH. The window
// derives from it and says what its header, its rows and its cells are.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "print.h"

class CListReport : public CPrintHooks {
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

  explicit CListReport(std::vector<Column> columns) : m_columns(std::move(columns)) {}

  BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
  void OnBeginPrinting(HDC dc, CPrintInfo* info) override;
  void OnPrepareDC(HDC dc, CPrintInfo* info) override;
  void OnPrint(HDC dc, CPrintInfo* info) override;

  // Measures in the font selected, for the window's header layout: the height of a line,
  // the width of a text and of n 'X's.
  static int LineHeight(HDC dc);
  static int TextWidth(HDC dc, const std::string& text);
  static int WidthOfXs(HDC dc, int n);

 protected:
  // Lays the header out in dc (its font selected) from the left margin's x.
  virtual Header ReportHeader(HDC dc, int left) = 0;
  virtual int ReportRowCount() = 0;
  // A cell's text, at most cut characters; empty when the cell is missing.
  virtual std::string ReportCell(int row, int column, int cut) = 0;

 private:
  std::vector<Column> m_columns;
  int m_nNextRow = 0;
  bool m_bMore = true;
};
