// The Find criteria in the settings key ("Find..." values), shared by every Find window:
// each reads them when it starts and writes them when it goes.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "ole_date.h"

// The date values of empty date fields: no bound on that side.
COleDateTime NoLowerDate();  // 1899-12-31 00:00:00
COleDateTime NoUpperDate();  // 9999-12-30 00:00:00

struct FindCriteria {
  std::vector<std::string> specHistory;  // most recent first
  std::vector<std::string> directories;  // in list order; empty: none stored
  std::string maxSize, minSize;          // as typed
  COleDateTime startDate = NoLowerDate(), endDate = NoUpperDate();
  int showSystem = 1, showReadOnly = 1, showHidden = 1;
};

// Reads what the key holds over the defaults in criteria (absent values keep them; a date
// text that does not parse makes that date invalid). False, criteria untouched, when the
// key cannot be created or opened.
bool LoadFindCriteria(HKEY root, const std::string& keyPath, FindCriteria& criteria);
// Writes every value under one lock, so that two windows saving at once cannot mix their
// values; false when the key cannot be created or opened.
bool SaveFindCriteria(HKEY root, const std::string& keyPath, const FindCriteria& criteria);
