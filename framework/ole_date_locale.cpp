// Locale forms through OLE Automation's date conversions, as every system since Windows 95
// and NT 3.51 has them: the same texts the system's own programs read and write.
#include <windows.h>
#include <oleauto.h>

#include <vector>

#include "ole_date.h"

COleDateTime::COleDateTime(const SYSTEMTIME& time)
    : COleDateTime(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond) {}

bool COleDateTime::ParseDateTime(const std::string& text, DWORD flags, LCID locale) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  std::vector<OLECHAR> wide(length > 0 ? static_cast<size_t>(length) : 1, 0);
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
  DATE value = 0;
  if (FAILED(VarDateFromStr(wide.data(), locale, flags, &value))) {
    m_dt = 0;
    m_status = invalid;
    return false;
  }
  // Snapped to the whole second it names, so a parsed date equals the one built from its fields
  // (the conversion's last bit differs between systems) and compares with file times exactly.
  DateTimeFields fields{};
  if (!FromValue(value).GetFields(fields)) {
    m_dt = value;
    m_status = invalid;
    return false;
  }
  *this = COleDateTime(fields.year, fields.month, fields.day, fields.hour, fields.minute,
                       fields.second);
  return m_status == valid;
}

std::string COleDateTime::Format(DWORD flags, LCID locale) const {
  if (m_status != valid) return std::string();
  BSTR text = nullptr;
  if (FAILED(VarBstrFromDate(m_dt, locale, flags, &text)) || !text) return std::string();
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string result(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) WideCharToMultiByte(CP_ACP, 0, text, -1, &result[0], length, nullptr, nullptr);
  if (!result.empty()) result.pop_back();  // the terminating null
  SysFreeString(text);
  return result;
}
