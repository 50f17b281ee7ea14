// Lengths in twips (1/1440 inch) and their texts in measurement units: the unit table of
// the viewer's paragraph and tab dialogs and of its default tab stops. Portable.
#pragma once
#include <climits>
#include <string>

// One row of the unit table.
struct CMeasureUnit {
  int m_nTPU;                 // twips per unit
  unsigned m_nAbbrevID;       // string id of the abbreviation
  bool m_bSpaceAbbrev;        // a space stands between the number and the abbreviation
  std::string m_strAbbrev;    // the abbreviation, loaded from the string table at start-up
};

constexpr int kMeasureUnitCount = 7;
constexpr int kMeasurementBufferSize = 64;
// Twips value of a length that is not set; an empty field exchanges it.
constexpr int kMeasureNotSet = INT_MAX;

// The table; its abbreviations start as the program's string texts.
CMeasureUnit* MeasureUnits();
// The unit in which values are printed and texts without a unit are read: the entry of the
// table at the application's unit index, which the program binds here at its start and
// which is read each time. Unbound or outside the table: inches.
void BindMeasureUnitIndex(const int* index);
const CMeasureUnit& CurrentMeasureUnit();

// Reads "<number>[ ]<abbreviation>" (abbreviation optional, case ignored) into twips,
// rounded half away from zero. FALSE for an empty text, an unknown unit, a value that is
// not finite or that does not fit in twips.
bool ParseMeasurement(const char* text, int* twips);

// Prints twips in the current unit with at most `decimals` decimals (trailing zeros
// dropped) into a buffer of kMeasurementBufferSize characters.
void FormatMeasurement(char* buffer, int twips, int decimals);
std::string FormatMeasurement(int twips, int decimals);
