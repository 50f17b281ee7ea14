// The report-style list control behind every list of the program (Find and Grep results,
// the active viewers): columns described in characters, cells by row and column, a single
// selection, and a row activated by double click or Enter, even in a window whose Enter
// otherwise presses its default button.
//
// The result lists keep their rows in a result store instead of the control (KeepRowsInStore):
// the control, made again, is then an owner-data list that asks for what it draws where the
// common controls have those (4.71 and later), else it holds one item per row whose texts it
// asks of the store (the classic path, with its own row limit). Either way the rows are read
// and written through the same calls, and arrived rows appear at ShowArrivedRows.
#pragma once
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "listctrl.h"
#include "result_store.h"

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

  // The classic path's rows: there the control holds an item per row (under Wine about
  // 1.4 KB each, with the texts in the store) and frees them one by one when it is emptied or
  // closed (about 13 µs a row): this many keep both well under half a second.
  static constexpr size_t kClassicRowLimit = 30000;

  // Keeps the rows in a store, sorted by the first cell (SortedListOrder) when the control
  // has the sorted style, which the control then no longer has. Once, after attaching and
  // before the columns are defined.
  void KeepRowsInStore();
  bool KeepsRowsInStore() const { return m_store != nullptr; }
  bool IsOwnerData() const { return m_bOwnerData; }
  // The store's limits (the classic path's row limit included); for tests that force them.
  void SetStoreLimits(size_t byteLimit, size_t rowLimit);

  // The rows, those that have not appeared yet included.
  int RowCount() const;
  // Sets one cell. For column 0 a missing row is inserted at row, and row becomes the index
  // the control gave it (a sorted list places it itself; a stored row keeps the index after
  // the visible rows it has until ShowArrivedRows); other columns need the row. Item data
  // other than 0 is set on the row afterwards. FALSE also when a store is full.
  BOOL SetCellText(int& row, int subItem, const std::string& text, LPARAM itemData);
  // Adds a row after the last with these cells from column 0 on, itemData on the row; FALSE,
  // and no row, when a cell cannot be set or the list is full.
  BOOL AppendRow(std::initializer_list<std::string> cells, LPARAM itemData);
  // Reads a cell, trimmed at both ends, cut to maxChars when that is 0 or more; empty and
  // FALSE when the cell cannot be read.
  BOOL GetCellText(int row, int subItem, std::string& text, int maxChars) const;
  // FALSE when the row does not exist.
  BOOL GetRowData(int row, LPARAM& data) const;
  // Removes a row; of stored rows only the last, not yet shown (one that could not be
  // completed).
  BOOL DeleteRow(int row);
  // Removes every row at once.
  void DeleteAllRows();
  // Stored rows: the arrived ones appear, the selected row and the caret stay on their rows.
  void ShowArrivedRows();
  // A stored row was refused: the store or the control is full.
  bool Full() const;
  // What a search that stopped for it tells: "The list is full: the search stopped after N
  // rows."
  std::string FullMessage() const;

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
  LRESULT OnGetDispInfo(WPARAM, LPARAM);
  LRESULT OnFindItemA(WPARAM, LPARAM);
  LRESULT OnFindItemW(WPARAM, LPARAM);
  LRESULT OnDeleteAllItems(WPARAM, LPARAM);
  // The control made again with style, in the same place, with its identifier, font and
  // place in the tab order; false (the old one stays) when it cannot be made.
  bool RecreateControl(DWORD style);
  // The first row from start on (then from the top when wrap) whose first cell begins with
  // prefix, or equals it when whole; case ignored. -1 when none.
  int FindRowByText(int start, const std::string& prefix, bool whole, bool wrap) const;
  // Stored rows that appeared: the control shows them (an owner-data list) or holds them.
  void ShowInOwnerDataList();
  void InsertIntoClassicList(const std::vector<size_t>& positions);

  std::map<int, ColumnDescription> m_columns;
  std::unique_ptr<CResultStore> m_store;
  bool m_bOwnerData = false;
  bool m_bClassicFull = false;  // the classic control refused an item
};
