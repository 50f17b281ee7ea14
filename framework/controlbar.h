// Control bars: the toolbars and the status bar of a frame. A bar keeps its bar style (where
// it is aligned, tool tips, fly-by prompts, dynamic sizing) apart from its window style, says
// how big it wants to be laid horizontally or vertically, and refreshes its buttons or panes
// from the frame's update handlers when the thread is idle.
#pragma once
#include <windows.h>

#include "frame.h"
#include "framework_res.h"

class CDockManager;

// Bar styles, passed in the style of Create together with the WS_ bits.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0400;
constexpr DWORD CBRS_ALL = 0xF430;
// The window styles that bar styles share bits with are stripped before creation.
constexpr DWORD kBarStyleMask = 0xFFFF;

// The dock areas of a frame (the standard bars' ids are in framework_res.h).
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
// A toolbar separator, and the status bar's message pane.
constexpr UINT ID_SEPARATOR = 0;

class CControlBar : public CWnd, public IFrameBar {
 public:
  ~CControlBar() override;

  DWORD GetBarStyle() const { return m_dwStyle; }
  void SetBarStyle(DWORD style) { m_dwStyle = style & CBRS_ALL; }
  // The sides (CBRS_ALIGN_*) the bar may dock on; 0: never docked or floated.
  void EnableDocking(DWORD alignMask) { m_dwDockStyle = alignMask & CBRS_ALIGN_ANY; }
  DWORD GetDockStyle() const { return m_dwDockStyle; }

  // The outer size the bar wants when laid horizontally (top, bottom, floating) or vertically.
  virtual SIZE CalcFixedLayout(bool horizontal) = 0;
  // Lays the bar's contents out one way or the other before it is placed.
  virtual void SetOrientation(bool horizontal) {}
  // A floating bar with CBRS_SIZE_DYNAMIC whose tool window's edge is dragged lays itself out
  // for the length asked, a width (byWidth) or a height, and returns its outer size then.
  // Other bars keep their one-row size.
  virtual SIZE CalcDynamicLayout(int length, bool byWidth) { return CalcFixedLayout(true); }
  // Floating, a bar keeps the layout its user gave it; docked it goes back to its fixed one.
  virtual void SetFloatingLayout(bool floating) {}
  // Refreshes buttons or panes from target's update handlers; disableIfNoHandler disables
  // the elements whose command nobody handles.
  virtual void OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler) = 0;

  // A bar of its own takes the edge of its alignment; a bar that docks or floats is placed
  // by the frame's dock manager instead.
  void TakeLayoutSpace(RECT& free) override;

  // The frame the bar belongs to, docked or floating.
  CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
  bool IsFloating() const;
  // The bar's own visibility, whatever its frame's.
  bool IsVisible() const;

 protected:
  // Creates the bar's window of class className as a child of parent and adds it to the
  // frame's bars; style holds WS_ and CBRS_ bits, classStyle the class's own.
  BOOL CreateBar(const char* className, CFrameWnd* parent, DWORD style, DWORD classStyle,
                 UINT id);
  // Shows the command's prompt in the frame's message pane (fly-by); 0: the idle message.
  void ShowPrompt(UINT id);

  DWORD m_dwStyle = 0;
  DWORD m_dwDockStyle = 0;
  CFrameWnd* m_pDockSite = nullptr;
  CDockManager* m_pDockManager = nullptr;  // set while docked or floating

 private:
  friend class CDockManager;
};
