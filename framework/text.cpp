/*
 * Trims, upper-cases, compares and formats strings, leaving the arguments unchanged and returning
 * new values.
 */
#include "text.h"

#include <cctype>
#include <cstdio>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
}  // namespace

std::string TrimLeft(const std::string& s) {
  size_t b = 0;
  while (b < s.size() && IsSpace(s[b])) ++b;
  return s.substr(b);
}

std::string TrimRight(const std::string& s) {
  size_t e = s.size();
  while (e > 0 && IsSpace(s[e - 1])) --e;
  return s.substr(0, e);
}

std::string Trim(const std::string& s) { return TrimLeft(TrimRight(s)); }

std::string ToUpper(const std::string& s) {
  std::string r = s;
#ifdef _WIN32
  // Works in place by length, so embedded null characters do not end the conversion.
  if (!r.empty()) CharUpperBuffA(&r[0], static_cast<DWORD>(r.size()));
#else
  // toupper is undefined for negative values, which a plain char above 127 can be.
  for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
#endif
  return r;
}

std::string FormatV(const char* fmt, va_list args) {
  va_list copy;
  // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
  // second call.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  // Negative means a formatting error; it gives an empty string, as an empty result does.
  if (n <= 0) return std::string();
  // One more for the terminating null that vsnprintf writes.
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, args);
  return std::string(buf.data(), static_cast<size_t>(n));
}

std::string Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string r = FormatV(fmt, args);
  va_end(args);
  return r;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ToUpper(a) == ToUpper(b);
}
