// The Find window's results: one row per found file with its name, path, size and last
// write time; a row activated (double click, Enter) is opened through the owner view.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "column_list_ctrl.h"

class CFindView;

class CFindListCtrl : public CColumnListCtrl {
 public:
  CFindView* m_pOwnerView = nullptr;

  // The rows in a store, sorted by name, and the four columns; the owner view first.
  BOOL SetUpColumns(CFindView* owner);
  // A row after the last one (the sorted list places it when the rows are next shown):
  // FALSE, and no row, when a column cannot be set or the list is full.
  BOOL AddFile(const std::string& name, const std::string& fullPath, uint64_t size,
               const FILETIME& lastWrite);
  void ActivateItem(int row) override;
};

// "%02d/%02d/%4d %02d:%02d:%02d.%04d" of the time in local time: day, month, year, hour,
// minute, second, milliseconds.
std::string FormatFoundTime(const FILETIME& utc);
