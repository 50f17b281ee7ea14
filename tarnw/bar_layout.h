// Where the bar's controls go and how far its window may be sized, for a docking state.
// Pure functions, so that the arrangement is tested without a window system.
#pragma once

// One control's place in client coordinates.
struct BarControlPlace {
  int x, y, width, height;
  bool operator==(const BarControlPlace& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

// The bar's eight controls.
struct BarLayout {
  BarControlPlace curDir, dirCombo, viewers, find;
  BarControlPlace view, pathCombo, browse, grep;
};

struct BarSize {
  int width, height;
};

// Docked at the left or right edge the bar stands in four rows, otherwise in two.
bool IsTallBarLayout(int state);

// The layout for a client area clientWidth wide, with buttons buttonWidth x buttonHeight and
// scrollWidth the width of a vertical scroll bar (the gap after the left buttons).
BarLayout ComputeBarLayout(int state, int buttonWidth, int buttonHeight, int scrollWidth,
                           int clientWidth);

// The largest window: the screen, halved across an edge the bar is not docked at.
BarSize BarMaxTrackSize(int state, int screenWidth, int screenHeight);

// The smallest window while floating (minimum client size plus frame); false for the other
// states, which keep the system's minimum.
bool BarMinTrackSize(int state, BarSize minClient, BarSize frame, BarSize& minTrack);
