/*
 * Computes the places of the bar's controls and its size limits from the docking state and a few
 * measures. The state selects the arrangement, and the combo boxes take the width the buttons and
 * gaps leave over.
 */
#include "bar_layout.h"

#include "edge_geometry.h"

using namespace EdgeGeometry;

bool IsTallBarLayout(int state) { return IsVerticalEdge(state); }

BarLayout ComputeBarLayout(int state, int buttonWidth, int buttonHeight, int scrollWidth,
                           int clientWidth) {
  const int w = buttonWidth, h = buttonHeight, g = scrollWidth, W = clientWidth;
  // Integer division: buttons 24 high give a pitch of 30, so 6 pixels between rows.
  const int d = h + h / 4;  // row pitch
  auto button = [&](int x, int row) { return BarControlPlace{x, row * d, w, h}; };
  BarLayout l;
  if (IsTallBarLayout(state)) {
    const int comboWidth = W - 2 * w - 2 * g;
    l.curDir = button(0, 0);
    l.dirCombo = {w + g, 0, comboWidth, h};
    l.view = button(0, 1);
    l.pathCombo = {w + g, d, comboWidth, h};
    l.viewers = button(0, 2);
    l.browse = button(w + g, 2);
    l.find = button(0, 3);
    l.grep = button(w + g, 3);
  } else {
    // With W=300, w=40 and g=16 the combo is 132 wide, from 56 to 188. The right-hand buttons then
    // start at 204 and 260, each after a gap of 16.
    const int comboWidth = W - 3 * w - 3 * g;
    l.curDir = button(0, 0);
    l.dirCombo = {w + g, 0, comboWidth, h};
    l.viewers = button(W - 2 * w - g, 0);
    l.find = button(W - w, 0);
    l.view = button(0, 1);
    l.pathCombo = {w + g, d, comboWidth, h};
    l.browse = button(W - 2 * w - g, 1);
    l.grep = button(W - w, 1);
  }
  return l;
}

BarSize BarMaxTrackSize(int state, int screenWidth, int screenHeight) {
  return {IsHorizontalEdge(state) ? screenWidth : screenWidth / 2,
          IsVerticalEdge(state) ? screenHeight : screenHeight / 2};
}

// When the result is false, minTrack is left unchanged.
bool BarMinTrackSize(int state, BarSize minClient, BarSize frame, BarSize& minTrack) {
  if (state != kStateFloating) return false;
  minTrack = {minClient.width + frame.width, minClient.height + frame.height};
  return true;
}
