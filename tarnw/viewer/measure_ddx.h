// Measurement texts in dialogs: the unit names from the string table, and the exchange and
// range check of twips values with edit fields and combo boxes.
#pragma once
#include "measure.h"

class CDataExchange;

// Loads the abbreviations of the unit table from the program's strings, once per process.
void LoadMeasureUnitNames();

// Saving: an empty text gives kMeasureNotSet; a text that is no measurement is refused
// ("This is not a valid measurement."); the value stored is the one that its two-decimal
// text stands for. Loading: a set value is shown with two decimals.
void DDX_Measure(CDataExchange* dx, int id, int& twips);
// Saving only, for a set value outside minimum ... maximum: the range message.
void DDV_MeasureRange(CDataExchange* dx, int twips, int minimum, int maximum);
