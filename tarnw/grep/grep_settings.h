// The Grep window's criteria in the settings key ("Grep..." values).
#pragma once
#include <windows.h>

#include <string>

#include "grep_criteria.h"

// Reads what the key holds over the defaults in criteria; values absent keep them. False,
// with criteria untouched, when the key cannot be opened.
bool LoadGrepCriteria(HKEY root, const std::string& keyPath, GrepCriteria& criteria);
// Writes every value; false when the key cannot be created or opened.
bool SaveGrepCriteria(HKEY root, const std::string& keyPath, const GrepCriteria& criteria);
