// A point in time as a date value: days since 30 December 1899 in the whole part, the time
// of day in the fraction (before 1899-12-30 the fraction still counts forward from
// midnight, so -1.25 is 29 December, 06:00), with a status. The arithmetic is portable;
// parsing and formatting in a locale are the system's (Windows only).
#pragma once
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

struct DateTimeFields {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

class COleDateTime {
 public:
  enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTime() = default;  // valid, 1899-12-30 00:00:00
  // Invalid when a field is out of range (years 100 to 9999).
  COleDateTime(int year, int month, int day, int hour, int minute, int second);
  static COleDateTime FromValue(double value);

  double m_dt = 0;
  DateTimeStatus m_status = valid;

  DateTimeStatus GetStatus() const { return m_status; }
  // The fields of a valid value, rounded to the second; false when not valid.
  bool GetFields(DateTimeFields& fields) const;

  // Same value and same status.
  bool operator==(const COleDateTime& other) const;
  bool operator!=(const COleDateTime& other) const { return !(*this == other); }
  // Order in time (values only; status is the caller's check).
  bool operator<(const COleDateTime& other) const;
  bool operator<=(const COleDateTime& other) const { return !(other < *this); }

#ifdef _WIN32
  explicit COleDateTime(const SYSTEMTIME& time);
  // A date, a time or both in the locale's forms; false (status invalid) when the text is
  // none of them. Flags as the system's date conversion takes them.
  bool ParseDateTime(const std::string& text, DWORD flags = 0, LCID locale = LANG_USER_DEFAULT);
  // The locale's short date and long time; the date alone at midnight, the time alone on
  // 1899-12-30. Empty when not valid.
  std::string Format(DWORD flags = 0, LCID locale = LANG_USER_DEFAULT) const;
#endif
};
