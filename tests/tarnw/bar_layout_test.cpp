// The bar's two arrangements and its sizing limits.
#include "bar_layout.h"

#include <gtest/gtest.h>

#include <ostream>

#include "edge_geometry.h"

using namespace EdgeGeometry;

// gtest prints a mismatched place through this, for example as (66,0 402x20).
std::ostream& operator<<(std::ostream& os, const BarControlPlace& p) {
  return os << "(" << p.x << "," << p.y << " " << p.width << "x" << p.height << ")";
}

namespace {

// Fixed at 50 x 20, so it fits only layouts computed with that button size.
void ExpectButton(const BarControlPlace& p, int x, int y) {
  EXPECT_EQ(p, (BarControlPlace{x, y, 50, 20}));
}

TEST(BarLayout, TwoRowsAtTheTopOrBottomOrFloating) {
  for (int state : {kEdgeTop, kEdgeBottom, kStateFloating, kStateUnregistered}) {
    SCOPED_TRACE(state);
    EXPECT_FALSE(IsTallBarLayout(state));
    // Buttons 50 x 20, scroll bar 16, client 600: row pitch 25, combos 600 - 150 - 48.
    const BarLayout l = ComputeBarLayout(state, 50, 20, 16, 600);
    ExpectButton(l.curDir, 0, 0);
    // A scroll bar width separates the columns: 50 + 16 = 66, 66 + 402 + 16 = 484, 484 + 50 + 16 =
    // 550, and the last button ends at 600, the client edge.
    EXPECT_EQ(l.dirCombo, (BarControlPlace{66, 0, 402, 20}));
    ExpectButton(l.viewers, 484, 0);
    ExpectButton(l.find, 550, 0);
    ExpectButton(l.view, 0, 25);
    EXPECT_EQ(l.pathCombo, (BarControlPlace{66, 25, 402, 20}));
    ExpectButton(l.browse, 484, 25);
    ExpectButton(l.grep, 550, 25);
  }
}

TEST(BarLayout, FourRowsAtTheLeftOrRight) {
  for (int state : {kEdgeLeft, kEdgeRight}) {
    SCOPED_TRACE(state);
    EXPECT_TRUE(IsTallBarLayout(state));
    const BarLayout l = ComputeBarLayout(state, 50, 20, 16, 200);
    ExpectButton(l.curDir, 0, 0);
    // The width gives up two buttons and two gaps, 200 - 100 - 32 = 68, so the combo ends at 134.
    EXPECT_EQ(l.dirCombo, (BarControlPlace{66, 0, 68, 20}));
    ExpectButton(l.view, 0, 25);
    EXPECT_EQ(l.pathCombo, (BarControlPlace{66, 25, 68, 20}));
    ExpectButton(l.viewers, 0, 50);
    ExpectButton(l.browse, 66, 50);
    ExpectButton(l.find, 0, 75);
    ExpectButton(l.grep, 66, 75);
  }
}

TEST(BarLayout, RowPitchIsAButtonAndAQuarter) {
  // The quarter is cut to a whole number before rows are multiplied: 23 + 5 = 28, and the fourth
  // row is at 3 x 28 = 84, not 86. A height of 3 adds nothing.
  EXPECT_EQ(ComputeBarLayout(kEdgeTop, 40, 23, 17, 500).view.y, 28);
  EXPECT_EQ(ComputeBarLayout(kEdgeLeft, 40, 23, 17, 200).find.y, 84);
  EXPECT_EQ(ComputeBarLayout(kEdgeTop, 40, 3, 17, 500).view.y, 3);
}

TEST(BarLayout, TrackingLimitsByState) {
  const struct {
    int state, width, height;
  } cases[] = {
      {kEdgeTop, 1024, 384},       {kEdgeBottom, 1024, 384},
      {kEdgeLeft, 512, 768},       {kEdgeRight, 512, 768},
      {kStateFloating, 512, 384},  {kStateUnregistered, 512, 384},
  };
  for (const auto& c : cases) {
    // A docked bar may cover half the screen across its edge and all of it along the edge;
    // otherwise both dimensions are halved.
    const BarSize s = BarMaxTrackSize(c.state, 1024, 768);
    EXPECT_EQ(s.width, c.width) << c.state;
    EXPECT_EQ(s.height, c.height) << c.state;
  }
  BarSize minTrack = {0, 0};
  // The frame is added to the client minimum: 300 + 8 and 40 + 27. Only the floating state has a
  // minimum.
  ASSERT_TRUE(BarMinTrackSize(kStateFloating, {300, 40}, {8, 27}, minTrack));
  EXPECT_EQ(minTrack.width, 308);
  EXPECT_EQ(minTrack.height, 67);
  for (int state : {kEdgeLeft, kEdgeTop, kEdgeRight, kEdgeBottom, kStateUnregistered})
    EXPECT_FALSE(BarMinTrackSize(state, {300, 40}, {8, 27}, minTrack)) << state;
}

}  // namespace
