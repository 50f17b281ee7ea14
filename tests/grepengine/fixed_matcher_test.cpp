// The fixed-string matcher on runs of lines: whole words, whole lines, case, high bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_heap.h"
#include "grep_matchers.h"
#include "grep_state.h"
#include "keyword_set.h"

namespace {

// One run of text and the lines expected from it. Expected strings keep their newline; a last line
// without one, such as the final foo of the second case, is listed bare.
struct Case {
  std::string pattern;
  bool words, lines, ignoreCase;
  std::string text;
  std::vector<std::string> selected;
};

// Every line that ExecuteFixed selects from the run, in order.
std::vector<std::string> SelectedLines(const Case& c) {
  EXPECT_TRUE(EngineHeapCreate());
  grepRunState = GrepRunState();
  grepRunState.matchWords = c.words;
  grepRunState.matchLines = c.lines;
  grepRunState.ignoreCase = c.ignoreCase;
  CompileFixed(c.pattern.data(), c.pattern.size());
  std::string buffer = c.text + '\0';  // the spare byte behind the run
  char* p = &buffer[0];
  char* const lim = p + c.text.size();
  std::vector<std::string> lines;
  char* end;
  while (p < lim) {
    char* b = ExecuteFixed(p, lim - p, &end);
    if (!b || b == lim) break;  // the empty text behind the last newline is no line
    lines.emplace_back(b, end);
    // ExecuteFixed leaves end behind the selected line's newline, so the next call starts on a
    // fresh line: after "a foo b" the search goes on at offset 8, at foobar.
    p = end;
  }
  // Matchers are released first, while the state and the heap they were compiled under still
  // exist.
  ReleaseMatchers();
  grepRunState = GrepRunState();
  EngineHeapDestroy();
  return lines;
}

TEST(FixedMatcher, WordsLinesCaseAndHighBytes) {
  // In the first case ab and abc both fail at offset 0, where c and d follow them, yet the line is
  // selected for the ab at offset 5. Folding covers ASCII letters alone, so \xc9 does not match
  // \xe9.
  const Case cases[] = {
      {"ab\nabc", true, false, false, "abcd ab\nabcd\n", {"abcd ab\n"}},
      {"foo", true, false, false, "a foo b\nfoobar\nfoo_x\nxfoo\nfoo", {"a foo b\n", "foo"}},
      {"foo", true, false, false, "\xe9" "foo\xe9\n9foo\n", {"\xe9" "foo\xe9\n"}},
      {"abc\nxyz", false, false, false, "1abc\nnone\nxyz2\n", {"1abc\n", "xyz2\n"}},
      {"abc\nxyz", false, true, false, "1abc\nabc\nxyz2\nxyz", {"abc\n", "xyz"}},
      {"zzz\n\nqqq", false, false, false, "a\nb\n", {"a\n", "b\n"}},
      {"\n", false, true, false, "a\n\nb\n", {"\n"}},
      {"", true, false, false, "a b\n", {}},
      {"ABC", false, false, true, "abc\naBc\nab\n", {"abc\n", "aBc\n"}},
      {"ABC", false, false, false, "abc\nABC\n", {"ABC\n"}},
      {"\xc9t\xe9", false, false, true, "\xe9t\xe9\n\xc9T\xe9\n", {"\xc9T\xe9\n"}},
      {"foo", true, true, false, "x foo\nfoo\n", {"foo\n"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectedLines(c), c.selected) << "pattern '" << c.pattern << "' text '" << c.text << "'";
}

TEST(FixedMatcher, RegistryListsEveryNameAndFallsBackToDefault) {
  const char* names[] = {"default", "grep", "ggrep", "egrep", "posix-egrep", "gegrep", "fgrep", "gfgrep"};
  size_t n = 0;
  for (const GrepMatcher* m = grepMatchers; m->name; ++m, ++n) EXPECT_STREQ(m->name, names[n]);
  EXPECT_EQ(n, 8u);
  EXPECT_EQ(FindGrepMatcher("fgrep").compile, &CompileFixed);
  EXPECT_EQ(FindGrepMatcher("gfgrep").execute, &ExecuteFixed);
  EXPECT_EQ(FindGrepMatcher("posix-egrep").compile, &CompileExtendedRegex);
  EXPECT_EQ(FindGrepMatcher("grep").compile, &CompileRegex);
  // Lookup respects case, so FGREP is an unknown name and yields the default entry.
  EXPECT_STREQ(FindGrepMatcher("FGREP").name, "default");
}

TEST(FixedMatcher, WordCharactersAreAsciiLettersDigitsAndUnderscore) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop. Bytes from 128 up must come out false.
  for (int c = 0; c < 256; ++c) {
    bool expected = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    EXPECT_EQ(IsWordCharacter(static_cast<unsigned char>(c)), expected) << c;
  }
}

}  // namespace
