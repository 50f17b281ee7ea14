// The Grep window's results list: file name, line, contents and directory of every engine
// item, in the order delivered, kept in a store; an activated row is opened by the owner view.
#pragma once
#include <string>

#include "column_list_ctrl.h"

class CGrepView;

class CGrepListCtrl : public CColumnListCtrl {
 public:
  // Item data of a row whose texts name no file.
  static constexpr LPARAM kErrorRow = 1;

  // The rows in a store and the four columns, with owner as the view that opens rows.
  BOOL SetUpColumns(CGrepView* owner);
  // Adds a row after the last (shown with the next ShowArrivedRows); FALSE (and no row) when
  // a column cannot be set or the list is full.
  BOOL AddRow(const std::string& fileName, const std::string& directory,
              const std::string& lineText, const std::string& contents, bool error);
  bool IsErrorRow(int row) const;

  void ActivateItem(int row) override;

 private:
  CGrepView* m_pOwner = nullptr;
};
