#include "text_encoder.h"

#include "text_decoder.h"

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

TextEncoder::TextEncoder(TextEncoding encoding, const CodePage& codePage)
    : encoding_(encoding), codePage_(codePage), marked_(!encoding.mark) {}

void TextEncoder::Mark(std::string& out) {
  if (marked_) return;
  out += ByteOrderMark(encoding_.form);
  marked_ = true;
}

void TextEncoder::Encode(const char16_t* units, size_t count, std::string& out) {
  Mark(out);
  if (count == 0) return;
  if (waiting_) {
    const char16_t pair[2] = {waiting_, units[0]};
    waiting_ = 0;
    const bool partner = IsLowSurrogate(units[0]);
    EncodeWhole(pair, partner ? 2 : 1, out);
    if (partner) {
      ++units;
      --count;
    }
  }
  if (count > 0 && IsHighSurrogate(units[count - 1])) waiting_ = units[--count];
  EncodeWhole(units, count, out);
}

void TextEncoder::Finish(std::string& out) {
  Mark(out);
  if (waiting_) EncodeWhole(&waiting_, 1, out);
  waiting_ = 0;
}

void TextEncoder::EncodeWhole(const char16_t* units, size_t count, std::string& out) {
  switch (encoding_.form) {
    case TextForm::kCodePage:
      out += codePage_.FromUnits(units, count, &lost_);
      return;
    case TextForm::kUtf16Le:
    case TextForm::kUtf16Be: {
      const bool lowFirst = encoding_.form == TextForm::kUtf16Le;
      out.reserve(out.size() + 2 * count);
      for (size_t i = 0; i < count; ++i) {
        const char low = static_cast<char>(units[i] & 0xFF), high = static_cast<char>(units[i] >> 8);
        out += lowFirst ? low : high;
        out += lowFirst ? high : low;
      }
      return;
    }
    case TextForm::kUtf8:
      for (size_t i = 0; i < count; ++i) {
        const char16_t u = units[i];
        if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(units[i + 1])) {
          AppendUtf8(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (units[++i] - 0xDC00), out);
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
          lost_ = true;  // UTF-8 holds no half of a pair
          AppendUtf8(kReplacementCharacter, out);
        } else {
          AppendUtf8(u, out);
        }
      }
      return;
  }
}
