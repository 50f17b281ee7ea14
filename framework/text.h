// String helpers shared by every module; portable.
#pragma once
#include <cstdarg>
#include <string>

std::string Trim(const std::string& s);
std::string TrimLeft(const std::string& s);
std::string TrimRight(const std::string& s);
// Upper case in the system's ANSI code page (plain ASCII rules off Windows).
std::string ToUpper(const std::string& s);
// Same text without regard to case (the system's ANSI upper case).
bool EqualNoCase(const std::string& a, const std::string& b);
std::string Format(const char* fmt, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
std::string FormatV(const char* fmt, va_list args);
