#include "text_pages.h"

namespace {
bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
// Whether a cut at pos would part the halves of a surrogate pair.
bool PartsPair(std::u16string_view line, size_t pos) {
  return pos > 0 && pos < line.size() && line[pos - 1] >= 0xD800 && line[pos - 1] <= 0xDBFF &&
         line[pos] >= 0xDC00 && line[pos] <= 0xDFFF;
}

// Length of the line break at pos (\r\n, \r or \n), 0 if none.
size_t BreakLength(std::u16string_view text, size_t pos, size_t end) {
  if (pos >= end || !IsLineBreak(text[pos])) return 0;
  return (text[pos] == u'\r' && pos + 1 < end && text[pos + 1] == u'\n') ? 2 : 1;
}
}  // namespace

TextPage LayoutTextPage(std::u16string_view text, size_t start, size_t end, int maxLines,
                        const FitFunction& fit) {
  if (end > text.size()) end = text.size();
  TextPage page{{}, start < end ? start : end};
  size_t pos = page.next;
  while (pos < end && (static_cast<int>(page.lines.size()) < maxLines || page.lines.empty())) {
    size_t lineEnd = pos;
    while (lineEnd < end && !IsLineBreak(text[lineEnd])) ++lineEnd;
    std::u16string_view line = text.substr(pos, lineEnd - pos);
    size_t take = line.empty() ? 0 : fit(line);
    if (take >= line.size()) {
      page.lines.push_back({pos, line.size()});
      pos = lineEnd + BreakLength(text, lineEnd, end);
    } else {
      // Wrap: at the last blank within what fits, else inside the word; never nothing.
      size_t cut = take;
      while (cut > 0 && !IsBlank(line[cut])) --cut;
      if (cut == 0) cut = take > 0 ? take : 1;
      if (PartsPair(line, cut)) cut += cut > 1 ? -1 : 1;
      size_t shown = cut;
      while (shown > 0 && IsBlank(line[shown - 1])) --shown;
      page.lines.push_back({pos, shown});
      pos += cut;
      while (pos < lineEnd && IsBlank(text[pos])) ++pos;
      if (pos == lineEnd) pos += BreakLength(text, lineEnd, end);
    }
  }
  page.next = pos;
  return page;
}
