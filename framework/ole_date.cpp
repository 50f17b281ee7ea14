/*
 * Converts between calendar fields and the OLE date number and compares such numbers. Building a
 * date runs from fields to a day count, to a straight time line and then to the stored form, and
 * GetFields walks the same path backwards. The straight line matters before 1899-12-30, where the
 * stored fraction runs against the sign, so arithmetic and ordering go through Linear and
 * FromLinear.
 */
#include "ole_date.h"

#include <cmath>

namespace {

constexpr double kHalfSecond = 0.5 / 86400.0;
constexpr double kMinValue = -657434.0;   // 1 January 100
constexpr double kMaxValue = 2958465.99999;  // 31 December 9999, 23:59:59

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days from 1 January of year 0 of the proleptic Gregorian calendar (civil-from-days form).
long DaysFromCivil(int year, int month, int day) {
  // January and February count as the last months of the year before, so the leap day falls at the
  // end of the shifted year.
  year -= month <= 2;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yoe = year - era * 400;
  // March is month 0 here: 1 March gives 0 and 1 April gives (153 + 2) / 5 = 31.
  const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

void CivilFromDays(long z, int& year, int& month, int& day) {
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

const long kEpoch = DaysFromCivil(1899, 12, 30);

// The value on a straight time line, where the stored form runs backwards before 1899-12-30.
double Linear(double value) {
  // For -1.25 the whole part is -1 and the result is -1 + 0.25 = -0.75.
  if (value >= 0) return value;
  const double days = std::ceil(value);
  return days - (value - days);
}

double FromLinear(double linear) {
  if (linear >= 0) return linear;
  // The inverse of Linear: -0.75 has floor -1 and remainder 0.25, which gives -1.25.
  const double days = std::floor(linear);
  return days - (linear - days);
}

}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    m_status = invalid;
    return;
  }
  const double days = static_cast<double>(DaysFromCivil(year, month, day) - kEpoch);
  m_dt = FromLinear(days + (hour * 3600 + minute * 60 + second) / 86400.0);
}

COleDateTime COleDateTime::FromValue(double value) {
  COleDateTime date;
  date.m_dt = value;
  // NaN fails both comparisons and so becomes invalid; the number itself is kept either way.
  date.m_status = value >= kMinValue && value <= kMaxValue ? valid : invalid;
  return date;
}

bool COleDateTime::GetFields(DateTimeFields& fields) const {
  if (m_status != valid) return false;
  // Half a second is added before the day is split off, so 23:59:59.9 carries into the next day.
  const double linear = Linear(m_dt) + kHalfSecond;
  const double days = std::floor(linear);
  long seconds = static_cast<long>((linear - days) * 86400.0);
  // The product can round up to a full day, which would give hour 24.
  if (seconds >= 86400) seconds = 86399;
  CivilFromDays(static_cast<long>(days) + kEpoch, fields.year, fields.month, fields.day);
  fields.hour = static_cast<int>(seconds / 3600);
  fields.minute = static_cast<int>(seconds / 60 % 60);
  fields.second = static_cast<int>(seconds % 60);
  return true;
}

bool COleDateTime::operator==(const COleDateTime& other) const {
  return m_status == other.m_status && m_dt == other.m_dt;
}

bool COleDateTime::operator<(const COleDateTime& other) const {
  return Linear(m_dt) < Linear(other.m_dt);
}
