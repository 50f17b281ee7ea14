#include "text_encoding.h"

#include <cstring>

std::string ByteOrderMark(TextForm form) {
  switch (form) {
    case TextForm::kUtf8: return "\xEF\xBB\xBF";
    case TextForm::kUtf16Le: return "\xFF\xFE";
    case TextForm::kUtf16Be: return "\xFE\xFF";
    case TextForm::kCodePage: break;
  }
  return std::string();
}

TextEncoding EncodingAsForm(TextForm form, const unsigned char* head, size_t length) {
  const std::string mark = ByteOrderMark(form);
  return {form, !mark.empty() && length >= mark.size() && std::memcmp(head, mark.data(), mark.size()) == 0};
}

void EncodingDetector::Feed(const unsigned char* data, size_t size) {
  for (size_t i = 0; headLength_ < sizeof(head_) && i < size; ++i) head_[headLength_++] = data[i];
  // Once a byte is known not to be UTF-8 the rest need not be read.
  if (invalid_) return;
  scanner_.Feed(data, size, [this](char32_t c) {
    invalid_ |= c == kIllFormed;
    beyondAscii_ |= c >= 0x80;
  });
}

TextEncoding EncodingDetector::Result(bool cutShort) const {
  for (TextForm form : {TextForm::kUtf8, TextForm::kUtf16Le, TextForm::kUtf16Be}) {
    TextEncoding marked = EncodingAsForm(form, head_, headLength_);
    if (marked.mark) return marked;
  }
  if (!invalid_ && beyondAscii_ && (cutShort || !scanner_.InSequence())) return {TextForm::kUtf8, false};
  return {};
}

TextEncoding DetectTextEncoding(const unsigned char* data, size_t size, bool cutShort) {
  EncodingDetector detector;
  detector.Feed(data, size);
  return detector.Result(cutShort);
}
