// Random regular expressions and lines for the differential tests against GNU regex.
//
// The patterns use literals, escaped specials, '.', bracket lists (ranges, named classes,
// ']' first, '-' last, inverted), groups, alternation, empty branches, repeat operators
// and counts (with {0}), anchors at branch ends and back-references to closed groups.
//
// Left out on purpose, because the DFA deliberately answers differently from GNU regex:
// - word anchors and word classes (\< \> \b \B \w \W): the DFA's word constituents are
//   letters and digits only, GNU regex counts '_' too;
// - GNU-only escapes (\s \S \` \'): ordinary characters for the DFA;
// - a repeat operator right after an anchor or at the start of an expression (ERE '^*',
//   '(*a)', '{1}a'): GNU regex skips or takes it literally, the DFA repeats the anchor or
//   the empty string;
// - anchors inside a repeated group: there GNU regex itself errs ('(^a)+' finds no match
//   in "aa"; without registers '(^a){2}' matches "aa"), so it cannot be the oracle;
// - collating symbols and equivalence classes in brackets ([.a.] [=a=]): GNU-only.
#pragma once
#include <random>
#include <string>
#include <vector>

namespace dfa_gen {

constexpr unsigned long kBasic = 0xB06;
constexpr unsigned long kPosixExtended = 0xBB1C;
constexpr unsigned long kExtended = 0xA91C;

class PatternGenerator {
 public:
  PatternGenerator(unsigned long bits, uint32_t seed) : bits_(bits), rng_(seed) {}

  // With back-references the patterns stay short and shallow: GNU regex's matching of
  // them grows exponentially with nested repeats.
  std::string Next(bool allowBackRefs) {
    allowBackRefs_ = allowBackRefs;
    for (;;) {
      closedGroups_ = 0;
      std::string s = Alternation(allowBackRefs ? 1 : 3);
      if (!allowBackRefs || s.size() <= 24) return s;
    }
  }

  std::string Line() {
    static const char kBytes[] = "aabbcAB1 .*-_]\\x{}";
    std::string s;
    int n = Pick(14);
    for (int i = 0; i < n; ++i) s += kBytes[Pick(sizeof kBytes - 1)];
    return s;
  }

 private:
  bool Basic() const { return bits_ == kBasic; }
  bool Intervals() const { return bits_ != kExtended; }
  int Pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  std::string Open() { return Basic() ? "\\(" : "("; }
  std::string Close() { return Basic() ? "\\)" : ")"; }
  std::string Bar() { return Basic() ? "\\|" : "|"; }

  std::string Alternation(int depth) {
    std::string s = Branch(depth);
    while (Pick(4) == 0) s += Bar() + Branch(depth);
    return s;
  }

  std::string Branch(int depth) {
    std::string s;
    if (Pick(6) == 0) {
      s += "^";
      ++anchors_;
    }
    int n = Pick(4);
    for (int i = 0; i < n; ++i) s += Closure(depth);
    if (Pick(6) == 0) {
      s += "$";
      ++anchors_;
    }
    return s;
  }

  std::string Closure(int depth) {
    const int anchorsBefore = anchors_;
    std::string s = Atom(depth);
    // A repeated back-reference can send GNU regex into a near-endless recursion
    // ('()A\1+{2,}'), so back-references stay unrepeated.
    if (anchors_ != anchorsBefore || (s.size() == 2 && s[0] == '\\' && s[1] >= '1' && s[1] <= '9'))
      return s;
    int ops = Pick(3) == 0 ? 1 + Pick(2) : 0;
    for (int i = 0; i < ops; ++i) s += Repeat();
    return s;
  }

  std::string Repeat() {
    int lo = Pick(3), hi = lo + Pick(3);
    std::string ob = Basic() ? "\\{" : "{", cb = Basic() ? "\\}" : "}";
    switch (Pick(Intervals() ? 8 : 3)) {
      case 0: return "*";
      case 1: return Basic() ? "\\+" : "+";
      case 2: return Basic() ? "\\?" : "?";
      case 3: return ob + std::to_string(lo) + cb;
      case 4: return ob + std::to_string(lo) + "," + cb;
      case 5: return ob + "," + std::to_string(hi) + cb;
      case 6: return ob + std::to_string(lo) + "," + std::to_string(hi) + cb;
      default: return ob + "0" + cb;
    }
  }

  std::string Atom(int depth) {
    static const char* kLiterals[] = {"a", "b", "c", "A", "B", "1", " ", "_", "-", "\\.",
                                      "\\*", "\\[", "\\\\", "]", "}", "x"};
    int k = Pick(depth > 0 ? 10 : 8);
    if (k <= 3) return kLiterals[Pick(sizeof kLiterals / sizeof *kLiterals)];
    if (k == 4) return ".";
    if (k == 5 || k == 6) return Bracket();
    if (k == 7) {
      if (allowBackRefs_ && closedGroups_ > 0) return "\\" + std::to_string(1 + Pick(closedGroups_ < 9 ? closedGroups_ : 9));
      return "a";
    }
    std::string s = Open() + Alternation(depth - 1) + Close();
    ++closedGroups_;
    return s;
  }

  std::string Bracket() {
    static const char* kItems[] = {"a", "b", "c-d", "A-B", "0-9", "[:digit:]", "[:upper:]",
                                   "[:alpha:]", "[:space:]", "[:punct:]", "_", ".", "*", "\\", "x"};
    std::string s = "[";
    if (Pick(3) == 0) s += "^";
    if (Pick(6) == 0) s += "]";
    int n = 1 + Pick(3);
    for (int i = 0; i < n; ++i) s += kItems[Pick(sizeof kItems / sizeof *kItems)];
    if (Pick(6) == 0) s += "-";
    return s + "]";
  }

  unsigned long bits_;
  std::mt19937 rng_;
  int closedGroups_ = 0, anchors_ = 0;
  bool allowBackRefs_ = false;
};

}  // namespace dfa_gen
