// Splitting specifications, reading size bounds and the filter over found entries.
#include <gtest/gtest.h>

#include "find_criteria.h"
#include "find_texts.h"

namespace {

using Parts = std::vector<std::string>;

// Each part loses the blanks and tabs around it, and empty parts are dropped: " ; *.txt ;" splits
// into three, of which one remains.
TEST(FindCriteria, SpecificationsSplitAtSemicolonsOnly) {
  struct Case {
    const char* text;
    Parts parts;
  } cases[] = {
      {"*.txt; *.doc", {"*.txt", "*.doc"}},
      {" ; *.txt ;", {"*.txt"}},
      {";;", {}},
      {"", {}},
      {"my file*.t xt", {"my file*.t xt"}},  // spaces inside a part belong to it
      {"*.txt;*.*", {"*.txt", "*.*"}},
      {"\t*.h\t;\t*.c", {"*.h", "*.c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitSpecifications(c.text), c.parts) << c.text;
}

// Reading stops at the first character that is no digit, so "10K" is 10 and not 10 kilobytes.
// Blank text and -1 mean no bound, but "abc" reads as 0, which as an upper bound admits only empty
// files.
TEST(FindCriteria, SizeBoundsReadLikeAtoiIn64Bits) {
  struct Case {
    const char* text;
    uint64_t lower, upper;
  } cases[] = {
      {"", 0, kNoUpperSize},
      {"   ", 0, kNoUpperSize},
      {"1000", 1000, 1000},
      {"10K", 10, 10},
      {" 42", 42, 42},
      {"-1", 0, kNoUpperSize},
      {"abc", 0, 0},
      {"5368709120", 5368709120ull, 5368709120ull},                      // 5 GB
      {"99999999999999999999999", UINT64_MAX, UINT64_MAX},               // clamped
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseLowerSize(c.text), c.lower) << c.text;
    EXPECT_EQ(ParseUpperSize(c.text), c.upper) << c.text;
  }
}

TEST(FindCriteria, FilterOverAttributesTimesAndSizes) {
  // The value 1e9 lies far outside the range of COleDateTime and so gives an invalid date.
  const COleDateTime jan1(1997, 1, 1, 0, 0, 0), jan31(1997, 1, 31, 0, 0, 0),
      later(1997, 1, 31, 12, 0, 0), none = COleDateTime::FromValue(1e9),
      farFuture(9999, 12, 30, 0, 0, 0), justBefore(1996, 12, 31, 23, 59, 59);
  FindFilter plain;
  plain.attributeMask = FindAttributeMask(false, false, false);
  plain.lower = jan1;
  plain.upper = farFuture;
  // Each variant is a copy of plain with one field changed, so a differing result comes from that
  // field alone.
  FindFilter januaryOnly = plain;
  januaryOnly.upper = jan31;
  FindFilter upTo1000 = plain;
  upTo1000.upperSize = ParseUpperSize("1000");
  FindFilter hidden = plain;
  hidden.attributeMask = FindAttributeMask(true, false, false);
  FindFilter badUpper = plain;
  badUpper.upper = none;
  struct Case {
    const char* what;
    // Only a reference, so the filters must be declared before the table and outlive it.
    const FindFilter& filter;
    // These are the Windows attribute bits: 0x22 is hidden (0x02) plus archive (0x20). One
    // permitted bit is enough to pass, which is why that file is listed with hidden files off,
    // while 0x02 alone is not.
    uint32_t attributes;
    // Both bounds are inclusive moments, not days: an upper date of 31 January admits midnight but
    // not noon of that day.
    COleDateTime written;
    uint64_t size;
    bool passes;
  } cases[] = {
      {"archive", plain, 0x20, jan1, 1, true},
      {"hidden and archive, hidden off", plain, 0x22, jan1, 1, true},
      {"hidden only, hidden off", plain, 0x02, jan1, 1, false},
      {"hidden only, hidden on", hidden, 0x02, jan1, 1, true},
      {"directory alone", plain, 0x10, jan1, 0, false},
      {"lower bound included", plain, 0x80, jan1, 1, true},
      {"before the lower bound", plain, 0x80, justBefore, 1, false},
      {"upper day included at its start", januaryOnly, 0x80, jan31, 1, true},
      {"later on the upper day", januaryOnly, 0x80, later, 1, false},
      {"invalid write time", plain, 0x80, none, 1, false},
      {"invalid upper date lets nothing pass", badUpper, 0x80, jan1, 1, false},
      {"1000 bytes within 1000", upTo1000, 0x80, jan1, 1000, true},
      {"5 GB never within 1000", upTo1000, 0x80, jan1, 5368709120ull, false},
      {"5 GB without upper bound", plain, 0x80, jan1, 5368709120ull, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.filter.Passes(c.attributes, c.written, c.size), c.passes) << c.what;
}

TEST(FindTexts, SizesAndTotalsKeepTheirFull64Bits) {
  EXPECT_EQ(FormatFileSize(5368709120ull), "5368709120");
  EXPECT_EQ(FormatFilesFound(0, 0), "Files Found : 0  (0 Bytes)");
  // 3 shifted by 32 bits is 12884901888; its low 32 bits are all zero, so a total cut to 32 bits
  // would show 0.
  EXPECT_EQ(FormatFilesFound(3, 3ull << 32), "Files Found : 3  (12884901888 Bytes)");
  // The path part keeps its final backslash, so a file name can be appended directly; a bare name
  // has an empty path part.
  EXPECT_EQ(PathPartOf("C:\\DATA\\A.TXT"), "C:\\DATA\\");
  EXPECT_EQ(PathPartOf("A.TXT"), "");
}

}  // namespace
