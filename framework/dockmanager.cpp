/*
 * Moves control bars between the frame's dock areas and tool windows of their own, and places the
 * docked ones. Each known bar has an entry in m_entries, and m_layout knows the bar by that
 * entry's key. Docking and floating change the layout, parent and style, then ask for a new frame
 * layout; docked windows get their rectangles in TakeLayoutSpace. BeginDrag records the start of a
 * drag, and TargetAt then supplies both the outline and the final drop. Callers give screen
 * coordinates for docking, floating and dragging, while m_layout works in frame client
 * coordinates.
 */
#include "dockmanager.h"

#include <algorithm>
#include <cstdlib>

#include "capture_drag.h"
#include "controlbar.h"
#include "floatingbar.h"

using DockLayout::Side;

namespace {
DockLayout::Rect FromRect(const RECT& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
          static_cast<int>(r.bottom)};
}
RECT ToRect(const DockLayout::Rect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }

DWORD AlignOf(Side side) {
  switch (side) {
    case Side::kTop: return CBRS_ALIGN_TOP;
    case Side::kBottom: return CBRS_ALIGN_BOTTOM;
    case Side::kLeft: return CBRS_ALIGN_LEFT;
    case Side::kRight: return CBRS_ALIGN_RIGHT;
  }
  return 0;
}

// Inverse of AlignOf for a mask: top and left give 1 | 4 = 5. Other style bits are ignored, so a
// whole bar style can be passed.
unsigned SidesOf(DWORD align) {
  unsigned sides = 0;
  for (Side side : DockLayout::kSides)
    if (align & AlignOf(side)) sides |= DockLayout::SideBit(side);
  return sides;
}

std::optional<Side> SideOfDockBar(UINT id) {
  switch (id) {
    case AFX_IDW_DOCKBAR_TOP: return Side::kTop;
    case AFX_IDW_DOCKBAR_BOTTOM: return Side::kBottom;
    case AFX_IDW_DOCKBAR_LEFT: return Side::kLeft;
    case AFX_IDW_DOCKBAR_RIGHT: return Side::kRight;
  }
  return std::nullopt;
}

void ScreenToClientRect(HWND hWnd, RECT& r) {
  MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
}

// The drag outline, drawn by inverting so that drawing it again takes it away: thin where
// the bar would dock, thick where it would float.
void InvertOutline(const RECT& r, bool thick) {
  // The screen's own context is used because a floating target can lie outside the frame. Erasing
  // needs the same rectangle and thickness as the drawing did.
  HDC dc = GetDC(nullptr);
  RECT ring = r;
  for (int i = 0; i < (thick ? 3 : 1); ++i) {
    DrawFocusRect(dc, &ring);
    InflateRect(&ring, -1, -1);
  }
  ReleaseDC(nullptr, dc);
}
}  // namespace

CDockManager::CDockManager(CFrameWnd& frame) : m_frame(frame) {}

CDockManager::~CDockManager() {
  for (Entry& e : m_entries)
    if (e.bar->m_pDockManager == this) e.bar->m_pDockManager = nullptr;
}

CDockManager::Entry* CDockManager::Find(const CControlBar* bar) {
  for (Entry& e : m_entries)
    if (e.bar == bar) return &e;
  return nullptr;
}

const CDockManager::Entry* CDockManager::Find(const CControlBar* bar) const {
  for (const Entry& e : m_entries)
    if (e.bar == bar) return &e;
  return nullptr;
}

// The reference points into m_entries, so adding or forgetting a bar later can make it stale. Keys
// count up and are not reused.
CDockManager::Entry& CDockManager::Ensure(CControlBar* bar) {
  if (Entry* e = Find(bar)) return *e;
  m_entries.push_back(Entry{m_nextKey++, bar, nullptr, false, std::nullopt, RECT{}});
  bar->m_pDockManager = this;
  return m_entries.back();
}

void CDockManager::Forget(CControlBar* bar) {
  auto it = std::find_if(m_entries.begin(), m_entries.end(),
                         [&](const Entry& e) { return e.bar == bar; });
  if (it == m_entries.end()) return;
  m_layout.Remove(it->key);
  bar->m_pDockManager = nullptr;
  m_entries.erase(it);
}

CControlBar* CDockManager::FindBar(UINT id) const {
  for (const Entry& e : m_entries)
    if (e.bar->m_hWnd && static_cast<UINT>(GetDlgCtrlID(e.bar->m_hWnd)) == id) return e.bar;
  return nullptr;
}

bool CDockManager::IsFloating(const CControlBar* bar) const {
  const Entry* e = Find(bar);
  return e && e->isFloating;
}

unsigned CDockManager::AllowedSides(const CControlBar* bar) const {
  // A side needs the consent of both: top and bottom from the frame with top and left from the bar
  // leave top.
  return SidesOf(m_dwSides & bar->GetDockStyle());
}

void CDockManager::DockControlBar(CControlBar* bar, UINT dockBarId, const RECT* rect) {
  std::optional<Side> side = SideOfDockBar(dockBarId);
  unsigned allowed = AllowedSides(bar);
  if (!side) {
    // The framework's choice: the bar's own alignment, else the first side it may take.
    unsigned own = SidesOf(bar->GetBarStyle()) & allowed;
    // The order is top, bottom, left, right: a bar allowed on left and right, with neither as its
    // own alignment, gets left.
    for (Side s : DockLayout::kSides)
      if ((own ? own : allowed) & DockLayout::SideBit(s)) {
        side = s;
        break;
      }
  }
  if (!side) return;
  RECT client;
  if (rect) {
    client = *rect;
    ScreenToClientRect(m_frame.m_hWnd, client);
  }
  Dock(Ensure(bar), *side, rect ? &client : nullptr);
}

void CDockManager::Dock(Entry& e, Side side, const RECT* clientRect) {
  CControlBar* bar = e.bar;
  if (e.isFloating) {
    e.isFloating = false;
    // The bar goes back to the frame before its tool window is hidden, since a child of a hidden
    // window does not show.
    SetParent(bar->m_hWnd, m_frame.m_hWnd);
    ShowWindow(e.floating->m_hWnd, SW_HIDE);
  }
  if (clientRect)
    m_layout.Dock(e.key, side, FromRect(*clientRect));
  else
    m_layout.Dock(e.key, side);
  bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | AlignOf(side);
  bar->SetFloatingLayout(false);
  bar->SetOrientation(DockLayout::IsHorizontal(side));
  m_frame.RecalcLayout();
}

void CDockManager::FloatControlBar(CControlBar* bar, POINT screen) {
  Entry& e = Ensure(bar);
  // Side and rectangle must be read before Remove, after which the layout no longer has them. A
  // bar that already floats has no side here and keeps its earlier values for ToggleDocking.
  if (std::optional<Side> side = m_layout.SideOf(e.key)) {
    e.lastSide = side;
    e.lastRect = ToRect(m_layout.BarRect(e.key));
    m_layout.Remove(e.key);
  }
  bar->SetOrientation(true);
  bar->SetFloatingLayout(true);
  SIZE size = bar->CalcFixedLayout(true);
  RECT window = {screen.x, screen.y, screen.x + size.cx, screen.y + size.cy};
  // Grows the window outward so that the bar, not the caption, lands at screen: with a border of 3
  // and a caption of 16, a bar at (100, 100) gets a window starting at (97, 81).
  AdjustWindowRectEx(&window, CFloatingBarWnd::StyleFor(*bar), FALSE, CFloatingBarWnd::kExStyle);
  if (!e.floating) {
    e.floating = std::make_unique<CFloatingBarWnd>(*this, *bar);
    if (!e.floating->Create(m_frame.m_hWnd, window, bar->GetWindowText())) {
      e.floating.reset();
      m_frame.RecalcLayout();
      return;
    }
  }
  e.isFloating = true;
  SetParent(bar->m_hWnd, e.floating->m_hWnd);
  SetWindowPos(bar->m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  // A tool window kept from an earlier float has its old place and size, so both are set again.
  // With a hidden bar it is not shown, as it would be empty.
  SetWindowPos(e.floating->m_hWnd, nullptr, window.left, window.top, window.right - window.left,
               window.bottom - window.top,
               SWP_NOZORDER | SWP_NOACTIVATE | (bar->IsVisible() ? SWP_SHOWWINDOW : 0));
  bar->m_dwStyle &= ~CBRS_ALIGN_ANY;
  m_frame.RecalcLayout();
}

void CDockManager::ToggleDocking(CControlBar* bar) {
  Entry& e = Ensure(bar);
  if (!e.isFloating) {
    RECT r;
    GetWindowRect(bar->m_hWnd, &r);
    FloatControlBar(bar, POINT{r.left, r.top});
  } else if (e.lastSide && (AllowedSides(bar) & DockLayout::SideBit(*e.lastSide))) {
    // lastRect is already in client coordinates, so Dock is called directly; DockControlBar would
    // convert it as if it were on the screen.
    RECT r = e.lastRect;
    Dock(e, *e.lastSide, &r);
  } else {
    DockControlBar(bar);
  }
}

void CDockManager::ShowControlBar(CControlBar* bar, bool show) {
  ShowWindow(bar->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
  if (Entry* e = Find(bar); e && e->isFloating) ShowWindow(e->floating->m_hWnd, show ? SW_SHOWNA : SW_HIDE);
  m_frame.RecalcLayout();
}

void CDockManager::TakeLayoutSpace(RECT& free) {
  // Finds the bar behind a key and asks for its size; {0, 0} lets a hidden bar stay docked without
  // taking space.
  auto sizeOf = [this](int key, bool horizontal) {
    for (const Entry& e : m_entries) {
      if (e.key != key) continue;
      if (!e.bar->m_hWnd || !e.bar->IsVisible()) return DockLayout::Size{0, 0};
      SIZE s = e.bar->CalcFixedLayout(horizontal);
      return DockLayout::Size{static_cast<int>(s.cx), static_cast<int>(s.cy)};
    }
    return DockLayout::Size{0, 0};
  };
  DockLayout::Rect view = m_layout.Arrange(FromRect(free), sizeOf);
  for (const Entry& e : m_entries) {
    std::optional<Side> side = m_layout.SideOf(e.key);
    if (!side || !e.bar->m_hWnd || !e.bar->IsVisible()) continue;
    RECT r = ToRect(m_layout.BarRect(e.key));
    e.bar->SetOrientation(DockLayout::IsHorizontal(*side));
    SetWindowPos(e.bar->m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  free = ToRect(view);
}

CDockManager::DragTarget CDockManager::TargetAt(POINT cursor) const {
  POINT client = cursor;
  ScreenToClient(m_frame.m_hWnd, &client);
  DockLayout::Point at{static_cast<int>(client.x), static_cast<int>(client.y)};
  DockLayout::Point grab{static_cast<int>(m_grab.x), static_cast<int>(m_grab.y)};
  // Both shapes are computed because the side decides which one applies. The grab point turns with
  // the bar: a 200 by 30 bar held at (150, 10) is held at (10, 150) when it stands 30 by 200.
  auto sized = [&](bool horizontal) {
    SIZE s = m_dragSize[horizontal ? 1 : 0];
    return DockLayout::PlaceGrabbed(at, grab, {static_cast<int>(s.cx), static_cast<int>(s.cy)},
                                    horizontal != m_dragFromHorizontal);
  };
  DockLayout::Rect horizontal = sized(true), vertical = sized(false);
  std::optional<Side> side;
  // A negative state means Ctrl is down; then no side is looked for and the bar floats.
  if (GetKeyState(VK_CONTROL) >= 0)
    side = m_layout.DropSide(horizontal, vertical, AllowedSides(m_pDragBar));
  RECT r = ToRect(!side || DockLayout::IsHorizontal(*side) ? horizontal : vertical);
  MapWindowPoints(m_frame.m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return {side, r};
}

void CDockManager::BeginDrag(CControlBar* bar, HWND capture, POINT cursor) {
  if (m_dragging || !bar->m_hWnd) return;
  Entry& e = Ensure(bar);
  RECT r;
  GetWindowRect(bar->m_hWnd, &r);
  m_pDragBar = bar;
  m_grab = {cursor.x - r.left, cursor.y - r.top};
  std::optional<Side> side = m_layout.SideOf(e.key);
  m_dragFromHorizontal = e.isFloating || !side || DockLayout::IsHorizontal(*side);
  m_dragSize[1] = bar->CalcFixedLayout(true);
  m_dragSize[0] = bar->CalcFixedLayout(false);
  m_dragging = true;

  bool moved = false;
  POINT at = cursor;
  std::optional<DragTarget> shown;
  // Inverting the stored rectangle at its stored thickness again removes it, so at most one
  // outline is on the screen.
  auto hide = [&] {
    if (shown) InvertOutline(shown->rect, !shown->side);
    shown.reset();
  };
  auto show = [&] {
    hide();
    shown = TargetAt(at);
    InvertOutline(shown->rect, !shown->side);
  };
  int dragX = GetSystemMetrics(SM_CXDRAG), dragY = GetSystemMetrics(SM_CYDRAG);
  // A shorter move counts as a click: with a drag distance of 4, three pixels do nothing and four
  // start the drag. Once moved is set, returning to the start does not undo it.
  auto movedFar = [&] {
    return moved || std::abs(at.x - cursor.x) >= dragX || std::abs(at.y - cursor.y) >= dragY;
  };
  bool released = RunCaptureDrag(
      capture, at,
      [&](POINT) {
        moved = movedFar();
        if (moved) show();
      },
      [&](UINT vk) {
        if (vk == VK_CONTROL && moved) show();
      });
  bool drop = released && movedFar();
  // The outline goes before the drop moves any window; inverting over changed pixels would leave
  // marks.
  hide();
  m_dragging = false;
  // Looked up again because entries added or removed during the drag can leave e stale.
  Entry* dragged = Find(bar);  // gone if the bar went during the drag
  if (drop && dragged) {
    DragTarget target = TargetAt(at);
    if (target.side) {
      RECT client = target.rect;
      ScreenToClientRect(m_frame.m_hWnd, client);
      Dock(*dragged, *target.side, &client);
    } else {
      FloatControlBar(bar, POINT{target.rect.left, target.rect.top});
    }
  }
  // Kept until now because TargetAt reads the allowed sides through it.
  m_pDragBar = nullptr;
}
