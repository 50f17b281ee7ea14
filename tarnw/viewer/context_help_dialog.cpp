/*
 * Gives a dialog context help: OnInitDialog adds the question-mark style, and WM_HELP and
 * WM_CONTEXTMENU are passed to WinHelp with the table from GetHelpIds, which a derived dialog
 * overrides to supply its own topics.
 */
#include "context_help_dialog.h"

#include "app.h"

BOOL CContextHelpDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  LONG exStyle = ::GetWindowLongA(m_hWnd, GWL_EXSTYLE);
  ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, exStyle | WS_EX_CONTEXTHELP);
  return TRUE;
}

bool CContextHelpDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CContextHelpDialog> map[] = {
      OnMessage(WM_HELP, &CContextHelpDialog::OnHelp),
      OnMessage(WM_CONTEXTMENU, &CContextHelpDialog::OnContextMenu),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CContextHelpDialog::OnHelp(WPARAM, LPARAM lParam) {
  const HELPINFO* info = reinterpret_cast<const HELPINFO*>(lParam);
  // For a menu item hItemHandle is a menu handle, so only HELPINFO_WINDOW may be cast to a window.
  if (info && info->iContextType == HELPINFO_WINDOW)
    TheApp()->WinHelp(static_cast<HWND>(info->hItemHandle), HELP_WM_HELP,
                      reinterpret_cast<ULONG_PTR>(GetHelpIds()));
  return 0;
}

LRESULT CContextHelpDialog::OnContextMenu(WPARAM wParam, LPARAM) {
  TheApp()->WinHelp(reinterpret_cast<HWND>(wParam), HELP_CONTEXTMENU,
                    reinterpret_cast<ULONG_PTR>(GetHelpIds()));
  return 0;
}
