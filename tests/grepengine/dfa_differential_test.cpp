// The DFA against GNU regex as the oracle: random patterns in each syntax, with and without
// case folding, over random lines. Without back-references the DFA must find a match in
// exactly the lines where GNU regex does; with them, every line GNU regex matches must be
// a DFA match, and an unflagged DFA match must be a GNU match. The constructs where the
// DFA deliberately differs are kept out of the patterns (see dfa_pattern_gen.h).
#include <gtest/gtest.h>

#include "gnu_regex.h"

#include <cstdlib>
#include <cstring>

#include "dfa.h"
#include "dfa_pattern_gen.h"
#include "engine_error.h"
#include "engine_heap.h"

namespace {

struct Oracle {
  re_pattern_buffer buf = {};
  re_registers regs = {};
  unsigned char fold[256];
  bool ok = false;

  Oracle(unsigned long bits, bool ignoreCase, const std::string& pattern) {
    for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    re_set_syntax(bits);
    buf.translate = ignoreCase ? fold : nullptr;
    ok = re_compile_pattern(pattern.data(), pattern.size(), &buf) == nullptr;
  }
  ~Oracle() {
    buf.translate = nullptr;  // not ours to free
    regfree(&buf);
    free(regs.start);
    free(regs.end);
  }
  // With registers, as the matcher asks: without them glibc skips a check and lets
  // '(^a){2}' match "aa".
  bool Matches(const std::string& line) {
    return re_search(&buf, line.data(), static_cast<regoff_t>(line.size()), 0,
                     static_cast<regoff_t>(line.size()), &regs) >= 0;
  }
};

struct Syntax {
  unsigned long bits;
  bool ignoreCase;
  bool backRefs;
};

void PrintTo(const Syntax& s, std::ostream* os) {
  *os << std::hex << s.bits << (s.ignoreCase ? " folded" : "") << (s.backRefs ? " backrefs" : "");
}

class DfaDifferential : public ::testing::TestWithParam<Syntax> {};

TEST_P(DfaDifferential, AgreesWithGnuRegex) {
  const Syntax sx = GetParam();
  dfa_gen::PatternGenerator gen(sx.bits, static_cast<uint32_t>(sx.bits * 31 + sx.ignoreCase * 7 + sx.backRefs));
  std::vector<std::string> lines;
  for (int i = 0; i < 60; ++i) lines.push_back(gen.Line());
  lines.push_back("");
  lines.push_back("for (int i = 0; i < n; ++i) s += \"a*b\";  // [ABC] x_1");
  int compiled = 0, matched = 0;
  for (int n = 0; n < 1500; ++n) {
    std::string pattern = gen.Next(sx.backRefs);
    Oracle oracle(sx.bits, sx.ignoreCase, pattern);
    if (!oracle.ok) continue;
    ++compiled;
    ASSERT_TRUE(EngineHeapCreate());
    Dfa dfa;
    DfaSyntax(sx.bits, sx.ignoreCase);
    DfaInit(&dfa);
    try {
      DfaCompile(pattern.data(), pattern.size(), &dfa, true);
    } catch (const EngineFatalError& e) {
      ADD_FAILURE() << "'" << pattern << "': " << e.message;
      EngineHeapDestroy();
      continue;
    }
    for (const std::string& line : lines) {
      std::vector<char> text(line.begin(), line.end());
      text.push_back('\0');
      bool flagged = false;
      bool dfaMatch = DfaExecute(&dfa, text.data(), text.data() + line.size(), false, nullptr,
                                 &flagged) != nullptr;
      bool gnuMatch = oracle.Matches(line);
      matched += gnuMatch;
      if (flagged) {
        EXPECT_TRUE(dfaMatch);
      } else {
        EXPECT_EQ(dfaMatch, gnuMatch) << "pattern '" << pattern << "' line '" << line << "'";
      }
      if (gnuMatch) {
        EXPECT_TRUE(dfaMatch) << "pattern '" << pattern << "' line '" << line << "'";
      }
    }
    EngineHeapDestroy();
  }
  EXPECT_GT(compiled, 1000);
  EXPECT_GT(matched, 1000);
}

INSTANTIATE_TEST_SUITE_P(Syntaxes, DfaDifferential,
                         ::testing::Values(Syntax{dfa_gen::kBasic, false, false},
                                           Syntax{dfa_gen::kBasic, true, false},
                                           Syntax{dfa_gen::kBasic, false, true},
                                           Syntax{dfa_gen::kPosixExtended, false, false},
                                           Syntax{dfa_gen::kPosixExtended, true, false},
                                           Syntax{dfa_gen::kPosixExtended, false, true},
                                           Syntax{dfa_gen::kExtended, false, false},
                                           Syntax{dfa_gen::kExtended, true, true}));

}  // namespace
