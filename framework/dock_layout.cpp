/*
 * Keeps the docked bars of four sides as rows of offsets and works out their rectangles without
 * touching a window. Dock and Remove change only the rows; Arrange then asks for the bars' sizes
 * and fills in rectangles, row starts and thicknesses. A drop is judged by those stored figures,
 * so Arrange must have run before DropSide or a Dock with a drop rectangle.
 */
#include "dock_layout.h"

#include <algorithm>
#include <utility>

namespace DockLayout {

namespace {
// A bar's extent along and across a side.
struct Extent {
  int along, across;
};
Extent ExtentOn(Side side, Size s) {
  return IsHorizontal(side) ? Extent{s.cx, s.cy} : Extent{s.cy, s.cx};
}
bool Hidden(Size s) { return s.cx <= 0 || s.cy <= 0; }

long long Overlap(const Rect& a, const Rect& b) {
  long long w = std::min(a.right, b.right) - std::max(a.left, b.left);
  long long h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

void Layout::Dock(int bar, Side side) {
  // Taking the bar out first keeps it in one place at most.
  Remove(bar);
  Area& area = AreaOf(side);
  Row row;
  row.bars.push_back({bar, 0, {}});
  // Rows run top to bottom and left to right: the bottom and right areas meet the view first.
  bool innerIsFront = side == Side::kBottom || side == Side::kRight;
  area.rows.insert(innerIsFront ? area.rows.begin() : area.rows.end(), std::move(row));
}

void Layout::Dock(int bar, Side side, const Rect& drop) {
  Remove(bar);
  Area& area = AreaOf(side);
  bool horizontal = IsHorizontal(side);
  int areaStart = horizontal ? area.rect.top : area.rect.left;
  // The middle of the drop picks the row, its leading edge the place within the row.
  int middle = horizontal ? (drop.top + drop.bottom) / 2 : (drop.left + drop.right) / 2;
  int lead = horizontal ? drop.left - area.rect.left : drop.top - area.rect.top;
  Docked docked{bar, std::max(0, lead), {}};

  auto into = area.rows.end();
  bool before = false;
  for (auto it = area.rows.begin(); it != area.rows.end(); ++it) {
    // A row without thickness takes no room in the last layout, so nothing can be dropped on it.
    if (it->thickness <= 0) continue;
    int begin = areaStart + it->start;
    // Remove may have dropped the bar's own row and left a gap: with rows at 0 and 52, both 26
    // thick, a middle of 39 falls short of 52 and makes a new row between them.
    if (middle < begin) {
      before = true;
      into = it;
      break;
    }
    if (middle < begin + it->thickness) {
      into = it;
      break;
    }
  }
  if (into == area.rows.end() || before) {
    Row row;
    row.bars.push_back(docked);
    area.rows.insert(into, std::move(row));
    return;
  }
  // After every bar that starts at or before the drop point, as the last layout showed them.
  auto at = std::find_if(into->bars.begin(), into->bars.end(), [&](const Docked& d) {
    // A hidden bar has an empty rectangle, so its stored offset stands in for its place.
    bool shown = d.rect.right > d.rect.left;
    int start = !shown ? d.offset
                : horizontal ? d.rect.left - area.rect.left
                             : d.rect.top - area.rect.top;
    return start > lead;
  });
  into->bars.insert(at, docked);
}

bool Layout::Remove(int bar) {
  for (Area& area : m_areas) {
    for (auto row = area.rows.begin(); row != area.rows.end(); ++row) {
      auto it = std::find_if(row->bars.begin(), row->bars.end(),
                             [&](const Docked& d) { return d.bar == bar; });
      if (it == row->bars.end()) continue;
      row->bars.erase(it);
      // No empty row is left behind. The erased iterators are invalid, so the search must end
      // here.
      if (row->bars.empty()) area.rows.erase(row);
      return true;
    }
  }
  return false;
}

std::optional<Side> Layout::SideOf(int bar) const {
  for (Side side : kSides)
    for (const Row& row : AreaOf(side).rows)
      for (const Docked& d : row.bars)
        if (d.bar == bar) return side;
  return std::nullopt;
}

size_t Layout::RowCount(Side side) const { return AreaOf(side).rows.size(); }

std::vector<int> Layout::RowBars(Side side, size_t row) const {
  std::vector<int> bars;
  const Area& area = AreaOf(side);
  if (row < area.rows.size())
    for (const Docked& d : area.rows[row].bars) bars.push_back(d.bar);
  return bars;
}

int Layout::Thickness(const Area& area, Side side, const BarSizer& sizeOf) {
  int total = 0;
  for (const Row& row : area.rows) {
    int thickest = 0;
    for (const Docked& d : row.bars) {
      Size s = sizeOf(d.bar, IsHorizontal(side));
      // Hidden bars count as 0, as in ArrangeArea; the two must agree or the rows would not fit
      // the area.
      if (!Hidden(s)) thickest = std::max(thickest, ExtentOn(side, s).across);
    }
    total += thickest;
  }
  return total;
}

void Layout::ArrangeArea(Area& area, Side side, const Rect& rect, const BarSizer& sizeOf) {
  area.rect = rect;
  bool horizontal = IsHorizontal(side);
  int length = horizontal ? rect.Width() : rect.Height();
  int across = 0;
  for (Row& row : area.rows) {
    std::vector<Extent> extents;
    std::vector<int> pos;
    row.thickness = 0;
    for (const Docked& d : row.bars) {
      Size s = sizeOf(d.bar, horizontal);
      extents.push_back(Hidden(s) ? Extent{0, 0} : ExtentOn(side, s));
      row.thickness = std::max(row.thickness, extents.back().across);
    }
    // Forward: each at its offset or after the one before; back: within the row's length if
    // that can be done; forward again so that nothing overlaps when it cannot.
    int end = 0;
    // Length 100, bars 40 and 50 long at offsets 30 and 50: forward gives 30 and 70, ending at
    // 120; back gives 10 and 50, which the last pass keeps. Were the first 80 long, back would put
    // it at -30, and the last pass gives 0 and 80, past the end. The stored offsets stay
    // unchanged, so a bar returns to its place when there is room again.
    for (size_t i = 0; i < row.bars.size(); ++i) {
      pos.push_back(extents[i].along ? std::max(row.bars[i].offset, end) : end);
      end = pos[i] + extents[i].along;
    }
    int limit = length;
    for (size_t i = row.bars.size(); i-- > 0;) {
      pos[i] = std::min(pos[i], limit - extents[i].along);
      limit = pos[i];
    }
    end = 0;
    for (size_t i = 0; i < row.bars.size(); ++i) {
      pos[i] = std::max(pos[i], end);
      end = pos[i] + extents[i].along;
    }
    row.start = across;
    for (size_t i = 0; i < row.bars.size(); ++i) {
      Rect& r = row.bars[i].rect;
      if (!extents[i].along) {
        r = {};
        continue;
      }
      if (horizontal)
        r = {rect.left + pos[i], rect.top + across, rect.left + pos[i] + extents[i].along,
             rect.top + across + extents[i].across};
      else
        r = {rect.left + across, rect.top + pos[i], rect.left + across + extents[i].across,
             rect.top + pos[i] + extents[i].along};
    }
    across += row.thickness;
  }
}

Rect Layout::Arrange(const Rect& client, const BarSizer& sizeOf) {
  m_client = client;
  Rect left = client;
  // Top and bottom take the full width first; left and right get the height between them, each
  // side no more than is left. In 800 by 600 with 50 at the top, 20 at the bottom and 60 at the
  // left, the rest returned is 60, 50, 800, 580.
  int top = std::min(Thickness(AreaOf(Side::kTop), Side::kTop, sizeOf), left.Height());
  ArrangeArea(AreaOf(Side::kTop), Side::kTop, {left.left, left.top, left.right, left.top + top},
              sizeOf);
  left.top += top;
  int bottom = std::min(Thickness(AreaOf(Side::kBottom), Side::kBottom, sizeOf), left.Height());
  ArrangeArea(AreaOf(Side::kBottom), Side::kBottom,
              {left.left, left.bottom - bottom, left.right, left.bottom}, sizeOf);
  left.bottom -= bottom;
  int leftWidth = std::min(Thickness(AreaOf(Side::kLeft), Side::kLeft, sizeOf), left.Width());
  ArrangeArea(AreaOf(Side::kLeft), Side::kLeft,
              {left.left, left.top, left.left + leftWidth, left.bottom}, sizeOf);
  left.left += leftWidth;
  int right = std::min(Thickness(AreaOf(Side::kRight), Side::kRight, sizeOf), left.Width());
  ArrangeArea(AreaOf(Side::kRight), Side::kRight,
              {left.right - right, left.top, left.right, left.bottom}, sizeOf);
  left.right -= right;
  return left;
}

Rect Layout::BarRect(int bar) const {
  for (const Area& area : m_areas)
    for (const Row& row : area.rows)
      for (const Docked& d : row.bars)
        if (d.bar == bar) return d.rect;
  return {};
}

Rect Layout::AreaRect(Side side) const { return AreaOf(side).rect; }

Rect Layout::HitRect(Side side) const {
  Rect r = AreaOf(side).rect;
  switch (side) {
    case Side::kTop:
      // An empty area still gets a band of kDockSnap inside the client, besides the one outside,
      // so that a first bar can be dropped there.
      return {r.left, r.top - kDockSnap, r.right, std::max(r.bottom, r.top + kDockSnap)};
    case Side::kBottom:
      return {r.left, std::min(r.top, r.bottom - kDockSnap), r.right, r.bottom + kDockSnap};
    case Side::kLeft:
      return {r.left - kDockSnap, r.top, std::max(r.right, r.left + kDockSnap), r.bottom};
    case Side::kRight:
      return {std::min(r.left, r.right - kDockSnap), r.top, r.right + kDockSnap, r.bottom};
  }
  return r;
}

std::optional<Side> Layout::DropSide(const Rect& horizontal, const Rect& vertical,
                                     unsigned allowedSides) const {
  std::optional<Side> best;
  long long bestOverlap = 0;
  for (Side side : kSides) {
    if (!(allowedSides & SideBit(side))) continue;
    long long o = Overlap(HitRect(side), IsHorizontal(side) ? horizontal : vertical);
    // Strictly greater: a tie goes to the side earlier in kSides, and no overlap leaves best
    // empty.
    if (o > bestOverlap) {
      bestOverlap = o;
      best = side;
    }
  }
  return best;
}

Rect PlaceGrabbed(Point cursor, Point grab, Size to, bool turned) {
  // A 200 by 30 bar held at 150, 10 and turned to 30 by 200 is held at 10, 150; with the cursor at
  // 500, 400 its corner lies at 490, 250.
  if (turned) std::swap(grab.x, grab.y);
  // Keeps the cursor on the bar when the new size is smaller; the inner max keeps the upper bound
  // from falling below 0, which clamp does not allow.
  grab.x = std::clamp(grab.x, 0, std::max(to.cx - 1, 0));
  grab.y = std::clamp(grab.y, 0, std::max(to.cy - 1, 0));
  return {cursor.x - grab.x, cursor.y - grab.y, cursor.x - grab.x + to.cx,
          cursor.y - grab.y + to.cy};
}

}  // namespace DockLayout
