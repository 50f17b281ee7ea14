// The encodings of the plain text files the viewer reads and writes, and how a file's own
// is told from its bytes. Portable.
#pragma once
#include <cstddef>
#include <string>

#include "utf8_scanner.h"

// How a file holds its characters: bytes of the system's code page, UTF-8, or UTF-16 with
// its bytes low first or high first.
enum class TextForm { kCodePage, kUtf8, kUtf16Le, kUtf16Be };

struct TextEncoding {
  TextForm form = TextForm::kCodePage;
  bool mark = false;  // the file starts with the form's byte-order mark (never the code page)

  bool operator==(const TextEncoding& o) const { return form == o.form && mark == o.mark; }
  bool operator!=(const TextEncoding& o) const { return !(*this == o); }
  bool IsUnicode() const { return form != TextForm::kCodePage; }
};

inline bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
inline bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The byte-order mark of a form: EF BB BF, FF FE or FE FF; empty for the code page.
std::string ByteOrderMark(TextForm form);

// Tells a file's encoding from its bytes, fed in pieces from the start: a UTF-16 mark
// (low first FF FE, high first FE FF) or a UTF-8 mark (EF BB BF) decides; without one,
// bytes that are all valid UTF-8 with at least one character beyond ASCII are UTF-8;
// anything else is the code page.
class EncodingDetector {
 public:
  void Feed(const unsigned char* data, size_t size);
  // cutShort: the file goes on past what was fed, so a sequence cut at its end is no fault.
  TextEncoding Result(bool cutShort) const;

 private:
  unsigned char head_[3] = {};
  size_t headLength_ = 0;
  Utf8Scanner scanner_;
  bool invalid_ = false;
  bool beyondAscii_ = false;
};

TextEncoding DetectTextEncoding(const unsigned char* data, size_t size, bool cutShort = false);

// The encoding a file has when the user says which form it is in: marked when it starts
// with that form's mark.
TextEncoding EncodingAsForm(TextForm form, const unsigned char* head, size_t length);
