// The docking of a frame's control bars: four dock areas along the frame's edges (rows of
// bars, placed by DockLayout), floating bars in tool windows of their own, and the drag that
// moves a bar between them. The frame owns one once it enables docking; it lays the docked
// bars out as one of the frame's bars, after the bars added before it (the status bar).
#pragma once
#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "dock_layout.h"
#include "frame.h"

class CControlBar;
class CFloatingBarWnd;

class CDockManager : public IFrameBar {
 public:
  explicit CDockManager(CFrameWnd& frame);
  ~CDockManager() override;
  CDockManager(const CDockManager&) = delete;
  CDockManager& operator=(const CDockManager&) = delete;

  // The sides (CBRS_ALIGN_*) the frame lets bars dock on.
  void EnableDocking(DWORD alignMask) { m_dwSides = alignMask; }

  // Docks bar in the area of dockBarId (AFX_IDW_DOCKBAR_*; 0: the one of its alignment, or
  // the first it may dock on), where rect (screen coordinates) lies if given.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
  // Floats bar in its tool window, the bar's top left at screen.
  void FloatControlBar(CControlBar* bar, POINT screen);
  // A docked bar floats where it is; a floating one docks where it was docked last.
  void ToggleDocking(CControlBar* bar);
  // Shows or hides bar and, when it floats, its tool window.
  void ShowControlBar(CControlBar* bar, bool show);
  // The bar is going: nothing of it is kept.
  void Forget(CControlBar* bar);
  // The bar of window id among the docked and floating ones; null if none.
  CControlBar* FindBar(UINT id) const;
  bool IsFloating(const CControlBar* bar) const;

  // Drags bar from cursor (screen) with the mouse captured by capture (the bar itself, or
  // its tool window by the caption) until the button goes up, Escape or the right button
  // cancels, or capture is lost; then docks or floats it where it was let go. Holding Ctrl
  // keeps it from docking.
  void BeginDrag(CControlBar* bar, HWND capture, POINT cursor);
  bool IsDragging() const { return m_dragging; }

  void TakeLayoutSpace(RECT& free) override;
  void UpdateCommandUI(CFrameWnd&) override {}

 private:
  struct Entry {
    int key;
    CControlBar* bar;
    std::unique_ptr<CFloatingBarWnd> floating;  // made when it first floats, then kept
    bool isFloating = false;
    std::optional<DockLayout::Side> lastSide;  // where it was docked last
    RECT lastRect{};                           // there, in frame client coordinates
  };
  Entry* Find(const CControlBar* bar);
  const Entry* Find(const CControlBar* bar) const;
  Entry& Ensure(CControlBar* bar);
  void Dock(Entry& e, DockLayout::Side side, const RECT* clientRect);
  unsigned AllowedSides(const CControlBar* bar) const;
  // Where a drag at cursor would put the bar: the side (none: floating) and its rectangle
  // in screen coordinates.
  struct DragTarget {
    std::optional<DockLayout::Side> side;
    RECT rect;
  };
  DragTarget TargetAt(POINT cursor) const;

  CFrameWnd& m_frame;
  DWORD m_dwSides = 0;
  DockLayout::Layout m_layout;
  std::vector<Entry> m_entries;
  int m_nextKey = 1;

  // The drag that runs now.
  bool m_dragging = false;
  CControlBar* m_pDragBar = nullptr;
  POINT m_grab{};
  SIZE m_dragSize[2]{};  // [horizontal]
  bool m_dragFromHorizontal = true;
};
