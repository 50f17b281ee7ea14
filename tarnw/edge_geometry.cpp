#include "edge_geometry.h"

#include <algorithm>

namespace EdgeGeometry {
namespace {

bool Contains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

long long Abs(long long v) { return v < 0 ? -v : v; }

// Client size snapped to the nearest multiple of step, rounding halves up.
int Snap(int size, int step) { return step > 0 ? step * ((size + step / 2) / step) : size; }

}  // namespace

int NearestEdge(unsigned allowed, Point point, const Screen& screen) {
  const bool leftRight = (allowed & kAllowLeftRight) != 0;
  const bool topBottom = (allowed & kAllowTopBottom) != 0;
  if (allowed & kAllowFloat) {
    const Rect inner = {screen.workArea.left + screen.vScrollWidth,
                        screen.workArea.top + screen.hScrollHeight,
                        screen.workArea.right - screen.vScrollWidth,
                        screen.workArea.bottom - screen.hScrollHeight};
    // With floating as the only allowed placement, a point outside the inner area must float too,
    // as there is no edge to choose.
    if (Contains(inner, point) || (!leftRight && !topBottom)) return kStateFloating;
  }
  // Compare the slopes |dy|/|dx| and H/W without dividing: the diagonals go to left/right.
  const long long dx = point.x - screen.width / 2;
  const long long dy = point.y - screen.height / 2;
  // On a 1000 x 800 screen the point (900, 700) gives dx 400 and dy 300; 400 * 800 = 320000 is at
  // least 300 * 1000 = 300000, so the right edge wins if allowed. The products are long long, so
  // large coordinates do not overflow int.
  if ((Abs(dx) * screen.height >= Abs(dy) * screen.width && leftRight) || !topBottom)
    return dx < 0 ? kEdgeLeft : kEdgeRight;
  return dy < 0 ? kEdgeTop : kEdgeBottom;
}

int ProposedStateAt(unsigned allowed, bool ctrlDown, Point point, const Screen& screen) {
  if (ctrlDown && (allowed & kAllowFloat)) return kStateFloating;
  return NearestEdge(allowed, point, screen);
}

bool ComputeDockedRect(int state, const int dockSize[4], Rect& area) {
  switch (state) {
    case kEdgeLeft: area.right = area.left + dockSize[kEdgeLeft]; return true;
    case kEdgeTop: area.bottom = area.top + dockSize[kEdgeTop]; return true;
    case kEdgeRight: area.left = area.right - dockSize[kEdgeRight]; return true;
    case kEdgeBottom: area.top = area.bottom - dockSize[kEdgeBottom]; return true;
    default: return false;
  }
}

bool PlaceForAutoHide(int state, bool autoHide, bool show, const Screen& screen, Rect& rect) {
  if (!IsEdge(state) || !autoHide) return false;
  const int width = rect.Width(), height = rect.Height();
  int x = 0, y = 0;
  switch (state) {
    // A bar 60 wide with a border of 1 hides at x = 2 - 60 = -58, so its last two columns stay
    // visible.
    case kEdgeLeft: x = show ? 0 : 2 * screen.borderWidth - width; break;
    case kEdgeTop: y = show ? 0 : 2 * screen.borderHeight - height; break;
    case kEdgeRight: x = show ? screen.width - width : screen.width - 2 * screen.borderWidth; break;
    case kEdgeBottom:
      y = show ? screen.height - height : screen.height - 2 * screen.borderHeight;
      break;
  }
  rect = {x, y, x + width, y + height};
  return true;
}

Rect FloatingDragRect(Point cursor, const Rect& floatRect) {
  // A floating width of 200 with the cursor at x = 500 puts the left side at 400.
  const int left = cursor.x + (floatRect.left - floatRect.right) / 2;
  return {left, cursor.y, left + floatRect.Width(), cursor.y + floatRect.Height()};
}

Rect SnapSizingRect(int sizingEdge, const Rect& window, int frameWidth, int frameHeight,
                    int stepX, int stepY) {
  // Only the client part snaps: width 107 with frame 8 and step 20 gives 99, which rounds to 100,
  // so the window becomes 108 wide.
  const int width = Snap(window.Width() - frameWidth, stepX) + frameWidth;
  const int height = Snap(window.Height() - frameHeight, stepY) + frameHeight;
  Rect r = window;
  // Two separate switches let a corner match in both and move a vertical and a horizontal side;
  // the sides opposite stay fixed.
  switch (sizingEdge) {
    case kSizeLeft: case kSizeTopLeft: case kSizeBottomLeft: r.left = r.right - width; break;
    case kSizeRight: case kSizeTopRight: case kSizeBottomRight: r.right = r.left + width; break;
  }
  switch (sizingEdge) {
    case kSizeTop: case kSizeTopLeft: case kSizeTopRight: r.top = r.bottom - height; break;
    case kSizeBottom: case kSizeBottomLeft: case kSizeBottomRight: r.bottom = r.top + height; break;
  }
  return r;
}

int HitTestAnswer(int state, int hit, bool primaryButtonDown, Point point, const Rect& client,
                  int stepX, int stepY) {
  // This comes before the docking test so that a docked bar can be dragged by its client area as
  // well; the caption code then passes the range test below unchanged.
  if (hit == kHitClient && primaryButtonDown) hit = kHitCaption;
  if (!IsEdge(state) || hit < kHitLeft || hit > kHitBottomRight) return hit;
  // A bar on the top or bottom edge can only change its height, so the vertical step decides; on
  // the left or right edge it is the horizontal one.
  const int stepAcross = IsHorizontalEdge(state) ? stepY : stepX;
  if (stepAcross <= 0) return kHitBorder;
  switch (state) {
    case kEdgeLeft: if (point.x >= client.right) return kHitRight; break;
    case kEdgeTop: if (point.y >= client.bottom) return kHitBottom; break;
    case kEdgeRight: if (point.x < client.left) return kHitLeft; break;
    case kEdgeBottom: if (point.y < client.top) return kHitTop; break;
  }
  return kHitBorder;
}

bool FollowTaskbar(unsigned changedMask, unsigned taskbarState, unsigned allowed, int& autoHide,
                   int& alwaysOnTop) {
  bool changed = false;
  if ((changedMask & kTaskbarAutoHide) && (allowed & kAllowAutoHide)) {
    const int bit = (taskbarState & kTaskbarAutoHide) ? 1 : 0;
    // Both sides are reduced to 0 or 1, so a flag holding another nonzero value does not count as
    // a change.
    if (bit != (autoHide ? 1 : 0)) {
      autoHide = bit;
      changed = true;
    }
  }
  // Taken even when unchanged: the window is put in the Z-order again.
  if ((changedMask & kTaskbarAlwaysOnTop) && (allowed & kAllowAlwaysOnTop)) {
    alwaysOnTop = (taskbarState & kTaskbarAlwaysOnTop) ? 1 : 0;
    changed = true;
  }
  return changed;
}

bool StoredDockingUsable(int state, const int dockSize[4], const Rect& floatRect, const UsableDocking& least,
                         const Rect& screen) {
  if (!IsEdge(state) && state != kStateFloating) return false;
  for (int edge = kEdgeLeft; edge <= kEdgeBottom; ++edge)
    if (dockSize[edge] < (IsVerticalEdge(edge) ? least.sideThickness : least.topBottomThickness)) return false;
  const int visibleWidth = std::min(floatRect.right, screen.right) - std::max(floatRect.left, screen.left);
  const int visibleHeight = std::min(floatRect.bottom, screen.bottom) - std::max(floatRect.top, screen.top);
  return visibleWidth >= least.floatingVisible.cx && visibleHeight >= least.floatingVisible.cy;
}

}  // namespace EdgeGeometry
