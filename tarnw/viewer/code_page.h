// The system's code page seen from UTF-16 text: what a control without Unicode holds and
// what a file in the code page is written in. Portable interface; the system's tables
// are behind SystemCodePage (Win32), tests bring a table of their own.
#pragma once
#include <cstddef>
#include <string>

class CodePage {
 public:
  virtual ~CodePage() = default;
  // The bytes of whole characters; one the code page lacks becomes its default character
  // and sets *lost.
  virtual std::string FromUnits(const char16_t* units, size_t count, bool* lost) const = 0;
  // The units of bytes holding whole characters.
  virtual std::u16string ToUnits(const char* bytes, size_t count) const = 0;
};

// The system's ANSI code page.
const CodePage& SystemCodePage();
