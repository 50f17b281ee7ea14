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

  CFloatingBarWnd(CDockManager& manager, CControlBar& bar) : m_manager(manager), m_bar(bar) {}
  ~CFloatingBarWnd() override;

  BOOL Create(HWND owner, const RECT& windowRect, const std::string& title);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CDockManager& m_manager;
  CControlBar& m_bar;
};
