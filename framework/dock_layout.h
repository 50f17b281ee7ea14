// Where the control bars of a frame sit: four dock areas around the client rectangle, each a
// list of rows of bars, and the rule that decides where a dragged bar lands. Pure geometry in
// frame client coordinates, so that it runs and is tested without a window system.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "geometry.h"

namespace DockLayout {

using Geometry::Point;
using Geometry::Rect;
using Geometry::Size;

enum class Side { kTop, kBottom, kLeft, kRight };
constexpr Side kSides[] = {Side::kTop, Side::kBottom, Side::kLeft, Side::kRight};
constexpr bool IsHorizontal(Side s) { return s == Side::kTop || s == Side::kBottom; }
constexpr unsigned SideBit(Side s) { return 1u << static_cast<unsigned>(s); }
constexpr unsigned kAllSides = 15;

// The size a bar wants when laid horizontally or vertically; {0, 0} for a hidden bar.
using BarSizer = std::function<Size(int bar, bool horizontal)>;

// How far outside an edge, and at least how deep inside it, a dragged bar still docks there.
constexpr int kDockSnap = 16;

class Layout {
 public:
  // Adds bar in a new row on the inner side of side's area (next to the view).
  void Dock(int bar, Side side);
  // Adds bar where drop lies in the last layout: into the row its middle crosses, or a new
  // row before or after all rows; along the row at drop's leading edge, after the bars that
  // start at or before that point.
  void Dock(int bar, Side side, const Rect& drop);
  // Takes bar out of its area; false if it was not docked.
  bool Remove(int bar);
  std::optional<Side> SideOf(int bar) const;
  // Number of rows of side's area, and its bars in order, row by row.
  size_t RowCount(Side side) const;
  std::vector<int> RowBars(Side side, size_t row) const;

  // Places the four areas inside client: top and bottom span the whole width, left and right
  // fit between them. In a row each bar sits at its docked offset or right after the bar
  // before it; a row too short for its bars pushes them back toward its start. Returns the
  // rectangle left for the view.
  Rect Arrange(const Rect& client, const BarSizer& sizeOf);
  // From the last Arrange: where bar is (empty if not docked or hidden) and each area's extent.
  Rect BarRect(int bar) const;
  Rect AreaRect(Side side) const;

  // The side a bar dragged to these rectangles (the bar laid horizontally and vertically)
  // docks on, among the allowed sides: the one whose area, widened by kDockSnap, overlaps
  // its rectangle most. None: the bar floats.
  std::optional<Side> DropSide(const Rect& horizontal, const Rect& vertical,
                               unsigned allowedSides) const;

 private:
  struct Docked {
    int bar;
    int offset;  // wanted distance from the area's start along the row
    Rect rect;   // from the last Arrange
  };
  struct Row {
    std::vector<Docked> bars;
    int start = 0;  // from the last Arrange, across the area
    int thickness = 0;
  };
  struct Area {
    std::vector<Row> rows;
    Rect rect{};
  };
  Area& AreaOf(Side s) { return m_areas[static_cast<int>(s)]; }
  const Area& AreaOf(Side s) const { return m_areas[static_cast<int>(s)]; }
  static void ArrangeArea(Area& area, Side side, const Rect& rect, const BarSizer& sizeOf);
  static int Thickness(const Area& area, Side side, const BarSizer& sizeOf);
  Rect HitRect(Side side) const;

  Area m_areas[4];
  Rect m_client{};
};

// Where a bar grabbed at grab (offset inside the rectangle it had) is drawn when the cursor
// is at cursor and the bar takes size to; turned (a change of orientation) swaps the grab
// offsets. The cursor always stays inside.
Rect PlaceGrabbed(Point cursor, Point grab, Size to, bool turned);

}  // namespace DockLayout
