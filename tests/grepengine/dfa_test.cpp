// The DFA matcher on its own: syntax forms, context anchors, case folding, back-reference
// flags, the table cache under pressure, must-strings and compile errors.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "dfa.h"
#include "dfa_internal.h"
#include "engine_error.h"
#include "engine_heap.h"

using namespace dfa_syntax;

namespace {

// Compiles small patterns in three syntaxes and checks what the DFA answers, which strings it says
// a match must contain, and how it fails on bad input. Compile sets the syntax, initialises the
// shared dfa_ and compiles into it; Search then runs that same dfa_ over a copy of the text and
// turns the returned pointer into an offset. The engine heap has to exist around all of this, so
// the fixture creates it before each test and destroys it after. Table-driven suites cover single
// answers, while the plain tests also read the DFA's own counters and must list.
constexpr unsigned long kBasic = 0xB06;
constexpr unsigned long kPosixExtended = 0xBB1C;
// Braces are ordinary characters in this syntax: "xa{2}y" matches the text "xa{2}y" itself,
// whereas kPosixExtended reads the braces as a count.
constexpr unsigned long kExtended = 0xA91C;

class DfaTest : public ::testing::Test {
 protected:
  // The fatal assertion keeps the test body from running when there is no heap to compile into.
  void SetUp() override { ASSERT_TRUE(EngineHeapCreate()); }
  void TearDown() override { EngineHeapDestroy(); }

  // The syntax is set before DfaCompile, which refuses to run without one. DfaInit starts dfa_
  // over each time, so one test can compile several patterns in turn; musts and counters read
  // afterwards belong to the latest pattern.
  void Compile(unsigned long bits, const std::string& pattern, bool fold = false) {
    DfaSyntax(bits, fold);
    DfaInit(&dfa_);
    DfaCompile(pattern.data(), pattern.size(), &dfa_, true);
  }

  // Offset just behind the earliest-ending match in text, or -1.
  long Search(const std::string& text, bool newlineAllowed = false, bool* backRef = nullptr,
              int* lines = nullptr) {
    // DfaExecute takes writable text, so it gets a copy. The end pointer passed below addresses
    // the extra byte, not the last byte of the text.
    buffer_.assign(text.begin(), text.end());
    buffer_.push_back('\0');  // room for the sentinel
    bool flag = false;
    char* end = DfaExecute(&dfa_, buffer_.data(), buffer_.data() + text.size(), newlineAllowed,
                           lines, &flag);
    // The flag is local and starts false on each call, so a caller's variable never carries a
    // result over from an earlier search.
    if (backRef) *backRef = flag;
    // An empty match at the start gives 0, so callers test for >= 0 and not for a nonzero value.
    return end ? end - buffer_.data() : -1;
  }

  bool Matches(unsigned long bits, const std::string& pattern, const std::string& text,
               bool fold = false) {
    Compile(bits, pattern, fold);
    return Search(text) >= 0;
  }

  // Gives the message of the engine's fatal error, or an empty string when the pattern compiles.
  // Other exception types pass through and fail the test.
  std::string CompileError(unsigned long bits, const std::string& pattern) {
    try {
      Compile(bits, pattern);
    } catch (const EngineFatalError& e) {
      return e.message;
    }
    return "";
  }

  // Kept between calls to Search, so states and tables built for one text are still there for the
  // next; the cache tests depend on this.
  Dfa dfa_;
  std::vector<char> buffer_;
};

struct Case {
  unsigned long bits;
  const char* pattern;
  const char* text;
  bool match;
};

// Shows a newline as <NL> so that a case with one in its pattern still prints on a single line.
std::string Printable(const char* s) {
  std::string out;
  for (; *s; ++s) out += *s == '\n' ? std::string("<NL>") : std::string(1, *s);
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case.
void PrintTo(const Case& c, std::ostream* os) {
  *os << std::hex << c.bits << " '" << Printable(c.pattern) << "' on '" << Printable(c.text) << "'";
}

// DfaTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DfaCases : public DfaTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DfaCases, DecidesLine) {
  const Case& c = GetParam();
  EXPECT_EQ(Matches(c.bits, c.pattern, c.text), c.match);
}

// Anchoring with ^ and $ is what makes the upper bounds testable: without them a search could
// succeed on part of a longer run. A leading '*' in the basic syntax is literal, so "*a" needs a
// real star in the text. "a**" can match the empty string and so matches "b".
INSTANTIATE_TEST_SUITE_P(
    Repeats, DfaCases,
    ::testing::Values(Case{kPosixExtended, "^a{2,}$", "a", false},
                      Case{kPosixExtended, "^a{2,}$", "aaaaa", true},
                      Case{kPosixExtended, "^xa{,2}y$", "xy", true},
                      Case{kPosixExtended, "^xa{,2}y$", "xaay", true},
                      Case{kPosixExtended, "^xa{,2}y$", "xaaay", false},
                      Case{kPosixExtended, "^xa{2,3}y$", "xay", false},
                      Case{kPosixExtended, "^xa{2,3}y$", "xaaay", true},
                      Case{kPosixExtended, "^xa{2,3}y$", "xaaaay", false},
                      Case{kPosixExtended, "^x(ab){2}y$", "xababy", true},
                      Case{kPosixExtended, "^x(ab){2}y$", "xaby", false},
                      // An explicit zero count matches only the empty string.
                      Case{kPosixExtended, "xa{0}y", "xay", false},
                      Case{kPosixExtended, "xa{0}y", "xy", true},
                      Case{kPosixExtended, "xa{0,0}y", "xaay", false},
                      Case{kPosixExtended, "^xa{0,}y$", "xaaay", true},
                      Case{kPosixExtended, "^xa{0,}y$", "xy", true},
                      Case{kBasic, "^xa\\{2\\}y$", "xaay", true},
                      Case{kBasic, "^xa\\{2\\}y$", "xay", false},
                      Case{kBasic, "xa{2}y", "xa{2}y", true},
                      Case{kExtended, "xa{2}y", "xa{2}y", true},
                      Case{kExtended, "^xa+y$", "xaay", true},
                      Case{kExtended, "^xa?y$", "xaay", false},
                      Case{kBasic, "^xa\\+y$", "xaay", true},
                      Case{kBasic, "^xa+y$", "xa+y", true},
                      Case{kBasic, "^xa\\?y$", "xy", true},
                      Case{kBasic, "*a", "x*a", true},
                      Case{kBasic, "*a", "xa", false},
                      Case{kBasic, "\\(*a\\)", "*a", true},
                      Case{kExtended, "a**", "b", true}));

// A ']' placed first, even after '^', is a member of the list: "[^]a]" finds nothing in "]a" but
// takes the 'b' of "]b". A reversed range such as "[c-a]" compiles and matches nothing. A
// backslash in a list is ordinary, so "[\n]" written with backslash and 'n' accepts a backslash.
INSTANTIATE_TEST_SUITE_P(
    Brackets, DfaCases,
    ::testing::Values(Case{kBasic, "[x-]", "-", true}, Case{kBasic, "[x-]", "x", true},
                      Case{kBasic, "[x-]", "w", false}, Case{kBasic, "[]a]", "]", true},
                      Case{kBasic, "[]a]", "a", true}, Case{kBasic, "[]a]", "b", false},
                      Case{kBasic, "[^]a]", "]a", false}, Case{kBasic, "[^]a]", "]b", true},
                      Case{kBasic, "^[a-c]*$", "abcba", true},
                      Case{kBasic, "^[a-c]*$", "abd", false},
                      Case{kBasic, "[c-a]", "b", false},
                      Case{kBasic, "[[:digit:]x]", "x", true},
                      Case{kBasic, "[[:digit:]x]", "7", true},
                      Case{kBasic, "[[:digit:]x]", "y", false},
                      Case{kBasic, "^[[:upper:][:space:]]*$", "AB C", true},
                      Case{kBasic, "^[[:upper:][:space:]]*$", "AbC", false},
                      Case{kBasic, "[[:punct:]]", "a;", true},
                      Case{kBasic, "[\\n]", "\\", true},
                      Case{kBasic, "a.c", "abc", true},
                      Case{kBasic, "a\\.c", "abc", false},
                      Case{kPosixExtended, "[[:xdigit:]]{3}", "0fA", true},
                      Case{kPosixExtended, "[[:xdigit:]]{3}", "0fg", false}));

// In the middle of a basic pattern '^' and '$' are literal, while in the extended syntax they stay
// anchors, so "a^b" can't match even its own text. After "\(" or "\|" the basic '^' is an anchor
// again. "o\B " fails on "o " because a word ends between the two bytes.
INSTANTIATE_TEST_SUITE_P(
    Anchors, DfaCases,
    ::testing::Values(Case{kBasic, "^ab", "ab", true}, Case{kBasic, "^ab", "cab", false},
                      Case{kBasic, "ab$", "cab", true}, Case{kBasic, "ab$", "abc", false},
                      Case{kBasic, "a^b", "a^b", true}, Case{kBasic, "a$b", "a$b", true},
                      Case{kBasic, "\\(^a\\)", "a", true}, Case{kBasic, "\\(^a\\)", "ba", false},
                      Case{kBasic, "x\\|^a", "ba", false}, Case{kBasic, "b\\|^a", "ab", true},
                      Case{kBasic, "\\(a$\\)", "ba", true}, Case{kBasic, "\\(a$\\)", "ab", false},
                      Case{kExtended, "a^b", "a^b", false}, Case{kExtended, "a$b", "a$b", false},
                      Case{kExtended, "(^|x)a", "a", true}, Case{kExtended, "(^|x)a", "ba", false},
                      Case{kBasic, "^$", "", true}, Case{kBasic, "^$", "x", false},
                      Case{kBasic, "\\<foo\\>", "foo bar", true},
                      // Letters and digits are the word constituents here, not '_'.
                      Case{kBasic, "\\<foo\\>", "foo_bar", true},
                      Case{kBasic, "\\<foo\\>", "foobar", false},
                      Case{kBasic, "\\<foo\\>", "afoo", false},
                      Case{kBasic, "\\bfoo", "a foo", true}, Case{kBasic, "\\bfoo", "afoo", false},
                      Case{kBasic, "o\\Bo", "foo", true}, Case{kBasic, "o\\B ", "o ", false},
                      Case{kBasic, "\\w\\W", "a_", true}, Case{kBasic, "\\w\\W", "a1", false},
                      Case{kBasic, "^\\w*$", "a_b", false},
                      // Escapes without a meaning here are ordinary characters.
                      Case{kBasic, "a\\sb", "asb", true}, Case{kBasic, "a\\sb", "a b", false}));

// A newline in a pattern separates alternatives just as a bar does. "^(a|b\n)c$" therefore has the
// branches 'a', 'b' and the empty string, which is why "c" alone matches. An empty branch, as in
// "a||b", makes every line match.
INSTANTIATE_TEST_SUITE_P(
    Alternation, DfaCases,
    ::testing::Values(Case{kBasic, "cat\\|dog", "hotdog", true},
                      Case{kBasic, "cat\\|dog", "ca|do", false},
                      Case{kBasic, "cat|dog", "cat|dog", true},
                      Case{kExtended, "cat|dog", "a cat", true},
                      Case{kExtended, "^(ab|cd)+$", "abcdab", true},
                      Case{kExtended, "^(ab|cd)+$", "abcda", false},
                      Case{kExtended, "a||b", "zzz", true},
                      Case{kExtended, "x()y", "xy", true},
                      Case{kBasic, "a\nb", "b", true},
                      Case{kExtended, "^(a|b\n)c$", "c", true},
                      Case{kExtended, "^(a|b\n)c$", "ac", true},
                      Case{kExtended, "^(a|b\n)c$", "xc", false}));

TEST_F(DfaTest, HatListExcludesNewlineInEverySyntax) {
  for (unsigned long bits : {kBasic, kPosixExtended, kExtended}) {
    // Newlines are allowed in the searches below, so only the list itself can turn the newline
    // down. In "a\na" the first 'a' is followed by a newline and the second by nothing, hence -1.
    Compile(bits, "a[^a]");
    EXPECT_EQ(Search("a\na", true), -1) << std::hex << bits;
    EXPECT_EQ(Search("ab", true), 2) << std::hex << bits;
  }
}

TEST_F(DfaTest, ReportsEarliestEndingMatch) {
  Compile(kBasic, "b\\+");
  // The search stops at the first byte that completes a match: after the first 'b' of "abbb", at
  // offset 2, and not after the longest run.
  EXPECT_EQ(Search("abbb"), 2);
  Compile(kBasic, "x*");
  EXPECT_EQ(Search("abc"), 0);
  Compile(kBasic, "c$");
  // The offset lies behind the 'c' and before the newline; the newline that satisfies '$' is not
  // part of the match.
  EXPECT_EQ(Search("ac\nbc"), 2);
}

TEST_F(DfaTest, MatchesNeverSpanLinesUnlessAllowed) {
  Compile(kPosixExtended, "a.*b");
  EXPECT_EQ(Search("a\nb"), -1);
  Compile(kPosixExtended, "a\nb");  // newline is an alternation, so 'a' alone matches
  EXPECT_EQ(Search("xa"), 2);
  Compile(kBasic, "^b");
  int lines = 0;
  // Lines one and two hold their 'b' in second place, so '^' rejects them. The third line starts
  // at offset 6 and its 'b' ends at 7, with two newlines passed on the way.
  EXPECT_EQ(Search("ab\nab\nba", false, nullptr, &lines), 7);
  EXPECT_EQ(lines, 2);
}

TEST_F(DfaTest, CaseFoldingMatchesEitherCaseAndGivesLowerCaseMust) {
  Compile(kBasic, "AbC", true);
  EXPECT_GE(Search("xaBcx"), 0);
  EXPECT_EQ(Search("abd"), -1);
  ASSERT_NE(dfa_.musts, nullptr);
  // The must string is lower case whatever the case of the pattern. "xaBcx" matches above without
  // holding "abc" byte for byte, so the string is usable only in a search that ignores case.
  EXPECT_STREQ(dfa_.musts->text, "abc");
  EXPECT_TRUE(dfa_.musts->exact);
  Compile(kBasic, "[A-C]x", true);
  EXPECT_GE(Search("bX"), 0);
  Compile(kBasic, "[[:upper:]]", true);
  EXPECT_GE(Search("q"), 0);
  Compile(kBasic, "[^a]", true);
  // Folding applies before the list is inverted: excluding 'a' excludes 'A' as well.
  EXPECT_EQ(Search("A"), -1);
  Compile(kBasic, "\\W", true);  // escapes keep their case
  EXPECT_EQ(Search("w"), -1);
  EXPECT_GE(Search("-"), 0);
}

// The flag tells a caller that the DFA's yes is not final, because the match depends on a
// back-reference. It follows the match and not the pattern: "(b)\1|c" matched through 'c' comes
// back unflagged.
TEST_F(DfaTest, BackReferenceMatchesCarryTheFlag) {
  bool flag = false;
  Compile(kBasic, "\\(a\\)\\1");
  EXPECT_GE(Search("xaa", false, &flag), 0);
  EXPECT_TRUE(flag);
  Compile(kBasic, "\\(a\\)b");
  EXPECT_GE(Search("xab", false, &flag), 0);
  EXPECT_FALSE(flag);
  Compile(kPosixExtended, "(b)\\1|c");
  EXPECT_EQ(Search("a", false, &flag), -1);
  EXPECT_GE(Search("c", false, &flag), 0);
  EXPECT_FALSE(flag);
}

TEST_F(DfaTest, KeepsWorkingAfterTheTableCacheIsFlushed) {
  // Each set of 'a' places among the last 14 bytes is a state of its own: far more
  // states, and so tables, than the cache keeps.
  const size_t kTail = 14;
  Compile(kPosixExtended, "a[ab]{14}c");
  std::mt19937 rng(7);
  // An independent answer to compare with: a 'c' at e, an 'a' 15 bytes before it, and no other 'c'
  // in the 14 bytes between. The lines hold only 'a', 'b' and 'c', so the absence of 'c' there
  // means [ab]. Ends are tried from left to right, so the first hit is the earliest; starting at
  // 15 keeps the index from going below zero.
  auto earliestEnd = [&](const std::string& line) -> long {
    for (size_t e = kTail + 1; e < line.size(); ++e) {
      if (line[e] != 'c' || line[e - kTail - 1] != 'a') continue;
      if (line.find('c', e - kTail) == e) return static_cast<long>(e + 1);
    }
    return -1;
  };
  int found = 0;
  for (int i = 0; i < 6000; ++i) {
    std::string line;
    // Six in ten bytes are 'a' and one in ten is 'c', which varies the places of 'a' widely while
    // still leaving runs of 14 without a 'c'.
    for (int k = 0; k < 60; ++k) line += "aaaaaabbbc"[rng() % 10];
    long want = earliestEnd(line);
    ASSERT_EQ(Search(line), want) << line;
    found += want >= 0;
  }
  // Guards against a run in which nearly all answers are -1 and the comparison proves little.
  EXPECT_GT(found, 100);
  // Shows that the cache really overflowed; without a flush the answers above would say nothing
  // about recovery from one.
  EXPECT_GT(dfa_.tableFlushes, 0);
  EXPECT_LE(dfa_.tablesInUse, 1024);
}

// A run of one repeated byte makes states of every length up to the pattern's own: beyond
// the bound on their positions the states are made afresh, in the middle of a search too,
// and the answers stay those of the whole automaton.
TEST_F(DfaTest, StatesMadeAfreshBeyondTheirBoundKeepTheAnswers) {
  const std::string run(1200, 'a');
  Compile(kBasic, run);
  // One 'a' short of the pattern, with a 'b' on each side so that its run can't join the next one.
  const std::string shorter = "b" + run.substr(1) + "b";
  // The 1199 bytes of the first run fall short, so the match ends with the full run: 1201 + 1200 =
  // 2401, before the 'c'.
  EXPECT_EQ(Search(shorter + run + "c"), static_cast<long>(shorter.size() + run.size()));
  EXPECT_GT(dfa_.tableFlushes, 0);
  // The size may pass the bound by less than four times the pattern's length, here 4800 positions,
  // but may not keep growing with the text.
  EXPECT_LT(dfa_.statePositions.size, kDfaMaxStatePositions + 4 * static_cast<int>(run.size()));
  EXPECT_EQ(Search(shorter + shorter), -1);
  EXPECT_EQ(Search(shorter + "\n" + run), static_cast<long>(shorter.size() + 1 + run.size()));
}

// A string that a match has to contain. When exact is set, finding the string is already a match;
// "^foo" yields "foo" without it, since the anchor still has to be checked.
struct MustCase {
  unsigned long bits;
  const char* pattern;
  const char* must;  // null: none
  bool exact;
};

void PrintTo(const MustCase& c, std::ostream* os) {
  *os << std::hex << c.bits << " '" << c.pattern << "'";
}

class DfaMustStrings : public DfaTest, public ::testing::WithParamInterface<MustCase> {};

TEST_P(DfaMustStrings, Extracted) {
  const MustCase& c = GetParam();
  Compile(c.bits, c.pattern);
  if (!c.must) {
    EXPECT_EQ(dfa_.musts, nullptr);
    return;
  }
  ASSERT_NE(dfa_.musts, nullptr);
  EXPECT_STREQ(dfa_.musts->text, c.must);
  EXPECT_EQ(dfa_.musts->exact, c.exact);
  // These patterns give one string at most; lists of several are tested separately below.
  EXPECT_EQ(dfa_.musts->next, nullptr);
}

// The longest string common to all matches is expected: "yz" over "x" in "x[0-9]*yz", and "abc"
// from "xabcy|zabcw". With equal lengths the first is kept, so "ab*c" gives "a". "(ab)+c" gives
// "abc" because the last repeat always touches the 'c', but not exactly, as "ababc" matches too.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DfaMustStrings,
    ::testing::Values(MustCase{kBasic, "abc", "abc", true}, MustCase{kBasic, "ab*c", "a", false},
                      MustCase{kBasic, "abc\\|abd", "ab", false},
                      MustCase{kExtended, "abc|abd", "ab", false},
                      MustCase{kExtended, "foo|foo", "foo", true},
                      MustCase{kBasic, "^foo", "foo", false},
                      MustCase{kBasic, "x[0-9]*yz", "yz", false},
                      MustCase{kExtended, "(ab)+c", "abc", false},
                      MustCase{kExtended, "xabcy|zabcw", "abc", false},
                      MustCase{kBasic, "a*", nullptr, false}, MustCase{kBasic, "[ab]", nullptr, false},
                      MustCase{kBasic, "\\(a\\)\\1", "a", false}));

// With no common string the list holds alternatives: a match contains at least one of them, not
// all.
TEST_F(DfaTest, AlternationWithoutCommonStringGivesItsWords) {
  // Joins the list in order, marking exact strings with '!'.
  auto musts = [&](unsigned long bits, const char* pattern) {
    Compile(bits, pattern);
    std::string out;
    for (const MustString* m = dfa_.musts; m; m = m->next) out += std::string(m->text) + (m->exact ? "! " : " ");
    return out;
  };
  EXPECT_EQ(musts(kExtended, "malloc|printf|thread"), "malloc! printf! thread! ");
  // Neighbouring groups are combined, two words by two, into four whole strings, each of them
  // exact.
  EXPECT_EQ(musts(kExtended, "(ab|cd)(ef|gh)"), "abef! abgh! cdef! cdgh! ");
  EXPECT_EQ(musts(kExtended, "[0-9](abc|defg)+"), "abc defg ");  // a match holds one, not only it
  EXPECT_EQ(musts(kExtended, "[0-9](malloc|free)"), "malloc free ");
  // The same two-letter words are kept here because they are exact, unlike in the "ab[0-9]|cd"
  // case below.
  EXPECT_EQ(musts(kExtended, "ab|cd"), "ab! cd! ");
  EXPECT_EQ(musts(kExtended, "ab[0-9]|cd"), "");  // too short to skip text by
  EXPECT_EQ(musts(kExtended, "abc|"), "");         // the empty branch matches everywhere
}

// Each call recompiles into the same dfa_, so an error must also leave the engine able to take the
// next pattern.
TEST_F(DfaTest, CompileErrorsUseTheirMessages) {
  EXPECT_EQ(CompileError(kBasic, "a\\)"), "Unbalanced )");
  EXPECT_EQ(CompileError(kExtended, "a)"), "Unbalanced )");
  EXPECT_EQ(CompileError(kBasic, "\\(a"), "Unbalanced (");
  EXPECT_EQ(CompileError(kExtended, "(a"), "Unbalanced (");
  EXPECT_EQ(CompileError(kBasic, "[a"), "Unbalanced [");
  EXPECT_EQ(CompileError(kBasic, "[[:alpha:]"), "Unbalanced [");
  EXPECT_EQ(CompileError(kBasic, "a\\"), "Unfinished \\ escape");
  EXPECT_EQ(CompileError(kPosixExtended, "a{1"), "unfinished repeat count");
  EXPECT_EQ(CompileError(kBasic, "a\\{1,2"), "unfinished repeat count");
  EXPECT_EQ(CompileError(kPosixExtended, "a{x}"), "malformed repeat count");
  EXPECT_EQ(CompileError(kPosixExtended, "a{3,2}"), "malformed repeat count");
  // A basic count has to close with "\}", so the bare '}' is a malformed count.
  EXPECT_EQ(CompileError(kBasic, "a\\{1}"), "malformed repeat count");
  EXPECT_EQ(CompileError(kPosixExtended, "a{99999}"), "malformed repeat count");
  EXPECT_EQ(CompileError(kPosixExtended, std::string(1200, '(') + std::string(1200, ')')),
            "Regular expression too big");
  // Each count is accepted by itself, but nested they multiply to 999 * 999 * 999, nearly a
  // billion copies of 'a'.
  EXPECT_EQ(CompileError(kPosixExtended, "((a{999}){999}){999}"), "Regular expression too big");
  EXPECT_EQ(CompileError(kPosixExtended, "(a){1,2}b"), "");
}

// Calls DfaInit and DfaCompile directly because the Compile helper would set a syntax. A syntax
// set by an earlier test in the same process must not carry over, or the pattern would compile and
// FAIL would be reached.
TEST_F(DfaTest, CompileWithoutSyntaxFails) {
  DfaInit(&dfa_);
  try {
    DfaCompile("a", 1, &dfa_, true);
    FAIL() << "compiled without syntax";
  } catch (const EngineFatalError& e) {
    EXPECT_EQ(e.message, "No syntax specified");
  }
}

}  // namespace
