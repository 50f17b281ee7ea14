// Plain rectangles and points for the portable geometry of windows (screen-edge docking,
// the dock areas of frames): same layout as the Win32 RECT and POINT.
#pragma once

namespace Geometry {

struct Rect {
  int left, top, right, bottom;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const Rect& o) const { return !(*this == o); }
};
struct Point {
  int x, y;
};
struct Size {
  int cx, cy;
};

}  // namespace Geometry
