// A dialog that is an application desktop toolbar of the shell: it docks at a screen edge
// (the shell keeps other windows out of its space) or floats, can hide itself at its edge
// and stay on top. The user drags it to another edge, sizes its thickness at its inner
// border, and floats it by dropping it away from the edges or dragging with Ctrl held.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include "dialog.h"
#include "edge_geometry.h"

// The docking record, kept byte for byte as the settings value "State".
struct EdgeBarState {
  UINT size;         // 48 when kept; when applied, the count of leading bytes taken
  int state;         // ABE_LEFT..ABE_BOTTOM, kStateFloating, kStateUnregistered
  BOOL autoHide;     // hides itself at its edge
  BOOL alwaysOnTop;  // topmost window
  int dockSize[4];   // thickness when docked, by edge: width at left/right, height at top/bottom
  RECT floatRect;    // the floating window, in screen pixels
};
static_assert(sizeof(EdgeBarState) == 48, "the stored record is 48 bytes");

// The message the shell's notifications arrive as ("AppBarNotify"). The program calls this
// once before any window exists; later calls return the same message.
UINT RegisterAppBarNotifyMessage();

// The shell call behind every toolbar message; tests put a recording one in its place.
using AppBarMessageFunction = UINT_PTR(WINAPI*)(DWORD message, PAPPBARDATA data);
// Installs fn (null restores SHAppBarMessage); returns the previous function.
AppBarMessageFunction SetAppBarMessageFunction(AppBarMessageFunction fn);

class CEdgeBarDialog : public CDialog {
 public:
  explicit CEdgeBarDialog(UINT templateId, CWnd* parent = nullptr);

  // One toolbar message for this window; the rectangle, when given, goes in and comes back.
  UINT_PTR ShellBarMessage(DWORD message, int edge, LPARAM lParam = 0, RECT* rect = nullptr);

  // Applies a docking state: registers, places and orders the window accordingly.
  void SetState(int state);
  // Takes the leading record.size bytes (at most 48) of record and applies the result.
  void SetState(const EdgeBarState& record);
  // The record in force.
  const EdgeBarState& GetState() const { return m_record; }
  // The state a drag proposes, else the record's.
  int EffectiveState() const;
  // The state under the mouse during a drag; kStateUnregistered when none is going on.
  int ProposedState() const { return m_proposedState; }

  // EdgeGeometry::kAllow* flags.
  UINT AllowedStates() const { return m_allowedStates; }
  void SetAllowedStates(UINT flags) { m_allowedStates = flags; }
  // The client size snaps to these steps while the user sizes the window; a zero step
  // forbids sizing across the edge it measures.
  void SetSizingSteps(int horizontal, int vertical);
  int HorizontalStep() const { return m_stepX; }
  int VerticalStep() const { return m_stepY; }

  BOOL IsFullScreenAppOpen() const { return m_fullScreenApp; }
  // Whether an auto-hide window is slid out.
  BOOL IsShown() const { return m_shown; }
  // The taskbar's last known ABM_GETSTATE bits.
  UINT TaskbarState() const { return m_taskbarState; }

  // The edge whose auto-hide bar this window is, or -1.
  int FindAutoHideEdge();
  int NearestEdge(UINT allowed, POINT point) const;
  int ProposedStateAt(POINT point) const;
  // The docked window rectangle for state, with the shell's room; floating: rect untouched.
  void ComputeDockedRect(int state, RECT& rect);
  // Where an auto-hide window shows or hides; FALSE when the window does not auto-hide.
  BOOL PlaceForAutoHide(BOOL show, RECT& rect) const;
  // Slides an auto-hide window out or back.
  void RevealAutoHidden(BOOL show);
  // Moves the window to rect, sliding it there when full-window dragging is on.
  void AnimateToRect(const RECT& rect);

 protected:
  // After every SetState (proposed FALSE) and during a drag (proposed TRUE).
  virtual void OnDockStateChanged(BOOL proposed, int state);
  // The shell refused auto-hide on the edge: another window holds it.
  virtual void OnAutoHideRefused();
  virtual void OnFullScreenAppChange(BOOL open);
  virtual void OnTaskbarPositionChange();
  // changedMask and state are ABM_GETSTATE bits.
  virtual void OnTaskbarStateChange(UINT changedMask, UINT state);
  virtual void OnArrangeWindows(BOOL beginning);

  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // Derived bars add their own steps around these.
  LRESULT OnCreate(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);

 private:
  LRESULT OnWindowPosChanged(WPARAM, LPARAM);
  LRESULT OnActivate(WPARAM, LPARAM);
  LRESULT OnTimer(WPARAM, LPARAM);
  LRESULT OnNcMouseMove(WPARAM, LPARAM);
  LRESULT OnNcHitTest(WPARAM, LPARAM);
  LRESULT OnEnterSizeMove(WPARAM, LPARAM);
  LRESULT OnMoving(WPARAM, LPARAM);
  LRESULT OnSizing(WPARAM, LPARAM);
  LRESULT OnExitSizeMove(WPARAM, LPARAM);
  LRESULT OnAppBarNotify(WPARAM, LPARAM);

  EdgeBarState m_record;
  UINT m_taskbarState;
  UINT m_allowedStates = 0;
  int m_stepX = 0, m_stepY = 0;
  int m_proposedState = EdgeGeometry::kStateUnregistered;
  BOOL m_fullScreenApp = FALSE;
  BOOL m_shown = FALSE;
};
