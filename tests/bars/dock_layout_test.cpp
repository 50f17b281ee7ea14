#include "dock_layout.h"

#include <gtest/gtest.h>

#include <map>

using namespace DockLayout;

namespace {
// Bars of a test frame: each with its horizontal size; laid vertically it is turned.
class DockLayoutTest : public ::testing::Test {
 protected:
  const Rect kClient{0, 0, 600, 400};
  std::map<int, Size> sizes{{1, {200, 26}}, {2, {150, 26}}, {3, {100, 30}}};
  Layout layout;

  BarSizer Sizer() const {
    return [this](int bar, bool horizontal) {
      Size s = sizes.at(bar);
      return horizontal ? s : Size{s.cy, s.cx};
    };
  }
  Rect Arrange() { return layout.Arrange(kClient, Sizer()); }
};
}  // namespace

TEST_F(DockLayoutTest, AreasTakeTheirRowsAndLeaveTheRestToTheView) {
  layout.Dock(1, Side::kTop);
  layout.Dock(2, Side::kTop);     // a second row, nearer the view
  layout.Dock(3, Side::kLeft);
  Rect view = Arrange();
  EXPECT_EQ(layout.BarRect(1), (Rect{0, 0, 200, 26}));
  EXPECT_EQ(layout.BarRect(2), (Rect{0, 26, 150, 52}));
  EXPECT_EQ(layout.BarRect(3), (Rect{0, 52, 30, 152}));  // turned, below the top area
  EXPECT_EQ(layout.AreaRect(Side::kTop), (Rect{0, 0, 600, 52}));
  EXPECT_EQ(view, (Rect{30, 52, 600, 400}));

  sizes[2] = {0, 0};  // hidden: its row takes no room
  EXPECT_EQ(Arrange(), (Rect{30, 26, 600, 400}));
  EXPECT_EQ(layout.BarRect(2), (Rect{}));
}

TEST_F(DockLayoutTest, BottomAndRightRowsStartNextToTheView) {
  layout.Dock(1, Side::kBottom);
  layout.Dock(2, Side::kBottom);
  layout.Dock(3, Side::kRight);
  Rect view = Arrange();
  EXPECT_EQ(layout.BarRect(2), (Rect{0, 348, 150, 374}));
  EXPECT_EQ(layout.BarRect(1), (Rect{0, 374, 200, 400}));
  EXPECT_EQ(layout.BarRect(3), (Rect{570, 0, 600, 100}));
  EXPECT_EQ(view, (Rect{0, 0, 570, 348}));
}

TEST_F(DockLayoutTest, ABarDroppedOnARowSitsBesideTheOthers) {
  layout.Dock(1, Side::kTop);
  Arrange();
  // The first bar's rectangle one pixel to the right: the same row, right after it.
  Rect r = layout.BarRect(1);
  layout.Dock(2, Side::kTop, {r.left + 1, r.top, r.right + 1, r.bottom});
  Arrange();
  EXPECT_EQ(layout.RowCount(Side::kTop), 1u);
  EXPECT_EQ(layout.RowBars(Side::kTop, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(layout.BarRect(2), (Rect{200, 0, 350, 26}));

  // Dropped at 400: it keeps its place there; dropped before the first: it goes first.
  layout.Dock(2, Side::kTop, {400, 0, 550, 26});
  Arrange();
  EXPECT_EQ(layout.BarRect(2), (Rect{400, 0, 550, 26}));
  layout.Dock(3, Side::kTop, {-50, 5, 50, 35});
  Arrange();
  EXPECT_EQ(layout.RowBars(Side::kTop, 0), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(layout.BarRect(3), (Rect{0, 0, 100, 30}));
  EXPECT_EQ(layout.BarRect(1), (Rect{100, 0, 300, 26}));
  EXPECT_EQ(layout.BarRect(2), (Rect{400, 0, 550, 26}));
}

TEST_F(DockLayoutTest, ADropAboveOrBelowAllRowsMakesANewRow) {
  layout.Dock(1, Side::kTop);
  Arrange();
  layout.Dock(2, Side::kTop, {10, 30, 160, 56});  // middle below the only row
  Arrange();
  layout.Dock(3, Side::kTop, {0, -30, 100, 0});  // above it
  Arrange();
  ASSERT_EQ(layout.RowCount(Side::kTop), 3u);
  EXPECT_EQ(layout.RowBars(Side::kTop, 0), (std::vector<int>{3}));
  EXPECT_EQ(layout.RowBars(Side::kTop, 1), (std::vector<int>{1}));
  EXPECT_EQ(layout.RowBars(Side::kTop, 2), (std::vector<int>{2}));
  EXPECT_EQ(layout.BarRect(2), (Rect{10, 56, 160, 82}));
}

TEST_F(DockLayoutTest, AShortRowPushesBarsBackAndNeverOverlapsThem) {
  layout.Dock(1, Side::kTop);
  Arrange();
  layout.Dock(2, Side::kTop, {380, 0, 530, 26});
  // Wide enough for both: the second is pushed back to end at the right edge.
  EXPECT_EQ(layout.Arrange({0, 0, 400, 300}, Sizer()).top, 26);
  EXPECT_EQ(layout.BarRect(2), (Rect{250, 0, 400, 26}));
  // Too narrow: they stay in order, side by side, and the row runs past the edge.
  layout.Arrange({0, 0, 300, 300}, Sizer());
  EXPECT_EQ(layout.BarRect(1), (Rect{0, 0, 200, 26}));
  EXPECT_EQ(layout.BarRect(2), (Rect{200, 0, 350, 26}));
  // The wanted place comes back once there is room again.
  Arrange();
  EXPECT_EQ(layout.BarRect(2), (Rect{380, 0, 530, 26}));
}

TEST_F(DockLayoutTest, DropSideIsTheAllowedAreaOverlappedMost) {
  layout.Dock(1, Side::kTop);
  Arrange();
  struct Case {
    const char* what;
    Rect horizontal, vertical;
    unsigned allowed;
    std::optional<Side> side;
  } cases[] = {
      {"over the top row", {100, 5, 300, 31}, {190, 5, 216, 205}, kAllSides, Side::kTop},
      {"just outside the top edge", {100, -20, 300, 6}, {190, -20, 216, 180}, kAllSides,
       Side::kTop},
      {"far above the frame", {100, -80, 300, -54}, {190, -80, 216, 120}, kAllSides,
       std::nullopt},
      {"over the view", {200, 150, 400, 176}, {290, 150, 316, 350}, kAllSides, std::nullopt},
      {"at the empty left edge", {-5, 100, 195, 126}, {-5, 100, 21, 300}, kAllSides, Side::kLeft},
      {"left edge not allowed", {-5, 100, 195, 126}, {-5, 100, 21, 300},
       SideBit(Side::kTop) | SideBit(Side::kRight), std::nullopt},
      {"at the bottom edge", {50, 380, 250, 406}, {140, 300, 166, 500}, kAllSides, Side::kBottom},
      {"at the right edge", {400, 200, 600, 226}, {590, 150, 616, 350}, kAllSides, Side::kRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(layout.DropSide(c.horizontal, c.vertical, c.allowed), c.side);
  }
}

TEST_F(DockLayoutTest, ABarMovedLeftFloatedAndDockedBackBesideAnother) {
  layout.Dock(1, Side::kTop);
  Arrange();
  Rect r = layout.BarRect(1);
  layout.Dock(2, Side::kTop, {r.left + 1, r.top, r.right + 1, r.bottom});
  Arrange();

  // Dragged by its middle to the left edge: it turns and docks there.
  Point grab{75, 13};
  Rect vertical = PlaceGrabbed({4, 150}, grab, {26, 150}, true);
  Rect horizontal = PlaceGrabbed({4, 150}, grab, {150, 26}, false);
  ASSERT_EQ(layout.DropSide(horizontal, vertical, kAllSides), Side::kLeft);
  layout.Dock(2, Side::kLeft, vertical);
  Rect view = Arrange();
  EXPECT_EQ(layout.BarRect(2), (Rect{0, 75, 26, 225}));  // where it was let go
  EXPECT_EQ(view.left, 26);

  // Floated: out of every area.
  EXPECT_TRUE(layout.Remove(2));
  EXPECT_FALSE(layout.SideOf(2));
  EXPECT_EQ(Arrange().left, 0);

  // Back onto the top row, right of the first bar.
  horizontal = PlaceGrabbed({300, 10}, {13, 75}, {150, 26}, true);
  ASSERT_EQ(layout.DropSide(horizontal, {}, kAllSides), Side::kTop);
  layout.Dock(2, Side::kTop, horizontal);
  Arrange();
  EXPECT_EQ(layout.RowBars(Side::kTop, 0), (std::vector<int>{1, 2}));
  EXPECT_EQ(layout.BarRect(2), (Rect{225, 0, 375, 26}));
}

TEST(PlaceGrabbed, KeepsTheCursorInside) {
  EXPECT_EQ(PlaceGrabbed({100, 100}, {10, 5}, {50, 20}, false), (Rect{90, 95, 140, 115}));
  EXPECT_EQ(PlaceGrabbed({100, 100}, {10, 5}, {20, 50}, true), (Rect{95, 90, 115, 140}));
  // Grabbed far along a wide bar, then turned narrow: clamped into the new width.
  EXPECT_EQ(PlaceGrabbed({100, 100}, {5, 180}, {20, 50}, false), (Rect{95, 51, 115, 101}));
}
