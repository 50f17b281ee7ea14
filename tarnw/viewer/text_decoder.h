// A file's bytes in UTF-8 or UTF-16 turned into UTF-16 units, a piece at a time: the mark
// is skipped, a sequence cut between pieces waits for the next. Portable.
#pragma once
#include <cstddef>
#include <string>

#include "text_encoding.h"
#include "utf8_scanner.h"

constexpr char16_t kReplacementCharacter = 0xFFFD;

class TextDecoder {
 public:
  explicit TextDecoder(TextEncoding encoding);  // a Unicode encoding
  // Appends the units of the next bytes to out.
  void Decode(const unsigned char* data, size_t size, std::u16string& out);
  // The end of the bytes. cutShort: the file goes on past them, so a sequence cut at the
  // end is dropped; otherwise it is a fault of the file.
  void Finish(bool cutShort, std::u16string& out);
  // Some bytes were no characters of the encoding and show as U+FFFD: the text is not
  // the file's.
  bool Replaced() const { return replaced_; }

 private:
  void Emit(char32_t c, std::u16string& out);

  TextEncoding encoding_;
  size_t markLeft_;  // bytes of the mark still to skip
  Utf8Scanner utf8_;
  int oddByte_ = -1;  // the first byte of a UTF-16 unit still waiting for its second
  bool replaced_ = false;
};

// Appends c (a character, or kIllFormed shown as U+FFFD) to out as UTF-16.
void AppendUtf16(char32_t c, std::u16string& out);
