// The regular-expression matcher on runs of lines: word and line options, case, the
// keyword set deciding literal words, compile errors through GrepRun, and a differential
// test against GNU regex as the oracle.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "dfa.h"
#include "dfa_pattern_gen.h"
#include "engine_error.h"
#include "engine_heap.h"
#include "gnu_regex.h"
#include "grep_matchers.h"
#include "grep_state.h"
#include "keyword_set.h"
#include "test_env.h"
#include "test_view.h"

namespace {

using Lines = std::vector<std::string>;

// The values index the bits array of the differential test and enter its seed, so their order must
// stay in step with that array.
enum Syntax { kBasic, kPosix, kExtended };

// The defaults mean basic syntax with no option set; tests pass Options() for a plain search.
struct Options {
  Syntax syntax = kBasic;
  bool words = false, lines = false, ignoreCase = false;
};

const char* MatcherName(Syntax s) { return s == kBasic ? "grep" : s == kPosix ? "posix-egrep" : "egrep"; }

// Every line that ExecuteRegex selects from the run, in order.
Lines SelectedLines(const Options& o, const std::string& pattern, const std::string& text,
                    int* exactMustCount = nullptr) {
  EXPECT_TRUE(EngineHeapCreate());
  grepRunState = GrepRunState();
  // kPosix and kExtended both go through CompileExtendedRegex below, so this name is what tells
  // them apart. It has to be set before compiling.
  grepRunState.matcherName = MatcherName(o.syntax);
  grepRunState.matchWords = o.words;
  grepRunState.matchLines = o.lines;
  grepRunState.ignoreCase = o.ignoreCase;
  Lines lines;
  // An engine error is turned into a test failure here, so the cleanup behind the catch still runs
  // and the next case starts from a fresh state and heap.
  try {
    if (o.syntax == kBasic)
      CompileRegex(pattern.data(), pattern.size());
    else
      CompileExtendedRegex(pattern.data(), pattern.size());
    // Copied out now because the reset of grepRunState below wipes it.
    if (exactMustCount) *exactMustCount = grepRunState.exactMustCount;
    std::string buffer = text + '\0';  // the spare byte behind the run
    char* p = &buffer[0];
    char* const lim = p + text.size();
    char* end;
    while (p < lim) {
      char* b = ExecuteRegex(p, lim - p, &end);
      // A pattern that matches empty text can hit at lim, behind the last newline. That is no
      // line, so it ends the loop instead of adding an empty string.
      if (!b || b == lim) break;
      lines.emplace_back(b, end);
      p = end;
    }
  } catch (const EngineFatalError& e) {
    ADD_FAILURE() << "'" << pattern << "': " << e.message;
  }
  ReleaseMatchers();
  grepRunState = GrepRunState();
  EngineHeapDestroy();
  return lines;
}

struct Case {
  Options options;
  std::string pattern, text;
  Lines selected;
};

TEST(RegexMatcher, WordsLinesCaseAndBackReferences) {
  Options basic, words, lines, both, folded, posix, posixWords;
  words.words = true;
  lines.lines = true;
  both.words = both.lines = true;
  folded.ignoreCase = true;
  posix.syntax = kPosix;
  posixWords.syntax = kPosix;
  posixWords.words = true;
  // With words and lines both set, a match must end at the line's end but may start at any word
  // boundary: "x foo" is selected, "foo x" is not. The pattern (a|ab)(c|bcd) needs the split a +
  // bcd to cover the word abcd, as ab + c stops before the d.
  const Case cases[] = {
      {words, "foo", "a foo b\nfoobar\nfoo_x\nxfoo\nfoo", {"a foo b\n", "foo"}},
      {words, "foo", "\xe9" "foo\xe9\n9foo\n", {"\xe9" "foo\xe9\n"}},
      {both, "foo", "x foo\nfoo x\nfoo\n", {"x foo\n", "foo\n"}},
      {lines, "fo*", "fooo\nfoo x\nf\n", {"fooo\n", "f\n"}},
      {lines, "a\\|ab", "ab\nabc\n", {"ab\n"}},
      {folded, "AbC", "aBc\nabd\nxABCx\n", {"aBc\n", "xABCx\n"}},
      {folded, "[A-C]x", "bX\ndx\n", {"bX\n"}},
      {basic, "\\(ab*\\)c\\1", "abbcabb\nabcab\nabbcab\n", {"abbcabb\n", "abcab\n"}},
      {words, "\\(o\\)\\1", "foo oo\nfoo\n", {"foo oo\n"}},
      {posixWords, "(a|ab)(c|bcd)", "abcd x\nabcdx\n", {"abcd x\n"}},
      {posix, "x{2,}y", "xy\nxxy\nxxxxy\n", {"xxy\n", "xxxxy\n"}},
      {posix, "xa{0}y", "xay\nxy\n", {"xy\n"}},
      {basic, "", "a\n\nb", {"a\n", "\n", "b"}},
      {basic, "^$", "a\n\nb\n", {"\n"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelectedLines(c.options, c.pattern, c.text), c.selected)
        << "pattern '" << c.pattern << "' text '" << c.text << "'";
}

TEST(RegexMatcher, LiteralWordIsDecidedByTheKeywordSetAlone) {
  Options folded;
  folded.ignoreCase = true;
  // Starts at a value no check expects, so a count that was never written fails the first
  // comparison.
  int exact = -1;
  EXPECT_EQ(SelectedLines(Options(), "needle", "hay\nneedles\nno\n", &exact), Lines{"needles\n"});
  EXPECT_EQ(exact, 1);
  EXPECT_EQ(SelectedLines(folded, "NeEdle", "NEEDLE\nnope\n", &exact), Lines{"NEEDLE\n"});
  EXPECT_EQ(exact, 1);
  Options words;
  words.words = true;
  EXPECT_EQ(SelectedLines(words, "needle", "needles\na needle\n", &exact), Lines{"a needle\n"});
  EXPECT_EQ(exact, 0);  // wrapped for words, the DFA decides
  // The star leaves no single literal that stands for the whole pattern, so the count must be 0
  // although the line is selected.
  EXPECT_EQ(SelectedLines(Options(), "ne*dle", "ndle\n", &exact), Lines{"ndle\n"});
  EXPECT_EQ(exact, 0);
}

std::string Repeated(const std::string& piece, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += piece;
  return s;
}

// Nested groups up to the bound compile and match; one more level, or twenty times the
// bound (which overflowed GNU regex's recursion), is refused before anything compiles.
TEST(RegexMatcher, NestingBeyondTheBoundIsRefusedBeforeCompiling) {
  std::string dir = MakeTestDir();
  // This line serves the second loop, whose patterns repeat a parenthesis 1100 times. The number
  // must stay above kMaxGroupNesting, or those patterns would pass even if their parentheses were
  // counted.
  const std::string parens = Repeated("(", 1100) + "x\n";
  const std::string file = WriteTestFile(dir, "a.txt", "a\n" + parens);
  struct {
    const char* algorithm;
    const char* open;
    const char* close;
    int depth;
    bool words;
    bool refused;
  } cases[] = {
      {"GNU E-Grep", "\\(", "\\)", kMaxGroupNesting, false, false},
      {"GNU E-Grep", "\\(", "\\)", kMaxGroupNesting, true, false},
      {"POSIX E-Grep", "(", ")", kMaxGroupNesting, true, false},
      {"GNU E-Grep", "\\(", "\\)", kMaxGroupNesting + 1, false, true},
      {"POSIX E-Grep", "(", ")", kMaxGroupNesting + 1, true, true},
      {"POSIX E-Grep", "(", ")", 20 * kMaxGroupNesting, false, true},
      {"GNU E-Grep", "\\(", "\\)", 20 * kMaxGroupNesting, false, true},
  };
  for (const auto& c : cases) {
    CTestView view;
    view.algorithm = c.algorithm;
    view.pattern = Repeated(c.open, c.depth) + "a" + Repeated(c.close, c.depth);
    view.words = c.words;
    view.directories = {dir};
    const std::string what = std::string(c.algorithm) + " " + std::to_string(c.depth);
    if (c.refused) {
      // A refusal shows up as result 2 with one message, and the running flag stays down because
      // no directory was started.
      EXPECT_EQ(view.Run(), 2) << what;
      EXPECT_EQ(view.failures, Lines{"Regular expression too big"}) << what;
      EXPECT_FALSE(view.runningFlag) << what;
    } else {
      EXPECT_EQ(view.Run(), 0) << what;
      EXPECT_EQ(view.items, Lines{file + "|1|0|a\n"}) << what;
    }
  }
  // Parentheses that open no group do not count: in a bracket, escaped in extended syntax,
  // plain in basic syntax.
  for (const auto& c : {std::pair<const char*, const char*>{"POSIX E-Grep", "[(]"},
                        {"POSIX E-Grep", "\\("}, {"GNU E-Grep", "("}, {"GNU E-Grep", "[[:alpha:](]"}}) {
    CTestView view;
    view.algorithm = c.first;
    view.pattern = Repeated(c.second, 1100) + "x";
    view.directories = {dir};
    EXPECT_EQ(view.Run(), 0) << c.second;
    EXPECT_EQ(view.items, Lines{file + "|2|2|" + parens}) << c.second;
  }
}

TEST(RegexMatcher, UnbalancedGroupsFailBeforeAnyFileIsRead) {
  std::string dir = MakeTestDir();
  WriteTestFile(dir, "a.txt", "(needle\n");
  struct {
    const char* algorithm;
    const char* pattern;
  } bad[] = {{"GNU E-Grep", "\\(needle"}, {"POSIX E-Grep", "(needle"}, {"POSIX E-Grep", "a{1"}};
  for (const auto& b : bad) {
    CTestView view;
    view.algorithm = b.algorithm;
    view.pattern = b.pattern;
    view.directories = {dir};
    EXPECT_EQ(view.Run(), 2);
    // Asserted rather than expected because the next check reads failures[0].
    ASSERT_EQ(view.failures.size(), 1u) << b.pattern;
    EXPECT_FALSE(view.failures[0].empty());
    EXPECT_TRUE(view.items.empty());
    EXPECT_FALSE(view.runningFlag);  // failed before the first directory
  }
  CTestView view;  // the next search works
  view.algorithm = "POSIX E-Grep";
  // In this syntax the escaped parenthesis is a literal, so the pattern matches "(needle". Running
  // it after the three failures shows that they leave nothing behind that spoils a later search.
  view.pattern = "\\(ne+dle";
  view.directories = {dir};
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items.size(), 1u);
  EXPECT_TRUE(view.failures.empty());
}

// GNU regex with the matcher's syntax bits and translate table.
struct Oracle {
  re_pattern_buffer buf = {};
  // Zeroed so that GNU regex allocates the start and end arrays itself on the first match; the
  // destructor frees them.
  re_registers regs = {};
  unsigned char fold[256];
  bool ok;
  Options o;

  Oracle(const Options& options, unsigned long bits, const std::string& pattern) : o(options) {
    for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    // The syntax is a global setting that re_compile_pattern reads, so it must be set before the
    // compile below.
    re_set_syntax(bits);
    // Points into this object, so the oracle has to stay where it was built for as long as buf is
    // used.
    buf.translate = o.ignoreCase ? fold : nullptr;
    // re_compile_pattern returns null on success and a message otherwise. When ok is false, the
    // caller must skip the pattern.
    ok = re_compile_pattern(pattern.data(), pattern.size(), &buf) == nullptr;
  }
  ~Oracle() {
    // regfree also frees the translate table, but fold is a member array and not a heap block, so
    // the pointer is cleared first.
    buf.translate = nullptr;
    regfree(&buf);
    std::free(regs.start);
    std::free(regs.end);
  }
  static bool Word(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // isalnum depends on the locale and needs a non-negative argument, hence the unsigned value
    // and the limit to ASCII.
    return std::isalnum(u) && u < 128 ? true : c == '_';
  }
  // Whether the pattern matches exactly line[s, e).
  bool MatchesExactly(const std::string& line, regoff_t s, regoff_t e) {
    // The text handed to re_match stops at e, so without this flag $ would match there even in
    // mid-line. The line's beginning is still passed, so ^ is judged against the real start and
    // not against s.
    buf.not_eol = e < static_cast<regoff_t>(line.size());
    // re_match returns the length matched from s, or a negative number. For "x foo" with s 2 and e
    // 5 it must return 3.
    return re_match(&buf, line.data(), e, s, &regs) == e - s;
  }
  bool Selects(const std::string& line) {
    const regoff_t n = static_cast<regoff_t>(line.size());
    if (o.lines && !o.words) return MatchesExactly(line, 0, n);
    if (o.words) {
      // Tries each start and end pair, since a search would report one match and miss another that
      // has word boundaries on both sides. A line of 30 bytes has 496 pairs.
      for (regoff_t s = 0; s <= n; ++s)
        for (regoff_t e = s; e <= n; ++e)
          if ((s == 0 || !Word(line[s - 1])) && (e == n || !Word(line[e])) &&
              (!o.lines || e == n) && MatchesExactly(line, s, e))
            return true;
      return false;
    }
    buf.not_eol = 0;
    // The result is a position, so 0 is a hit. The range n lets the search also start at the
    // line's end, where an empty match is possible.
    return re_search(&buf, line.data(), n, 0, n, &regs) >= 0;
  }
};

struct DiffCase {
  Syntax syntax;
  bool words, lines, ignoreCase, backRefs;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as, for
// example, "grep -w -i backrefs" instead of raw bytes.
void PrintTo(const DiffCase& c, std::ostream* os) {
  *os << MatcherName(c.syntax) << (c.words ? " -w" : "") << (c.lines ? " -x" : "")
      << (c.ignoreCase ? " -i" : "") << (c.backRefs ? " backrefs" : "");
}

class RegexDifferential : public ::testing::TestWithParam<DiffCase> {};

// The lines ExecuteRegex selects must be exactly those where GNU regex finds a match that
// the options accept. Constructs where this system deliberately answers differently are
// kept out of the patterns (dfa_pattern_gen.h lists them).
TEST_P(RegexDifferential, SelectsTheLinesGnuRegexMatches) {
  const DiffCase c = GetParam();
  const unsigned long bits[] = {dfa_gen::kBasic, dfa_gen::kPosixExtended, dfa_gen::kExtended};
  Options o;
  o.syntax = c.syntax;
  o.words = c.words;
  o.lines = c.lines;
  o.ignoreCase = c.ignoreCase;
  // The flags take the low four bits and the syntax the bits above, so no two cases share a seed.
  // Posix with words and back-references gives 1000 + 16 + 8 + 1 = 1025.
  dfa_gen::PatternGenerator gen(bits[c.syntax], 1000u + c.syntax * 16 + c.words * 8 + c.lines * 4 +
                                                    c.ignoreCase * 2 + c.backRefs);
  Lines lines;
  for (int i = 0; i < 40; ++i) lines.push_back(gen.Line());
  lines.push_back("");
  lines.push_back("  for (int i = 0; i < n; ++i) s += \"a*b\";  // [ABC] x_1 {2}");
  lines.push_back("#include <a-b.h> /* c.A */");
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  int compared = 0, selected = 0;
  // Fewer patterns with words, because the oracle then tries all substrings of a line.
  const int patterns = c.words ? 150 : 400;
  for (int n = 0; n < patterns; ++n) {
    std::string pattern = gen.Next(c.backRefs);
    Lines want;
    {
      Oracle oracle(o, bits[c.syntax], pattern);
      // Patterns that GNU regex rejects have no reference answer and are not counted as compared.
      if (!oracle.ok) continue;
      for (const std::string& l : lines)
        if (oracle.Selects(l)) want.push_back(l + "\n");
    }
    ++compared;
    selected += static_cast<int>(want.size());
    EXPECT_EQ(SelectedLines(o, pattern, text), want) << "pattern '" << pattern << "'";
  }
  // These two checks keep the test from passing on nothing. Of 400 patterns at least 301 must
  // compile, of 150 at least 113, and the lines selected must exceed a tenth of the patterns
  // compared.
  EXPECT_GT(compared, patterns * 3 / 4);
  EXPECT_GT(selected, compared / 10);
}

// A sample of 14 out of 48 possible combinations. Words and lines appear together just once, with
// the posix syntax.
INSTANTIATE_TEST_SUITE_P(
    Options, RegexDifferential,
    ::testing::Values(DiffCase{kBasic, false, false, false, false}, DiffCase{kBasic, false, false, true, false},
                      DiffCase{kBasic, false, false, false, true}, DiffCase{kBasic, true, false, false, false},
                      DiffCase{kBasic, false, true, false, true}, DiffCase{kBasic, true, false, true, true},
                      DiffCase{kPosix, false, false, false, false}, DiffCase{kPosix, false, false, true, true},
                      DiffCase{kPosix, true, false, false, true}, DiffCase{kPosix, false, true, true, false},
                      DiffCase{kPosix, true, true, false, false}, DiffCase{kExtended, false, false, false, true},
                      DiffCase{kExtended, true, false, true, false},
                      DiffCase{kExtended, false, true, false, false}));

}  // namespace
