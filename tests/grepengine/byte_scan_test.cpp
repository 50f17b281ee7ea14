// The bulk byte scans agree with a byte-by-byte look at every length and alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "byte_scan.h"
#include "sse2_target.h"
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The 16-byte paths and, where the processor has them, the 32-byte ones.
class ByteScan : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { avx2Allowed = GetParam(); }
  void TearDown() override { avx2Allowed = true; }
};

INSTANTIATE_TEST_SUITE_P(Widths, ByteScan, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Sse2"; });

TEST_P(ByteScan, FindsAndCountsAgreeWithPlainLoops) {
  std::mt19937 random(99);
  std::string text(9000, 'a');
  for (char& c : text) c = "ab\n\r\x1a\xff"[random() % 6];
  for (size_t begin = 0; begin < 40; ++begin) {
    for (size_t end = begin; end <= text.size(); end += 1 + random() % 97) {
      const char* b = text.data() + begin;
      const char* e = text.data() + end;
      int64_t newlines = 0;
      for (const char* p = b; p < e; ++p) newlines += *p == '\n';
      ASSERT_EQ(CountNewlines(b, e), newlines) << begin << " " << end;
      for (char c : {'\r', '\x1a', '\xff', 'z'}) {
        const char* expected = nullptr;
        for (const char* p = b; p < e && !expected; ++p)
          if (*p == c) expected = p;
        ASSERT_EQ(FindByte(b, e, c), expected) << begin << " " << end << " " << int(c);
        const char* last = nullptr;
        for (const char* p = e; p > b && !last;)
          if (*--p == c) last = p;
        ASSERT_EQ(FindLastByte(b, e, c), last);
        const char* either = nullptr;
        for (const char* p = b; p < e && !either; ++p)
          if (*p == c || *p == 'z') either = p;
        ASSERT_EQ(FindEitherByte(b, e, 'z', c), either) << begin << " " << end << " " << int(c);
      }
    }
  }
}

// Strides counted up to the first that holds a CR or Ctrl-Z or is not whole, from every
// alignment; the two bytes alone, together and nowhere.
TEST_P(ByteScan, StrideCountsStopAtTheFirstStrideWithEitherByte) {
  std::mt19937 random(5);
  std::string text(9 * kNewlineStride, 'a');
  for (char& c : text) c = "ab\n\n\xff"[random() % 5];
  std::vector<uint32_t> counts(16);
  for (int round = 0; round < 200; ++round) {
    std::string t = text;
    const int specials = round % 4;  // none, a CR, a Ctrl-Z, both
    if (specials & 1) t[random() % t.size()] = '\r';
    if (specials & 2) t[random() % t.size()] = '\x1a';
    const size_t begin = random() % 100;
    const size_t end = begin + random() % (t.size() - begin);
    const char* b = t.data() + begin;
    const char* e = t.data() + end;
    size_t expected = 0;
    while (static_cast<size_t>(e - b) >= (expected + 1) * kNewlineStride) {
      const char* s = b + expected * kNewlineStride;
      const std::string stride(s, kNewlineStride);
      if (stride.find_first_of("\r\x1a") != std::string::npos) break;
      ++expected;
    }
    ASSERT_EQ(CountStrideNewlines(b, e, '\r', '\x1a', counts.data()), expected) << round;
    for (size_t i = 0; i < expected; ++i) {
      const char* s = b + i * kNewlineStride;
      ASSERT_EQ(counts[i], static_cast<uint32_t>(std::count(s, s + kNewlineStride, '\n'))) << round << " " << i;
    }
  }
}

// Every byte a newline: the vector count's byte lanes fill fastest.
TEST_P(ByteScan, CountsTextsOfNewlinesOnly) {
  const std::string text(3 * 127 * 64 + 100, '\n');
  for (size_t size : {size_t(0), size_t(63), size_t(64), size_t(63 * 64), size_t(63 * 64 + 1), size_t(64 * 64),
                      size_t(127 * 64), size_t(128 * 64 + 1), text.size() - 1, text.size()})
    EXPECT_EQ(CountNewlines(text.data() + 1, text.data() + 1 + (size < text.size() ? size : text.size() - 1)),
              static_cast<int64_t>(size < text.size() ? size : text.size() - 1));
}

}  // namespace

#ifdef _WIN32
namespace {
int __stdcall FeatureUnknown(unsigned long) { return 0; }
int __stdcall OnlySse2(unsigned long feature) { return feature == PF_XMMI64_INSTRUCTIONS_AVAILABLE; }
}  // namespace

// The vector paths also need the system's word that it saves the SSE2 registers.
TEST(Sse2System, OnlyTheSystemsYesCounts) {
  EXPECT_FALSE(Sse2StateSaved(nullptr)) << "no IsProcessorFeaturePresent (Windows 95)";
  EXPECT_FALSE(Sse2StateSaved(&FeatureUnknown)) << "a system that does not know SSE2 (NT 4)";
  EXPECT_TRUE(Sse2StateSaved(&OnlySse2));
  EXPECT_TRUE(SystemSavesSse2State()) << "the function is found where it exists";
}
#endif
