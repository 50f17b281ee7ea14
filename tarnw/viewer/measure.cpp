/*
 * Converts between twips and measurement texts through one table of units. Parsing accepts any
 * abbreviation in the table and falls back on the current unit when the text names none; printing
 * uses the current unit alone. The current unit is looked up through a bound pointer, so a changed
 * index takes effect at the next call.
 */
#include "measure.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Row 0 is the fallback of CurrentMeasureUnit. The last three rows are other spellings of the
// inch, with the same 1440 twips. The abbreviations here serve until the string table's replace
// them.
CMeasureUnit g_units[kMeasureUnitCount] = {
    {1440, 57353, false, "\""},    {568, 57357, true, "cm"},    {20, 57358, true, "pt"},
    {240, 57359, true, "pi"},      {1440, 57354, false, "in"},  {1440, 57355, false, "inch"},
    {1440, 57356, false, "inches"},
};
// Only the address is kept, so the bound index must outlive its use.
const int* g_unitIndex = nullptr;

bool SameIgnoringCase(const char* a, const std::string& b) {
  size_t n = std::strlen(a);
  if (n != b.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool ToTwips(float value, int tpu, int* twips) {
  if (!std::isfinite(value)) return false;
  // The product is taken in single precision, as the value is stored.
  float product = value * static_cast<float>(tpu);
  // The cast below cuts toward zero, so half is added away from zero first: 1.23 cm is 698.64
  // twips, becomes 699.14 and gives 699.
  double rounded = product >= 0 ? product + 0.5 : product - 0.5;
  // Tested before the cast, since converting an out-of-range double to int is undefined. The
  // bounds are one beyond the int limits because the fraction is cut off afterwards.
  if (!(rounded > static_cast<double>(INT_MIN) - 1.0 && rounded < static_cast<double>(INT_MAX) + 1.0))
    return false;
  *twips = static_cast<int>(rounded);
  return true;
}

}  // namespace

CMeasureUnit* MeasureUnits() { return g_units; }
void BindMeasureUnitIndex(const int* index) { g_unitIndex = index; }

const CMeasureUnit& CurrentMeasureUnit() {
  const int index = g_unitIndex ? *g_unitIndex : 0;
  return g_units[index >= 0 && index < kMeasureUnitCount ? index : 0];
}

// When the result is false, *twips keeps its old value.
bool ParseMeasurement(const char* text, int* twips) {
  if (!text || !*text) return false;
  char* end = nullptr;
  float value = static_cast<float>(std::strtod(text, &end));
  while (std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (!*end) return ToTwips(value, CurrentMeasureUnit().m_nTPU, twips);
  // The whole rest of the text must match, so "inches" is not taken for "in" and the order of the
  // rows does not matter.
  for (const CMeasureUnit& unit : g_units)
    if (SameIgnoringCase(end, unit.m_strAbbrev)) return ToTwips(value, unit.m_nTPU, twips);
  return false;
}

void FormatMeasurement(char* buffer, int twips, int decimals) {
  const CMeasureUnit& unit = CurrentMeasureUnit();
  const long long tpu = unit.m_nTPU;
  if (decimals < 0) decimals = 0;
  // Nine decimals keep the index within digits.
  if (decimals > 9) decimals = 9;
  // Long division of |twips| (64 bits, so the most negative value has one too).
  long long rest = std::llabs(static_cast<long long>(twips));
  int digits[10] = {};
  // The digits serve only to find how many decimals to show; the number itself is printed by
  // snprintf. For 720 twips in inches with two decimals they are 5 and 0, so one decimal is shown:
  // 0.5.
  rest %= tpu;
  for (int i = 0; i < decimals; ++i) {
    rest *= 10;
    digits[i] = static_cast<int>(rest / tpu);
    rest %= tpu;
  }
  if (decimals > 0 && rest * 10 >= tpu / 2) {
    int i = decimals - 1;
    ++digits[i];
    // 1439 twips in inches give 9 and 9; the carry turns both into 0, no decimals are shown, and
    // the print rounds to 1.
    while (i > 0 && digits[i] == 10) {
      digits[i] = 0;
      ++digits[--i];
    }
    if (digits[0] == 10) digits[0] = 0;  // carried into the integer part
  }
  int shown = decimals;
  while (shown > 0 && digits[shown - 1] == 0) --shown;
  std::snprintf(buffer, kMeasurementBufferSize, "%.*f%s%s", shown,
                static_cast<double>(twips) / static_cast<double>(tpu), unit.m_bSpaceAbbrev ? " " : "",
                unit.m_strAbbrev.c_str());
}

std::string FormatMeasurement(int twips, int decimals) {
  char buffer[kMeasurementBufferSize];
  FormatMeasurement(buffer, twips, decimals);
  return buffer;
}
