// The Grep window's results list: file name, line, contents and directory of every engine
// item, in the order delivered; an activated row is opened by the owner view.
#pragma once
#include <string>

#include "column_list_ctrl.h"

class CGrepView;

class CGrepListCtrl : public CColumnListCtrl {
 public:
  // Item data of a row whose texts name no file.
  static constexpr LPARAM kErrorRow = 1;

  // The four columns, with owner as the view that opens rows.
  BOOL SetUpColumns(CGrepView* owner);
  // Adds a row after the last; FALSE (and no row) when a column cannot be set.
  BOOL AddRow(const std::string& fileName, const std::string& directory,
              const std::string& lineText, const std::string& contents, bool error);
  bool IsErrorRow(int row) const;

  // Rows added while the list does not redraw itself: a visible list view repaints at every
  // insertion, which makes a long search take hundreds of times longer. ShowAddedRows lets
  // it draw again and shows what came meanwhile.
  void HoldRedraw();
  void ShowAddedRows();

  void ActivateItem(int row) override;

 private:
  LRESULT ListCall(UINT message, WPARAM wParam, LPARAM lParam) const;

  CGrepView* m_pOwner = nullptr;
  bool m_bHeld = false;
  WNDPROC m_listProc = nullptr;
};
