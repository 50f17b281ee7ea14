// The report-style list control behind every list of the program (Find and Grep results,
// the active viewers): columns described in characters, cells by row and column, a single
// selection, and a row activated by double click or Enter, even in a window whose Enter
// otherwise presses its default button.
#pragma once
#include <map>
#include <string>

#include "listctrl.h"

struct ColumnDescription {
  int index = 0;
  int width = 0;   // pixels
  int format = 0;  // LVCFMT_LEFT or LVCFMT_RIGHT
  std::string title;
};

class CColumnListCtrl : public CListCtrl {
 public:
  // Texts are read through a buffer of this many characters, terminating null included.
  static constexpr int kCellBufferChars = 260;

  // Describes a column widthChars 'X' characters wide, or as wide as its title when
  // widthChars is below 1, plus 5 pixels; replaces an earlier description of the index.
  // Measures with the control: its window must exist.
  void DefineColumn(int index, const std::string& title, int widthChars, int format);
  // Inserts a column for every description in the order of the indexes, each at least as
  // wide as its title plus 5 pixels; FALSE at the first insertion that fails.
  BOOL CreateColumns();
  const std::map<int, ColumnDescription>& Columns() const { return m_columns; }

  // Sets one cell. For column 0 a missing row is inserted at row, and row becomes the index
  // the control gave it (a sorted list places it itself); other columns need the row.
  // Item data other than 0 is set on the row afterwards.
  BOOL SetCellText(int& row, int subItem, const std::string& text, LPARAM itemData);
  // Reads a cell, trimmed at both ends, cut to maxChars when that is 0 or more; empty and
  // FALSE when the cell cannot be read.
  BOOL GetCellText(int row, int subItem, std::string& text, int maxChars) const;

  // Clears the selected and focused states of row; -1 means the first selected row.
  void ClearSelection(int row);
  // Makes row the one selected and focused row, scrolled into view when asked.
  void SelectItem(int row, BOOL ensureVisible);

  // A row activated by double click or Enter. Nothing here; the lists override it.
  virtual void ActivateItem(int row);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnActivateNotify(WPARAM, LPARAM);
  LRESULT OnGetDlgCode(WPARAM, LPARAM);

  std::map<int, ColumnDescription> m_columns;
};
