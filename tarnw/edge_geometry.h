// The geometry of a screen-edge toolbar as pure functions: every input is passed in
// (screen metrics, the shell's answers, key and button states), so that the rules run and
// are tested without a window system.
#pragma once
#include "geometry.h"

namespace EdgeGeometry {

using Geometry::Point;
using Geometry::Rect;
using Geometry::Size;

// Docking states: the shell's edge numbers, plus floating and unregistered.
enum : int {
  kStateUnregistered = -1,
  kStateFloating = -2,
  kEdgeLeft = 0,
  kEdgeTop = 1,
  kEdgeRight = 2,
  kEdgeBottom = 3,
};

// Allowed-state flags.
enum : unsigned {
  kAllowLeftRight = 1,
  kAllowTopBottom = 2,
  kAllowFloat = 4,
  kAllowAutoHide = 16,
  kAllowAlwaysOnTop = 32,
};

// Hit-test codes, equal to the Win32 HT* values.
enum : int {
  kHitClient = 1,
  kHitCaption = 2,
  kHitLeft = 10,
  kHitRight = 11,
  kHitTop = 12,
  kHitTopLeft = 13,
  kHitTopRight = 14,
  kHitBottom = 15,
  kHitBottomLeft = 16,
  kHitBottomRight = 17,
  kHitBorder = 18,
};

// Sizing edges, equal to the Win32 WMSZ_* values.
enum : int {
  kSizeLeft = 1,
  kSizeRight = 2,
  kSizeTop = 3,
  kSizeTopLeft = 4,
  kSizeTopRight = 5,
  kSizeBottom = 6,
  kSizeBottomLeft = 7,
  kSizeBottomRight = 8,
};

// Taskbar state bits (ABM_GETSTATE), also the change mask of its notification.
enum : unsigned {
  kTaskbarAutoHide = 1,
  kTaskbarAlwaysOnTop = 2,
};

// What the screen looks like: SM_CXSCREEN/SM_CYSCREEN, SPI_GETWORKAREA, SM_CXVSCROLL,
// SM_CYHSCROLL, SM_CXBORDER, SM_CYBORDER.
struct Screen {
  int width, height;
  Rect workArea;
  int vScrollWidth, hScrollHeight;
  int borderWidth, borderHeight;
};

inline bool IsEdge(int state) { return state >= kEdgeLeft && state <= kEdgeBottom; }
inline bool IsVerticalEdge(int state) { return state == kEdgeLeft || state == kEdgeRight; }
inline bool IsHorizontalEdge(int state) { return state == kEdgeTop || state == kEdgeBottom; }

// The state under point: floating inside the work area (shrunk by a scroll bar on each
// side) when floating is allowed, otherwise the edge whose direction from the screen
// centre the point is nearest to, among the allowed ones.
int NearestEdge(unsigned allowed, Point point, const Screen& screen);

// The state a drag proposes at point: floating while Ctrl is down (if allowed).
int ProposedStateAt(unsigned allowed, bool ctrlDown, Point point, const Screen& screen);

// Cuts area (the whole screen, or what the shell left of it) to the thickness that
// dockSize gives the edge. Other states leave area as it is; returns whether it cut.
bool ComputeDockedRect(int state, const int dockSize[4], Rect& area);

// Moves rect to where an auto-hide window of this edge shows or hides; a hidden window
// keeps a strip of two border widths on the screen. FALSE (rect untouched) unless state is
// an edge and autoHide is on.
bool PlaceForAutoHide(int state, bool autoHide, bool show, const Screen& screen, Rect& rect);

// The rectangle a drag takes when it first turns floating: the floating size, its top at
// the cursor and centred horizontally on it.
Rect FloatingDragRect(Point cursor, const Rect& floatRect);

// The window rectangle while sizing from sizingEdge: the client size (window less frame)
// snaps to the nearest multiple of its step; the edge being dragged moves. A step of zero
// or less leaves that dimension as dragged.
Rect SnapSizingRect(int sizingEdge, const Rect& window, int frameWidth, int frameHeight,
                    int stepX, int stepY);

// The answer to a hit test. hit is the default answer; client the client area in screen
// coordinates. A press in the client area drags the window; a docked window sizes only at
// its inner border, and not at all across an edge whose step is zero.
int HitTestAnswer(int state, int hit, bool primaryButtonDown, Point point, const Rect& client,
                  int stepX, int stepY);

// Follows a change of the taskbar's state (changedMask of kTaskbar* bits, taskbarState the
// new bits) into the window's flags, as far as allowed permits; true when a flag was taken.
bool FollowTaskbar(unsigned changedMask, unsigned taskbarState, unsigned allowed, int& autoHide,
                   int& alwaysOnTop);

// The least a stored docking record must give the window for its controls to be usable.
struct UsableDocking {
  int sideThickness;       // left and right: the width of the window's columns
  int topBottomThickness;  // top and bottom: the height of the window's rows
  Size floatingVisible;    // how much of the floating window must lie on the screen
};

// Whether a stored record (state, thicknesses and floating rectangle) leaves the window
// usable: docked at an edge or floating, every thickness at least its minimum, and the
// floating rectangle on the screen (the virtual screen's bounds) by at least the minimum.
bool StoredDockingUsable(int state, const int dockSize[4], const Rect& floatRect, const UsableDocking& least,
                         const Rect& screen);

}  // namespace EdgeGeometry
