/*
 * Fills one page by moving a position through the text, placing a whole line or a wrapped piece of
 * it each time. The caller passes the returned next as the following page's start; lines hold
 * offsets, not copies of the text.
 */
#include "text_pages.h"

namespace {
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Length of the line break at pos (\r\n, \r or \n), 0 if none.
size_t BreakLength(std::string_view text, size_t pos, size_t end) {
  if (pos >= end || !IsLineBreak(text[pos])) return 0;
  return (text[pos] == '\r' && pos + 1 < end && text[pos + 1] == '\n') ? 2 : 1;
}
}  // namespace

TextPage LayoutTextPage(std::string_view text, size_t start, size_t end, int maxLines,
                        const FitFunction& fit) {
  if (end > text.size()) end = text.size();
  // A start at or past the end gives a page without lines whose next is the end.
  TextPage page{{}, start < end ? start : end};
  size_t pos = page.next;
  while (pos < end && (static_cast<int>(page.lines.size()) < maxLines || page.lines.empty())) {
    size_t lineEnd = pos;
    while (lineEnd < end && !IsLineBreak(text[lineEnd])) ++lineEnd;
    std::string_view line = text.substr(pos, lineEnd - pos);
    size_t take = line.empty() ? 0 : fit(line);
    if (take >= line.size()) {
      page.lines.push_back({pos, line.size()});
      pos = lineEnd + BreakLength(text, lineEnd, end);
    } else {
      // Wrap: at the last blank within what fits, else inside the word; never nothing.
      size_t cut = take;
      while (cut > 0 && line[cut] != ' ' && line[cut] != '\t') --cut;
      // No blank to break at: cut where the width ends, but take at least one character, or a fit
      // of 0 would loop forever.
      if (cut == 0) cut = take > 0 ? take : 1;
      // For "hello world" with 8 fitting, cut goes back to 5, "hello" is shown, and the blank is
      // skipped so that the next line starts at "world".
      size_t shown = cut;
      while (shown > 0 && (line[shown - 1] == ' ' || line[shown - 1] == '\t')) --shown;
      page.lines.push_back({pos, shown});
      pos += cut;
      while (pos < lineEnd && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
      // Only blanks were left, so the line break goes with them; otherwise an extra empty line
      // would follow.
      if (pos == lineEnd) pos += BreakLength(text, lineEnd, end);
    }
  }
  page.next = pos;
  return page;
}
