/*
 * Moves twips values between dialog fields and variables, using the measurement parser and
 * printer. A range check belongs after the exchange of the same value, as it tests the variable
 * and not the field. kMeasureNotSet stands for an empty field in both directions.
 */
#include "measure_ddx.h"

#include <windows.h>

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "lock.h"
#include "prompts.h"
#include "viewer_resource.h"

void LoadMeasureUnitNames() {
  // Every viewer thread asks; the first one loads them, before any dialog reads them.
  static COnce once;
  once.Run([] {
    for (int i = 0; i < kMeasureUnitCount; ++i) {
      CMeasureUnit& unit = MeasureUnits()[i];
      std::string text = TheApp()->LoadString(unit.m_nAbbrevID);
      // A missing string leaves the table's built-in abbreviation in place.
      if (!text.empty()) unit.m_strAbbrev = text;
    }
  });
}

static std::string ProgramString(UINT id) { return TheApp()->LoadString(id); }

void DDX_Measure(CDataExchange* dx, int id, int& twips) {
  HWND h = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    // An unset value leaves the field untouched; a field still empty reads back as unset.
    if (twips != kMeasureNotSet) ::SetWindowTextA(h, FormatMeasurement(twips, 2).c_str());
    return;
  }
  char text[kMeasurementBufferSize] = {};
  ::GetWindowTextA(h, text, sizeof(text));
  if (!text[0]) {
    twips = kMeasureNotSet;
    return;
  }
  int value = 0;
  if (!ParseMeasurement(text, &value)) {
    AppMessageBox(ProgramString(IDS_VIEWER_INVALID_MEASUREMENT), MB_OK | MB_ICONINFORMATION,
                  dx->m_pDlgWnd->m_hWnd);
    dx->Fail();
  }
  // What is kept is what the two-decimal text says, so it reads the same when shown again.
  ParseMeasurement(FormatMeasurement(value, 2).c_str(), &value);
  // With inches current, a typed 0.333 is 480 twips, prints as 0.33 and is stored as 475.
  twips = value;
}

// Replaces the first occurrence only; a text without the marker comes back unchanged.
static std::string Replaced(std::string text, const std::string& marker, const std::string& by) {
  size_t at = text.find(marker);
  if (at != std::string::npos) text.replace(at, marker.size(), by);
  return text;
}

void DDV_MeasureRange(CDataExchange* dx, int twips, int minimum, int maximum) {
  // kMeasureNotSet is INT_MAX and would otherwise count as above the maximum.
  if (!dx->m_bSaveAndValidate || twips == kMeasureNotSet) return;
  if (twips >= minimum && twips <= maximum) return;
  std::string text = ProgramString(IDS_VIEWER_MEASUREMENT_RANGE);
  text = Replaced(Replaced(text, "%1", FormatMeasurement(minimum, 2)), "%2", FormatMeasurement(maximum, 2));
  AppMessageBox(text, MB_OK | MB_ICONEXCLAMATION, dx->m_pDlgWnd->m_hWnd, HID_MEASUREMENT_RANGE);
  dx->Fail();
}
