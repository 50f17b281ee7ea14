#include "line_ends.h"

namespace {

// Calls end(form) for each line end and other(c) for every other byte.
template <class End, class Other>
void ForEachByte(const std::string& text, End end, Other other) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      end(LineEndForm::kCrLf);
      ++i;
    } else if (c == '\r') {
      end(LineEndForm::kCr);
    } else if (c == '\n') {
      end(LineEndForm::kLf);
    } else {
      other(c);
    }
  }
}

}  // namespace

LineEndForm PrevailingLineEnd(const std::string& text) {
  size_t count[3] = {0, 0, 0};
  ForEachByte(text, [&](LineEndForm form) { ++count[static_cast<int>(form)]; }, [](char) {});
  if (count[0] >= count[1] && count[0] >= count[2]) return LineEndForm::kCrLf;
  return count[1] >= count[2] ? LineEndForm::kLf : LineEndForm::kCr;
}

std::string WithLineEnds(const std::string& text, LineEndForm form) {
  static const char* const kEnds[] = {"\r\n", "\n", "\r"};
  const char* written = kEnds[static_cast<int>(form)];
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  ForEachByte(text, [&](LineEndForm) { out += written; }, [&](char c) { out += c; });
  return out;
}
