// Date values: fields to values and back, the range, and order in time across 1899-12-30
// (where the stored form turns round).
#include "ole_date.h"

#include <gtest/gtest.h>

namespace {

// Checks dates stored as a count of days from 1899-12-30, with the time of day as the fraction.
// Each case is converted from fields to the value and from the value back to the same fields.
// Before day zero the fraction still counts the hours forward, so 06:00 on 1899-12-29 is -1.25 and
// 18:00 is -1.75; comparing the raw numbers would reverse these two, which the test of the order
// guards against.
TEST(OleDate, FieldsMakeTheDayCountsOfTheDateType) {
  struct Case {
    int y, mo, d, h, mi, s;
    double value;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},       {1899, 12, 31, 0, 0, 0, 1.0},
      {1900, 1, 1, 6, 0, 0, 2.25},        {1997, 1, 1, 0, 0, 0, 35431.0},
      {1899, 12, 29, 6, 0, 0, -1.25},     {1800, 1, 1, 18, 0, 0, -36522.75},
      {9999, 12, 30, 0, 0, 0, 2958464.0}, {2000, 2, 29, 12, 0, 0, 36585.5},
      {100, 1, 1, 0, 0, 0, -657434.0},
  };
  for (const Case& c : cases) {
    COleDateTime date(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(date.GetStatus(), COleDateTime::valid) << c.y;
    EXPECT_DOUBLE_EQ(date.m_dt, c.value) << c.y << "-" << c.mo << "-" << c.d;
    DateTimeFields f;
    ASSERT_TRUE(COleDateTime::FromValue(c.value).GetFields(f));
    EXPECT_EQ(f.year, c.y);
    EXPECT_EQ(f.month, c.mo);
    EXPECT_EQ(f.day, c.d);
    EXPECT_EQ(f.hour, c.h);
    EXPECT_EQ(f.minute, c.mi);
    EXPECT_EQ(f.second, c.s);
  }
}

TEST(OleDate, FieldsOutOfRangeMakeAnInvalidDate) {
  // Each row has one bad field. Years 99 and 10000 lie just outside the range, 1999 has no 29
  // February, and hour 24, minute 60 or second 60 is refused, not carried over.
  const int bad[][6] = {{99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {1999, 2, 29, 0, 0, 0},
                        {2000, 13, 1, 0, 0, 0}, {2000, 1, 0, 0, 0, 0},  {2000, 1, 1, 24, 0, 0},
                        {2000, 1, 1, 0, 60, 0}, {2000, 1, 1, 0, 0, 60}};
  for (const auto& b : bad) {
    COleDateTime date(b[0], b[1], b[2], b[3], b[4], b[5]);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid) << b[0] << "-" << b[1] << "-" << b[2];
    DateTimeFields f;
    EXPECT_FALSE(date.GetFields(f));
  }
  // Three million days lie beyond 9999-12-30, which is 2958464.
  EXPECT_EQ(COleDateTime::FromValue(3e6).GetStatus(), COleDateTime::invalid);
}

TEST(OleDate, OrderFollowsTimeAcrossTheTurnOfTheStoredForm) {
  const COleDateTime morning(1899, 12, 29, 6, 0, 0), evening(1899, 12, 29, 18, 0, 0),
      before(1899, 12, 28, 23, 0, 0), zero, later(1899, 12, 30, 0, 0, 1);
  EXPECT_TRUE(before < morning);
  EXPECT_TRUE(morning < evening);  // -1.25 before -1.75
  EXPECT_TRUE(evening < zero);
  EXPECT_TRUE(zero < later);
  EXPECT_TRUE(zero <= zero);
  EXPECT_FALSE(later <= zero);
  COleDateTime sameValueInvalid = zero;
  sameValueInvalid.m_status = COleDateTime::invalid;
  EXPECT_NE(zero, sameValueInvalid);  // equal means value and status
  EXPECT_EQ(zero, COleDateTime(1899, 12, 30, 0, 0, 0));
}

}  // namespace
