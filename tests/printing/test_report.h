// A report view for the printing tests: rows of text, as many per page as fit, printed
// the way the Find and Grep reports do (continue flag, next row kept between pages).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "gdi_guard.h"
#include "print.h"
#include "wnd.h"

class CTestReport : public CPrintHooks {
 public:
  CTestReport(int rows, int rowsPerPage) : m_rows(rows), m_rowsPerPage(rowsPerPage) {}

  BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
  void OnBeginPrinting(HDC, CPrintInfo*) override {
    m_nextRow = 0;
    m_continue = true;
    ++m_begins;
  }
  void OnPrepareDC(HDC dc, CPrintInfo* info) override {
    CPrintHooks::OnPrepareDC(dc, info);
    info->m_bContinuePrinting = m_continue;
  }
  void OnPrint(HDC dc, CPrintInfo* info) override {
    m_printed.push_back(info->m_nCurPage);
    CFontObject font(CreateFontA(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                 "Arial"));
    CSelectObject select(dc, font.Get());
    const int left = info->m_rectDraw.left + 50;
    TextOutA(dc, left, info->m_rectDraw.top + 10, "Report", 6);
    for (int i = 0; i < m_rowsPerPage && m_nextRow < m_rows; ++i, ++m_nextRow) {
      std::string row = "Row " + std::to_string(m_nextRow + 1);
      TextOutA(dc, left, info->m_rectDraw.top + 40 + 20 * i, row.c_str(),
               static_cast<int>(row.size()));
    }
    m_continue = m_nextRow < m_rows;
  }
  void OnEndPrinting(HDC, CPrintInfo*) override { ++m_ends; }
  CWnd* PrintWindow() override { return m_window; }
  std::string PrintJobTitle() override { return "Test report"; }

  CWnd* m_window = nullptr;
  std::vector<unsigned> m_printed;  // the pages OnPrint drew, kept or not
  int m_begins = 0;
  int m_ends = 0;

 private:
  int m_rows;
  int m_rowsPerPage;
  int m_nextRow = 0;
  bool m_continue = true;
};
