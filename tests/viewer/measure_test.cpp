// Measurement texts and twips: the unit table, rounding, the two-decimal round trip.
#include <gtest/gtest.h>

#include <climits>

#include "measure.h"

namespace {

// A bare number is inches, 1440 twips each, taken to the nearest twip: 0.333 x 1440 = 479.52 gives
// 480, and 0.33 gives 475. Two centimetres give 1136, so 568 each, not the exact 566.9. A unit
// without a number counts as zero.
TEST(Measure, ParseReadsNumbersInEveryUnit) {
  struct Case {
    const char* text;
    int twips;
  } cases[] = {
      {"1.5", 2160},  {"2 cm", 1136},   {"2cm", 1136},     {"12 pt", 240},   {"1 pi", 240},
      {"0.5 inches", 720}, {"0.5 IN", 720}, {"1\"", 1440}, {"1 inch", 1440}, {"0.33", 475},
      {"0.333", 480}, {"-1.5", -2160},  {"-0.0003", 0},    {"cm", 0},        {"0.18000", 259},
      {"0.36000", 518}, {"22", 31680},  {"  3", 4320},     {"1\t pt", 20},
  };
  for (const Case& c : cases) {
    // No row expects this value, so a success that stores nothing is noticed.
    int twips = 12345;
    EXPECT_TRUE(ParseMeasurement(c.text, &twips)) << c.text;
    EXPECT_EQ(twips, c.twips) << c.text;
  }
}

TEST(Measure, ParseRefusesWhatIsNoMeasurement) {
  // A space after the unit is refused, though spaces before the number or the unit are taken.
  // 1500000 inches would be 2,160,000,000 twips, above INT_MAX.
  for (const char* text : {"", "1 cm ", "abc", "1 mm", "1 cm cm", "inf", "nan", "-inf", "1e30",
                           "-1e30", "1500000 inches", "3e38 pt"}) {
    int twips = 777;
    EXPECT_FALSE(ParseMeasurement(text, &twips)) << text;
    EXPECT_EQ(twips, 777) << text;
  }
  EXPECT_FALSE(ParseMeasurement(nullptr, nullptr));
}

TEST(Measure, FormatDropsTrailingZerosOfTheRoundedDigits) {
  struct Case {
    int twips, decimals;
    const char* text;
  } cases[] = {
      {720, 2, "0.5\""},       {1440, 2, "1\""},        {100, 2, "0.07\""},
      {1441, 2, "1.00\""},     {31680, 2, "22\""},      {-31680, 2, "-22\""},
      {475, 2, "0.33\""},      {0, 2, "0\""},           {-720, 2, "-0.5\""},
      {1439, 2, "1\""},     {2160, 0, "2\""},        {INT_MIN, 2, "-1491308.09\""},
      {INT_MAX, 2, "1491308.09\""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMeasurement(c.twips, c.decimals), c.text) << c.twips;
}

TEST(Measure, TwoDecimalRoundTripOfAnIndent) {
  // What the dialogs store for a typed 0.333: the value of the two-decimal text 0.33.
  int typed = 0, stored = 0;
  ASSERT_TRUE(ParseMeasurement("0.333", &typed));
  ASSERT_TRUE(ParseMeasurement(FormatMeasurement(typed, 2).c_str(), &stored));
  // 0.333 is parsed as 480 twips, printed as 0.33 and read back as 475.
  EXPECT_EQ(stored, 475);
  // Every printed value reads back as itself from then on.
  for (int twips : {-31680, -1, 0, 1, 7, 100, 475, 1136, 31680}) {
    int once = 0, twice = 0;
    ASSERT_TRUE(ParseMeasurement(FormatMeasurement(twips, 2).c_str(), &once)) << twips;
    ASSERT_TRUE(ParseMeasurement(FormatMeasurement(once, 2).c_str(), &twice)) << twips;
    EXPECT_EQ(once, twice) << twips;
  }
}

TEST(Measure, OtherCurrentUnits) {
  int applicationUnit = 1;
  // The binding keeps the address of this local, so it has to be undone before the test returns.
  BindMeasureUnitIndex(&applicationUnit);
  EXPECT_EQ(FormatMeasurement(1136, 2), "2 cm");
  int twips = 0;
  EXPECT_TRUE(ParseMeasurement("2", &twips));
  EXPECT_EQ(twips, 1136);
  applicationUnit = 2;  // the application's index is read each time
  EXPECT_EQ(FormatMeasurement(40, 2), "2 pt");
  applicationUnit = 99;  // out of the table: inches
  EXPECT_EQ(FormatMeasurement(1440, 2), "1\"");
  BindMeasureUnitIndex(nullptr);  // unbound: inches
  EXPECT_EQ(FormatMeasurement(1440, 2), "1\"");
}

}  // namespace
