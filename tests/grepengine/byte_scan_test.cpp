// The bulk byte scans agree with a byte-by-byte look at every length and alignment.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "byte_scan.h"

namespace {

TEST(ByteScan, FindsAndCountsAgreeWithPlainLoops) {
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
      }
    }
  }
}

}  // namespace
