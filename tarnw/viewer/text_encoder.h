// UTF-16 text written in a file's encoding, its mark first, a piece at a time: a high
// surrogate at the end of a piece waits for its partner. Portable.
#pragma once
#include <cstddef>
#include <string>

#include "code_page.h"
#include "text_encoding.h"

class TextEncoder {
 public:
  // codePage: the tables for the code page form (unused by the others).
  TextEncoder(TextEncoding encoding, const CodePage& codePage);
  // Appends the bytes of the next units to out.
  void Encode(const char16_t* units, size_t count, std::string& out);
  // The end of the text: the mark of an empty text, a surrogate left waiting.
  void Finish(std::string& out);
  // Characters the encoding cannot hold (outside the code page; a surrogate without its
  // partner in UTF-8) were written as a substitute.
  bool Lost() const { return lost_; }

 private:
  void Mark(std::string& out);
  void EncodeWhole(const char16_t* units, size_t count, std::string& out);

  TextEncoding encoding_;
  const CodePage& codePage_;
  bool marked_ = false;  // the mark is written (or none is due)
  char16_t waiting_ = 0;  // a high surrogate from the end of the last piece
  bool lost_ = false;
};

// Appends c as UTF-8.
void AppendUtf8(char32_t c, std::string& out);
