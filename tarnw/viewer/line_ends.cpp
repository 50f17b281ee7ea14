/*
 * Counts and rewrites line ends for byte strings and UTF-16 strings with the same templates. Both
 * the count and the rewrite go through one walk over the text, so they agree on what a line end
 * is.
 */
#include "line_ends.h"

namespace {

// Calls end(form) for each line end and other(c) for every other unit.
template <class Text, class End, class Other>
void ForEachUnit(const Text& text, End end, Other other) {
  using Unit = typename Text::value_type;
  for (size_t i = 0; i < text.size(); ++i) {
    const Unit c = text[i];
    // CR LF is tested before a lone CR and its LF is skipped, so "\r\r\n" is one CR and one CR LF,
    // not three ends.
    if (c == Unit('\r') && i + 1 < text.size() && text[i + 1] == Unit('\n')) {
      end(LineEndForm::kCrLf);
      ++i;
    } else if (c == Unit('\r')) {
      end(LineEndForm::kCr);
    } else if (c == Unit('\n')) {
      end(LineEndForm::kLf);
    } else {
      other(c);
    }
  }
}

template <class Text>
LineEndForm Prevailing(const Text& text) {
  // Indexed by the enum's values: 0 CR LF, 1 LF, 2 CR. Reordering LineEndForm would break this and
  // kEnds.
  size_t count[3] = {0, 0, 0};
  ForEachUnit(text, [&](LineEndForm form) { ++count[static_cast<int>(form)]; }, [](auto) {});
  // The >= settles ties: counts 1, 2, 2 give LF, and 0, 0, 0 give CR LF.
  if (count[0] >= count[1] && count[0] >= count[2]) return LineEndForm::kCrLf;
  return count[1] >= count[2] ? LineEndForm::kLf : LineEndForm::kCr;
}

template <class Text>
Text Written(const Text& text, LineEndForm form) {
  using Unit = typename Text::value_type;
  // Each row ends in a zero because it is appended as a zero-terminated string.
  static const Unit kEnds[3][3] = {{Unit('\r'), Unit('\n'), 0}, {Unit('\n'), 0, 0}, {Unit('\r'), 0, 0}};
  const Unit* written = kEnds[static_cast<int>(form)];
  Text out;
  out.reserve(text.size() + text.size() / 32);
  ForEachUnit(text, [&](LineEndForm) { out += written; }, [&](Unit c) { out += c; });
  return out;
}

}  // namespace

LineEndForm PrevailingLineEnd(const std::string& text) { return Prevailing(text); }
LineEndForm PrevailingLineEnd(const std::u16string& text) { return Prevailing(text); }
std::string WithLineEnds(const std::string& text, LineEndForm form) { return Written(text, form); }
std::u16string WithLineEnds(const std::u16string& text, LineEndForm form) { return Written(text, form); }
