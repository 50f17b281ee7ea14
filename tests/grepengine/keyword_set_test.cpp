// The keyword set: leftmost-longest hits by Boyer-Moore and Commentz-Walter, checked on fixed
// cases and against a plain search over many random sets and texts.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine_heap.h"
#include "keyword_prefilter.h"
#include "keyword_set.h"
#include "sse2_target.h"

namespace {

unsigned char foldTable[256];

// Fills the one shared table and returns it, so the pointer stays valid while a keyword set uses
// it. Only A to Z change; \xc9 stays \xc9.
const unsigned char* Fold() {
  for (int c = 0; c < 256; ++c)
    foldTable[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return foldTable;
}

struct Result {
  bool found;
  size_t index, offset, length;
  // Two misses are equal whatever their other fields hold, as these mean nothing without a hit.
  bool operator==(const Result& o) const {
    return found == o.found && (!found || (index == o.index && offset == o.offset && length == o.length));
  }
};

// Lets a failed comparison print both results in words.
std::ostream& operator<<(std::ostream& out, const Result& r) {
  if (!r.found) return out << "none";
  return out << "index " << r.index << " offset " << r.offset << " length " << r.length;
}

class KeywordSetTest : public testing::Test {
 protected:
  // The keyword set needs the engine's heap, so each test gets a fresh one.
  void SetUp() override { ASSERT_TRUE(EngineHeapCreate()); }
  void TearDown() override { EngineHeapDestroy(); }

  Result Search(const std::vector<std::string>& keywords, const std::string& text,
                const unsigned char* translation = nullptr) {
    KeywordSet* set = KeywordSetAlloc(translation);
    KeywordSetAllowNibbles(set, nibbles);
    for (const std::string& k : keywords) EXPECT_EQ(KeywordSetAdd(set, k.data(), k.size()), nullptr);
    EXPECT_EQ(KeywordSetPrepare(set), nullptr);
    // The text ends where its heap block ends, so that a read behind it is caught; it starts
    // one byte in, off the block's alignment.
    std::unique_ptr<char[]> copy(new char[text.size() + 1]);
    char* exact = copy.get() + 1;
    std::memcpy(exact, text.data(), text.size());
    KeywordMatch m{};
    const char* hit = KeywordSetExecute(set, exact, text.size(), &m);
    Result r{hit != nullptr, m.index, m.offset, m.length};
    if (hit) {
      EXPECT_EQ(hit, exact + m.offset);
    }
    KeywordSetFree(set);
    return r;
  }
  bool nibbles = true;
};

// In "ushers" the hit is "she" at 1, not "he" at 2, as the leftmost wins; in "xabcd" it is "abc",
// not "ab", as the longest wins at one start. An empty keyword hits at offset 0, even in an empty
// text.
TEST_F(KeywordSetTest, FixedCases) {
  struct Case {
    std::vector<std::string> keywords;
    std::string text;
    bool fold;
    Result expected;
  } cases[] = {
      {{"he", "she", "his", "hers"}, "ushers", false, {true, 1, 1, 3}},
      {{"ab", "abc"}, "xabcd", false, {true, 1, 1, 3}},
      {{"Foo"}, "a fOO b", true, {true, 0, 2, 3}},
      {{"Foo"}, "a fOO b", false, {false, 0, 0, 0}},
      {{"dup", "dup"}, "a dup", false, {true, 0, 2, 3}},
      {{"xyz", "", "q"}, "abc", false, {true, 1, 0, 0}},
      {{""}, "", false, {true, 0, 0, 0}},
      {{"abc"}, "ab", false, {false, 0, 0, 0}},
      {{"\xe9t\xe9"}, "\xc9T\xc9 \xe9T\xe9", true, {true, 0, 4, 3}},
      {{"b"}, "aaab", false, {true, 0, 3, 1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Search(c.keywords, c.text, c.fold ? Fold() : nullptr), c.expected) << c.text;
}

TEST_F(KeywordSetTest, DuplicatesCountAndReportTheFirst) {
  KeywordSet* set = KeywordSetAlloc(nullptr);
  KeywordSetAdd(set, "same", 4);
  KeywordSetAdd(set, "same", 4);
  KeywordSetPrepare(set);
  KeywordMatch m;
  ASSERT_NE(KeywordSetExecute(set, "the same", 8, &m), nullptr);
  EXPECT_EQ(m.index, 0u);
  EXPECT_EQ(m.offset, 4u);
  KeywordSetFree(set);
}

TEST_F(KeywordSetTest, BoyerMooreFindsTheKeywordAtTheEndOfALongText) {
  std::string text(100000 - 5, 'a');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = 'b';  // near misses all along
  text += "abcab";
  EXPECT_EQ(Search({"abcab"}, text), (Result{true, 0, text.size() - 5, 5}));
  // Without its last byte the text holds only "abca" at the end, so the search must stop there and
  // report nothing.
  EXPECT_EQ(Search({"abcab"}, text.substr(0, text.size() - 1)), (Result{false, 0, 0, 0}));
}

// The reference: tries every start from the left and, at each, every keyword. The first start with
// a hit gives the leftmost one, and comparing all keywords there gives the longest.
Result Naive(const std::vector<std::string>& keywords, const std::string& text, const unsigned char* t) {
  auto tr = [t](char c) { return t ? t[static_cast<unsigned char>(c)] : static_cast<unsigned char>(c); };
  // Includes the end of the text, where an empty keyword still fits; an empty text would otherwise
  // have no start at all.
  for (size_t start = 0; start <= text.size(); ++start) {
    bool found = false;
    size_t bestLength = 0, bestIndex = 0;
    for (size_t k = 0; k < keywords.size(); ++k) {
      const std::string& w = keywords[k];
      if (start + w.size() > text.size()) continue;
      bool equal = true;
      for (size_t i = 0; i < w.size() && equal; ++i) equal = tr(w[i]) == tr(text[start + i]);
      // The strict comparison keeps the earlier index when lengths are equal, as for duplicates or
      // for "Ab" and "aB" under folding.
      if (equal && (!found || w.size() > bestLength)) {
        found = true;
        bestLength = w.size();
        bestIndex = k;
      }
    }
    if (found) return {true, bestIndex, start, bestLength};
  }
  return {false, 0, 0, 0};
}

TEST_F(KeywordSetTest, RandomizedAgainstPlainLeftmostLongestSearch) {
  std::mt19937 random(12345);
  const std::string alphabet = "abcAB\xe9\xc9\n";
  auto pick = [&](size_t letters) { return alphabet[random() % letters]; };
  for (int round = 0; round < 6000; ++round) {
    const bool fold = round % 2 == 1;
    // Uses the first 2 to 8 letters of the alphabet. Few letters make partial and overlapping
    // matches frequent.
    const size_t letters = 2 + random() % (alphabet.size() - 1);
    // One keyword in every third round, one to six in the others, so that both single keywords and
    // sets are covered.
    std::vector<std::string> keywords(1 + random() % (round % 3 == 0 ? 1 : 6));
    for (std::string& k : keywords) {
      // About one keyword in ten is empty; the rest have up to 5 bytes, or up to 20 in every fifth
      // round.
      size_t len = (random() % 10 == 0) ? 0 : 1 + random() % (round % 5 == 0 ? 20 : 5);
      for (size_t i = 0; i < len; ++i) k += pick(letters);
    }
    std::string text;
    size_t size = random() % (round % 7 == 0 ? 3000 : 200);
    for (size_t i = 0; i < size; ++i) text += pick(letters);
    // Plant a keyword now and then so that long texts have hits far in.
    if (random() % 2 && !keywords[0].empty() && text.size() > keywords[0].size())
      text.replace(random() % (text.size() - keywords[0].size()), keywords[0].size(), keywords[0]);
    const unsigned char* t = fold ? Fold() : nullptr;
    // Stops at the first difference, and the message holds the round and the text.
    ASSERT_EQ(Search(keywords, text, t), Naive(keywords, text, t))
        << "round " << round << " keywords " << keywords.size() << " first '" << keywords[0]
        << "' text '" << text << "'";
  }
}

// Keywords around and beyond the trie's depth: long ones sharing the last bytes the trie
// holds and differing only before them, texts holding them whole or with a byte changed
// before those last bytes, with shorter keywords in the same sets.
TEST_F(KeywordSetTest, KeywordsLongerThanTheTrieAgainstPlainSearch) {
  std::mt19937 random(4242);
  const std::string alphabet = "abAB";
  auto pick = [&](size_t letters) { return alphabet[random() % letters]; };
  for (int round = 0; round < 400; ++round) {
    const bool fold = round % 2 == 1;
    const size_t letters = 2 + random() % 3;
    std::string tail;
    for (size_t i = 0; i < kKeywordTrieDepth; ++i) tail += pick(letters);
    std::vector<std::string> keywords(1 + random() % (round % 4 == 0 ? 1 : 12));
    for (std::string& k : keywords) {
      const size_t kind = random() % 4;
      if (kind == 0) {  // short
        for (size_t i = 1 + random() % 6; i > 0; --i) k += pick(letters);
      } else {  // long, the shared tail, or a tail of its own now and then
        for (size_t i = random() % 40; i > 0; --i) k += pick(letters);
        if (kind == 3)
          for (size_t i = 0; i < kKeywordTrieDepth; ++i) k += pick(letters);
        else
          k += tail;
      }
    }
    std::string text;
    for (int piece = 0; piece < 4; ++piece) {
      for (size_t i = random() % 60; i > 0; --i) text += pick(letters);
      std::string planted = keywords[random() % keywords.size()];
      if (planted.size() > kKeywordTrieDepth && random() % 2)
        planted[random() % (planted.size() - kKeywordTrieDepth)] ^= 0x20;  // differs before the tail
      text += planted;
    }
    const unsigned char* t = fold ? Fold() : nullptr;
    ASSERT_EQ(Search(keywords, text, t), Naive(keywords, text, t))
        << "round " << round << " keywords " << keywords.size() << " text '" << text << "'";
    for (size_t cut = 1; cut < 4; ++cut) {
      const std::string part = text.substr(cut * text.size() / 4);
      ASSERT_EQ(Search(keywords, part, t), Naive(keywords, part, t)) << "round " << round << " cut " << cut;
    }
  }
}

// Sets of up to ten keywords of 1 to 3 bytes, or longer, with hits planted at both ends of
// texts around the 16-, 32- and 64-byte blocks of the vectorized filters (both of them, the
// nibble tables and the rare bytes, in 16-byte and, where the processor has them, 32-byte
// vectors); translations that fold case or merge bytes into one.
class KeywordFilterTest : public KeywordSetTest, public testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  void SetUp() override {
    KeywordSetTest::SetUp();
    nibbles = std::get<0>(GetParam());
    avx2Allowed = std::get<1>(GetParam());
  }
  void TearDown() override {
    avx2Allowed = true;
    KeywordSetTest::TearDown();
  }
};

INSTANTIATE_TEST_SUITE_P(Filters, KeywordFilterTest, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           // Gives names such as "NibblesWide" or "RareBytesSse2", so a failure
                           // shows which filter ran.
                           return std::string(std::get<0>(info.param) ? "Nibbles" : "RareBytes") +
                                  (std::get<1>(info.param) ? "Wide" : "Sse2");
                         });

TEST_P(KeywordFilterTest, RandomizedShortKeywordsAndHitsAtTheEnds) {
  std::mt19937 random(6789);
  const std::string alphabet = "aAbB\xe9\xc9\xff\n";
  unsigned char merge[256];
  // Starts as the identity, so bytes not changed below stand for themselves; "A" stays apart from
  // "a".
  for (int c = 0; c < 256; ++c) merge[c] = static_cast<unsigned char>(c);
  merge['b'] = merge['B'] = 'a';  // three text bytes for one
  merge[0xff] = 0xe9;             // two, several bits apart
  for (int round = 0; round < 8000; ++round) {
    // Rounds take turns: no translation, case folding, merged bytes.
    const unsigned char* t = round % 3 == 1 ? Fold() : round % 3 == 2 ? merge : nullptr;
    const size_t letters = 2 + random() % (alphabet.size() - 1);
    auto pick = [&] { return alphabet[random() % letters]; };
    std::vector<std::string> keywords(1 + random() % (round % 4 == 0 ? 1 : 10));
    for (std::string& k : keywords) {
      // Never empty, as an empty keyword would hit at offset 0 and hide the others. Every fifth
      // round goes up to 40 bytes, longer than one vector.
      size_t len = 1 + random() % (round % 5 == 0 ? 40 : 3);
      for (size_t i = 0; i < len; ++i) k += pick();
    }
    std::string text;
    size_t size = random() % (round % 4 == 3 ? 700 : 130);
    for (size_t i = 0; i < size; ++i) text += pick();
    const std::string& plant = keywords[random() % keywords.size()];
    // A keyword longer than the text cannot be planted. Otherwise it overwrites as many bytes as
    // it has, at the end or the start, so the text keeps its length.
    if (plant.size() <= text.size()) {
      if (random() % 2)
        text.replace(text.size() - plant.size(), plant.size(), plant);
      else
        text.replace(0, plant.size(), plant);
    }
    ASSERT_EQ(Search(keywords, text, t), Naive(keywords, text, t))
        << "round " << round << " keywords " << keywords.size() << " first '" << keywords[0]
        << "' text '" << text << "'";
  }
}

}  // namespace
