// The docking geometry: which state a point proposes, where a docked or hidden window goes,
// how sizing snaps and what the hit test answers.
#include "edge_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace EdgeGeometry;

namespace EdgeGeometry {
// Declared in the namespace of Rect so that googletest finds it by argument-dependent lookup; a
// failed EXPECT_EQ then prints the four sides instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")";
}
}  // namespace EdgeGeometry

namespace {

// The full set of flags the cases start from; the taskbar cases take single flags out of it with &
// ~ to show that a missing permission blocks the change.
constexpr unsigned kAll = kAllowLeftRight | kAllowTopBottom | kAllowFloat | kAllowAutoHide |
                          kAllowAlwaysOnTop;
// Without kAllowFloat there is no floating answer to fall back on, so a point in the middle of the
// screen must still yield an edge.
constexpr unsigned kDockOnly = kAllowLeftRight | kAllowTopBottom;

// The two 16s are the scroll bar sizes that set the margin of the floating area, the two 1s the
// border width and height. The work area is a parameter because it can be smaller than the screen.
Screen Screen1024(Rect workArea = {0, 0, 1024, 768}) {
  return {1024, 768, workArea, 16, 16, 1, 1};
}

// The expected value is a plain int because the answer may be an edge or kStateFloating.
struct EdgeCase {
  unsigned allowed;
  Point point;
  Rect workArea;
  int expected;
};

// The diagonals run through the screen centre (512, 384). For (912, 684), dx is 400 and dy is 300:
// 400 * 768 and 300 * 1024 are both 307200, and the tie goes to the right edge. At x = 911 the
// left product drops to 306432, so the bottom edge wins. When an axis is not allowed, the side of
// the centre decides alone: y = 400 is below 384, hence bottom.
TEST(EdgeGeometry, NearestEdgeByAllowedStatesDiagonalsAndWorkArea) {
  const Rect full = {0, 0, 1024, 768};
  // A strip of 28 pixels is taken at the bottom, which moves the lower limit of the floating area
  // from 752 to 724. That is why y = 730 floats with the full area but docks with this one.
  const Rect taskbarBelow = {0, 0, 1024, 740};
  const EdgeCase cases[] = {
      // Everything allowed: the middle floats, the borders dock.
      {kAll, {500, 400}, full, kStateFloating},
      {kAll, {5, 400}, full, kEdgeLeft},
      {kAll, {1020, 400}, full, kEdgeRight},
      {kAll, {500, 5}, full, kEdgeTop},
      {kAll, {500, 765}, full, kEdgeBottom},
      // The floating area is the work area less a scroll bar on each side.
      {kAll, {16, 400}, full, kStateFloating},
      {kAll, {15, 400}, full, kEdgeLeft},
      {kAll, {1007, 400}, full, kStateFloating},
      {kAll, {1008, 400}, full, kEdgeRight},
      {kAll, {500, 730}, full, kStateFloating},
      {kAll, {500, 730}, taskbarBelow, kEdgeBottom},
      // The exact diagonals go to left/right (|dx|*H >= |dy|*W), one pixel off they do not.
      {kDockOnly, {0, 0}, full, kEdgeLeft},
      {kDockOnly, {912, 684}, full, kEdgeRight},
      {kDockOnly, {911, 684}, full, kEdgeBottom},
      {kDockOnly, {112, 84}, full, kEdgeLeft},
      {kDockOnly, {113, 84}, full, kEdgeTop},
      // Without floating even the middle docks.
      {kDockOnly, {500, 400}, full, kEdgeBottom},
      {kDockOnly, {510, 300}, full, kEdgeTop},
      // Only top/bottom: a left-hand point goes to the nearer of the two.
      {kAllowTopBottom | kAllowFloat, {5, 400}, full, kEdgeBottom},
      {kAllowTopBottom | kAllowFloat, {5, 300}, full, kEdgeTop},
      {kAllowTopBottom, {0, 0}, full, kEdgeTop},
      // Only left/right: a point at the top goes to the nearer side.
      {kAllowLeftRight | kAllowFloat, {500, 5}, full, kEdgeLeft},
      {kAllowLeftRight | kAllowFloat, {600, 5}, full, kEdgeRight},
      // Floating alone: it floats everywhere.
      {kAllowFloat, {5, 400}, full, kStateFloating},
      {kAllowFloat | kAllowAutoHide, {1023, 767}, full, kStateFloating},
  };
  for (const EdgeCase& c : cases)
    EXPECT_EQ(NearestEdge(c.allowed, c.point, Screen1024(c.workArea)), c.expected)
        << "allowed " << c.allowed << " at " << c.point.x << "," << c.point.y;
}

// The second argument is the Ctrl key. It overrides the nearest edge where kAllowFloat is set and
// is ignored otherwise. Without Ctrl the answer is that of the nearest-edge rule, so the middle of
// the screen still floats.
TEST(EdgeGeometry, ProposedStateFloatsWithCtrlWhenFloatingIsAllowed) {
  const Screen s = Screen1024();
  EXPECT_EQ(ProposedStateAt(kAll, true, {5, 400}, s), kStateFloating);
  EXPECT_EQ(ProposedStateAt(kAll, false, {5, 400}, s), kEdgeLeft);
  EXPECT_EQ(ProposedStateAt(kDockOnly, true, {5, 400}, s), kEdgeLeft);
  EXPECT_EQ(ProposedStateAt(kDockOnly, true, {500, 5}, s), kEdgeTop);
  EXPECT_EQ(ProposedStateAt(kAll, false, {500, 400}, s), kStateFloating);
}

TEST(EdgeGeometry, DockedRectIsTheAreaCutToTheEdgeThickness) {
  // Indexed by edge in the order left, top, right, bottom. The four values differ so that a
  // mixed-up index shows in the result.
  const int dockSize[4] = {100, 50, 120, 60};
  // The area ends at 740, not at the screen's 768, so the bottom edge must be measured from the
  // area: 740 - 60 = 680.
  const Rect area = {0, 0, 1024, 740};
  const struct {
    int state;
    // The expected return value: false means the state is no edge and the rectangle is left as it
    // came.
    bool cuts;
    Rect expected;
  } cases[] = {
      {kEdgeLeft, true, {0, 0, 100, 740}},
      {kEdgeTop, true, {0, 0, 1024, 50}},
      {kEdgeRight, true, {904, 0, 1024, 740}},
      {kEdgeBottom, true, {0, 680, 1024, 740}},
      {kStateFloating, false, area},
      {kStateUnregistered, false, area},
  };
  for (const auto& c : cases) {
    Rect r = area;
    EXPECT_EQ(ComputeDockedRect(c.state, dockSize, r), c.cuts) << c.state;
    EXPECT_EQ(r, c.expected) << c.state;
  }
  // What the shell left of the screen (a bar beside us) is kept.
  Rect shrunk = {0, 30, 1024, 740};
  // The left edge changes just the right side, to 0 + 100; the top stays at 30.
  ComputeDockedRect(kEdgeLeft, dockSize, shrunk);
  EXPECT_EQ(shrunk, (Rect{0, 30, 100, 740}));
}

// Shown, the window keeps its size but starts at the screen's origin along the edge: the left case
// moves from top 10 to 0 and keeps its height of 758. Hidden, it is pushed out until the strip
// remains: with a border width of 2 the strip is 4 wide, so a window 100 wide starts at 4 - 100 =
// -96.
TEST(EdgeGeometry, AutoHidePlacesShownAndHiddenLeavingTwoBorderWidths) {
  // Border width 2 and height 3 differ on purpose: left and right must leave 4 pixels, top and
  // bottom 6, and swapped axes would fail.
  const Screen s = {1024, 768, {0, 0, 1024, 768}, 16, 16, 2, 3};
  const struct {
    int state;
    Rect docked, shown, hidden;
  } cases[] = {
      {kEdgeLeft, {0, 10, 100, 768}, {0, 0, 100, 758}, {-96, 0, 4, 758}},
      {kEdgeTop, {0, 0, 1024, 50}, {0, 0, 1024, 50}, {0, -44, 1024, 6}},
      {kEdgeRight, {924, 0, 1024, 768}, {924, 0, 1024, 768}, {1020, 0, 1120, 768}},
      {kEdgeBottom, {0, 718, 1024, 768}, {0, 718, 1024, 768}, {0, 762, 1024, 812}},
  };
  const Rect screen = {0, 0, 1024, 768};
  for (const auto& c : cases) {
    Rect r = c.docked;
    ASSERT_TRUE(PlaceForAutoHide(c.state, true, true, s, r));
    EXPECT_EQ(r, c.shown) << c.state;
    // The call rewrites the rectangle in place, so the hidden placement starts again from the
    // docked one and not from the shown result.
    r = c.docked;
    ASSERT_TRUE(PlaceForAutoHide(c.state, true, false, s, r));
    EXPECT_EQ(r, c.hidden) << c.state;
    // What stays on the screen is the strip.
    const Rect onScreen = {r.left > 0 ? r.left : 0, r.top > 0 ? r.top : 0,
                           r.right < screen.right ? r.right : screen.right,
                           r.bottom < screen.bottom ? r.bottom : screen.bottom};
    // Left and right edges hide sideways, so their strip is measured by width; top and bottom are
    // measured by height.
    if (IsVerticalEdge(c.state))
      EXPECT_EQ(onScreen.Width(), 2 * s.borderWidth);
    else
      EXPECT_EQ(onScreen.Height(), 2 * s.borderHeight);
  }
  // One rectangle goes through the three refused calls: auto-hide off, floating and unregistered.
  // The check at the end therefore proves that none of them touched it.
  Rect r = {0, 0, 100, 768};
  EXPECT_FALSE(PlaceForAutoHide(kEdgeLeft, false, false, s, r));
  EXPECT_FALSE(PlaceForAutoHide(kStateFloating, true, false, s, r));
  EXPECT_FALSE(PlaceForAutoHide(kStateUnregistered, true, false, s, r));
  EXPECT_EQ(r, (Rect{0, 0, 100, 768}));
}

// Only the size of the given rectangle counts, not its position. The top goes to the cursor's y
// and the left to x less half the width: 500 - 200 / 2 = 400.
TEST(EdgeGeometry, FloatingDragRectHangsCentredBelowTheCursor) {
  EXPECT_EQ(FloatingDragRect({500, 300}, {10, 20, 210, 120}), (Rect{400, 300, 600, 400}));
  // An odd width: the half rounds towards zero.
  EXPECT_EQ(FloatingDragRect({500, 300}, {0, 0, 201, 50}), (Rect{400, 300, 601, 350}));
  EXPECT_EQ(FloatingDragRect({5, 7}, {0, 0, 0, 0}), (Rect{5, 7, 5, 7}));
}

// The snapped client plus the frame gives a window of 298 x 107. The side opposite the dragged one
// stays put, so dragging the left gives 400 - 298 = 102 and dragging the top gives 200 - 107 = 93.
TEST(EdgeGeometry, SizingSnapsTheClientToStepsAtTheDraggedEdge) {
  // Frame 8 x 27; client 292 x 73 snaps to 290 x 80 with steps 10 and 20.
  const Rect window = {100, 100, 400, 200};
  const struct {
    int edge;
    Rect expected;
  } cases[] = {
      {kSizeLeft, {102, 100, 400, 200}},       {kSizeRight, {100, 100, 398, 200}},
      {kSizeTop, {100, 93, 400, 200}},         {kSizeTopLeft, {102, 93, 400, 200}},
      {kSizeTopRight, {100, 93, 398, 200}},    {kSizeBottom, {100, 100, 400, 207}},
      {kSizeBottomLeft, {102, 100, 400, 207}}, {kSizeBottomRight, {100, 100, 398, 207}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SnapSizingRect(c.edge, window, 8, 27, 10, 20), c.expected) << c.edge;

  // Halves round up, just below rounds down.
  EXPECT_EQ(SnapSizingRect(kSizeBottom, {0, 0, 50, 97}, 0, 27, 1, 20), (Rect{0, 0, 50, 107}));
  // With a frame of 27, a height of 97 leaves a client of 70, or 3.5 steps, which becomes 80; a
  // height of 96 leaves 69, which becomes 60, and 60 + 27 = 87.
  EXPECT_EQ(SnapSizingRect(kSizeBottom, {0, 0, 50, 96}, 0, 27, 1, 20), (Rect{0, 0, 50, 87}));
  // A step of 1 keeps the size; a zero step leaves the dimension as dragged.
  EXPECT_EQ(SnapSizingRect(kSizeBottomRight, window, 8, 27, 1, 0), window);
  EXPECT_EQ(SnapSizingRect(kSizeBottomRight, window, 8, 27, 0, 0), window);
}

// Answering caption for a press in the client area lets Windows run its own move loop. When
// docked, a corner next to the inner border is reduced to that border, so bottom-left on a top bar
// sizes the height alone. The border answer stands for a place that does not size.
TEST(EdgeGeometry, HitTestDragsByTheClientAndSizesOnlyAtTheInnerBorder) {
  const Rect client = {10, 30, 310, 80};
  // Each point lies 5 pixels outside one side of the client rectangle, where the window's border
  // would be.
  const Point above = {100, 25}, below = {100, 85}, leftOf = {5, 50}, rightOf = {315, 50};
  const struct {
    int state, hit;
    bool button;
    Point point;
    // stepY governs bars at the top and bottom, stepX those at the left and right.
    int stepX, stepY, expected;
  } cases[] = {
      // A press in the client area drags the window, docked or not.
      {kStateFloating, kHitClient, true, {50, 50}, 1, 20, kHitCaption},
      {kStateFloating, kHitClient, false, {50, 50}, 1, 20, kHitClient},
      {kEdgeTop, kHitClient, true, {50, 50}, 1, 20, kHitCaption},
      // Floating and unregistered windows size everywhere.
      {kStateFloating, kHitLeft, false, leftOf, 1, 20, kHitLeft},
      {kStateUnregistered, kHitTop, false, above, 1, 20, kHitTop},
      // Docked: only the inner border sizes.
      {kEdgeTop, kHitBottom, false, below, 1, 20, kHitBottom},
      {kEdgeTop, kHitBottomLeft, false, {5, 85}, 1, 20, kHitBottom},
      {kEdgeTop, kHitTop, false, above, 1, 20, kHitBorder},
      {kEdgeTop, kHitLeft, false, leftOf, 1, 20, kHitBorder},
      {kEdgeLeft, kHitRight, false, rightOf, 1, 20, kHitRight},
      {kEdgeLeft, kHitBottomRight, false, {315, 85}, 1, 20, kHitRight},
      {kEdgeLeft, kHitLeft, false, leftOf, 1, 20, kHitBorder},
      {kEdgeLeft, kHitBottom, false, below, 1, 20, kHitBorder},
      {kEdgeRight, kHitLeft, false, leftOf, 1, 20, kHitLeft},
      {kEdgeRight, kHitRight, false, rightOf, 1, 20, kHitBorder},
      {kEdgeBottom, kHitTop, false, above, 1, 20, kHitTop},
      {kEdgeBottom, kHitBottom, false, below, 1, 20, kHitBorder},
      // A zero step across the edge: no sizing at all; the other step does not matter.
      {kEdgeTop, kHitBottom, false, below, 1, 0, kHitBorder},
      {kEdgeTop, kHitBottom, false, below, 0, 20, kHitBottom},
      {kEdgeLeft, kHitRight, false, rightOf, 0, 20, kHitBorder},
      {kEdgeBottom, kHitTop, false, above, 0, 0, kHitBorder},
      // Answers other than the sizing borders pass.
      {kEdgeTop, kHitCaption, false, {50, 20}, 1, 20, kHitCaption},
      {kEdgeTop, kHitBorder, false, below, 1, 20, kHitBorder},
      {kEdgeTop, 20 /* HTCLOSE */, false, {50, 20}, 1, 20, 20},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HitTestAnswer(c.state, c.hit, c.button, c.point, client, c.stepX, c.stepY),
              c.expected)
        << "state " << c.state << " hit " << c.hit << " at " << c.point.x << "," << c.point.y;
}

// Bit 1 stands for auto-hide and bit 2 for always-on-top. The mask picks which bits are looked at,
// and the taskbar value gives their new setting. Auto-hide reports a change only when the value
// differs, whereas always-on-top reports one even when it is equal.
TEST(EdgeGeometry, TaskbarChangesAreFollowedAsFarAsAllowed) {
  const struct {
    unsigned mask, taskbar, allowed;
    int autoHide, onTop;
    bool changed;
    int autoHideAfter, onTopAfter;
  } cases[] = {
      {1, 1, kAll, 0, 0, true, 1, 0},
      {1, 0, kAll, 1, 0, true, 0, 0},
      {1, 1, kAll, 1, 0, false, 1, 0},  // already the same
      {1, 1, kAll & ~kAllowAutoHide, 0, 0, false, 0, 0},
      {2, 2, kAll, 0, 0, true, 0, 1},
      {2, 0, kAll, 0, 1, true, 0, 0},
      {2, 2, kAll, 0, 1, true, 0, 1},  // taken again even when the same
      {2, 2, kAll & ~kAllowAlwaysOnTop, 0, 0, false, 0, 0},
      {3, 3, kAll, 0, 0, true, 1, 1},
      {3, 3, 0, 0, 0, false, 0, 0},
      {0, 3, kAll, 0, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    // Both settings are passed as variables the call may overwrite, so each case works on copies
    // and checks them afterwards, including those that must stay unchanged.
    int autoHide = c.autoHide, onTop = c.onTop;
    EXPECT_EQ(FollowTaskbar(c.mask, c.taskbar, c.allowed, autoHide, onTop), c.changed)
        << "mask " << c.mask << " taskbar " << c.taskbar << " allowed " << c.allowed;
    EXPECT_EQ(autoHide, c.autoHideAfter);
    EXPECT_EQ(onTop, c.onTopAfter);
  }
}

}  // namespace

namespace {

TEST(EdgeGeometry, StoredDockingIsUsableWithItsRowsColumnsAndOnTheScreen) {
  // The least thickness is 120 for the sides and 60 for top and bottom; a floating window must
  // show at least 40 by 18 pixels. The case at (984, 750) meets that exactly: 1024 - 984 = 40 and
  // 768 - 750 = 18. At left 990 just 34 columns remain, so it is refused.
  const UsableDocking least = {120, 60, {40, 18}};
  // The left monitor has negative coordinates, so a negative position alone must not count as off
  // the screen.
  const Rect screen = {-1024, 0, 1024, 768};  // two monitors side by side
  const int good[4] = {200, 60, 120, 180};
  const Rect onScreen = {100, 100, 700, 160};
  struct Case {
    const char* name;
    int state;
    // Thicknesses are checked for edges other than the current one too: the case docked at the
    // bottom fails because its right thickness is 119.
    int dockSize[4];
    Rect floatRect;
    bool usable;
  } cases[] = {
      {"every edge at its minimum", kEdgeTop, {120, 60, 120, 60}, onScreen, true},
      {"floating on the second monitor", kStateFloating, {200, 60, 120, 180}, {-900, 10, -300, 70}, true},
      {"floating, 40 by 18 on the screen", kStateFloating, {200, 60, 120, 180}, {984, 750, 1600, 900}, true},
      {"a top thickness of one row", kEdgeTop, {200, 59, 120, 180}, onScreen, false},
      {"a negative thickness", kEdgeTop, {200, -500, 120, 180}, onScreen, false},
      {"a side narrower than its columns", kEdgeBottom, {200, 60, 119, 180}, onScreen, false},
      {"floating far off", kStateFloating, {200, 60, 120, 180}, {50000, 50000, 50600, 50060}, false},
      {"floating with too little on the screen", kStateFloating, {200, 60, 120, 180}, {990, 100, 1600, 160}, false},
      {"an empty floating rectangle", kStateFloating, {200, 60, 120, 180}, {100, 100, 100, 100}, false},
      {"unregistered", kStateUnregistered, {200, 60, 120, 180}, onScreen, false},
      {"no such state", 7, {200, 60, 120, 180}, onScreen, false},
  };
  EXPECT_TRUE(StoredDockingUsable(kEdgeLeft, good, onScreen, least, screen));
  for (const Case& c : cases)
    EXPECT_EQ(StoredDockingUsable(c.state, c.dockSize, c.floatRect, least, screen), c.usable) << c.name;
}

}  // namespace
