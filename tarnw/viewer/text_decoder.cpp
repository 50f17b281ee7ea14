#include "text_decoder.h"

TextDecoder::TextDecoder(TextEncoding encoding)
    : encoding_(encoding), markLeft_(encoding.mark ? ByteOrderMark(encoding.form).size() : 0) {}

void AppendUtf16(char32_t c, std::u16string& out) {
  if (c == kIllFormed) {
    out += kReplacementCharacter;
  } else if (c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<char16_t>(c);
  }
}

void TextDecoder::Emit(char32_t c, std::u16string& out) {
  replaced_ |= c == kIllFormed;
  AppendUtf16(c, out);
}

void TextDecoder::Decode(const unsigned char* data, size_t size, std::u16string& out) {
  while (markLeft_ > 0 && size > 0) {
    ++data;
    --size;
    --markLeft_;
  }
  if (encoding_.form == TextForm::kUtf8) {
    utf8_.Feed(data, size, [&](char32_t c) { Emit(c, out); });
    return;
  }
  const bool lowFirst = encoding_.form == TextForm::kUtf16Le;
  out.reserve(out.size() + size / 2 + 1);
  for (size_t i = 0; i < size; ++i) {
    if (oddByte_ < 0) {
      oddByte_ = data[i];
      continue;
    }
    const unsigned first = static_cast<unsigned>(oddByte_), second = data[i];
    out += static_cast<char16_t>(lowFirst ? first | (second << 8) : (first << 8) | second);
    oddByte_ = -1;
  }
}

void TextDecoder::Finish(bool cutShort, std::u16string& out) {
  if (cutShort) {
    utf8_.Drop();
    oddByte_ = -1;
    return;
  }
  utf8_.Finish([&](char32_t c) { Emit(c, out); });
  if (oddByte_ >= 0) Emit(kIllFormed, out);  // a last byte that makes no unit
  oddByte_ = -1;
}
