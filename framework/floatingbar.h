// The tool window a floating control bar sits in: owned by the bar's frame, captioned with
// the bar's title. Its caption drags the bar (to dock it again or float it elsewhere), a
// double click on the caption docks it back, and its close box hides the bar.
#pragma once
#include <windows.h>

#include "wnd.h"

class CControlBar;
class CDockManager;

class CFloatingBarWnd : public CWnd {
 public:
  static constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  static constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
  static DWORD StyleFor(const CControlBar& bar);

  CFloatingBarWnd(CDockManager& manager, CControlBar& bar) : m_manager(manager), m_bar(bar) {}
  ~CFloatingBarWnd() override;

  BOOL Create(HWND owner, const RECT& windowRect, const std::string& title);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Follows the mouse from cursor (screen) with the edge hit until the button goes up;
  // Escape puts the bar back as it was.
  void DragEdge(UINT hit, POINT cursor);
  // The window around the bar at size, the corner opposite the dragged edge kept.
  void FitBar(SIZE size, const RECT& from, bool keepRight, bool keepBottom);

  CDockManager& m_manager;
  CControlBar& m_bar;
};
