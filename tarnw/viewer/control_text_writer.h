// The rich edit control's Unicode stream-out (UTF-16 units low byte first, in pieces of any
// length) written to a file in its encoding, the mark first, every line end in one form.
// Portable.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "code_page.h"
#include "line_ends.h"
#include "text_decoder.h"
#include "text_encoder.h"
#include "text_encoding.h"

// Writes size bytes to the file.
using ByteSink = std::function<void(const char* data, size_t size)>;

class ControlTextWriter {
 public:
  ControlTextWriter(TextEncoding encoding, LineEndForm lineEnds, const CodePage& codePage, ByteSink sink);
  // The next piece the control streams out.
  void Write(const char* data, size_t size);
  // The end of the text.
  void Finish();
  // Characters the encoding cannot hold were written as a substitute.
  bool Lost() const { return encoder_.Lost(); }

 private:
  void Pass();  // writes units_ with their line ends in the form, encoded

  TextDecoder controlUnits_;  // the control's bytes as units
  LineEndForm lineEnds_;
  bool heldCr_ = false;  // a CR that ended the last piece: its LF may start the next
  TextEncoder encoder_;
  ByteSink sink_;
  std::u16string units_;
  std::string bytes_;
};
