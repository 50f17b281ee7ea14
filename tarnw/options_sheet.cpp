/*
 * Joins the two option pages in one sheet, the general page first, and holds the application's
 * m_bOptionsSheet at 1 from OnInitSheet until PostNcDestroy. The ID_HELP command and the WM_HELP
 * message both end in OnHelp, which opens the sheet's help topic.
 */
#include "options_sheet.h"

#include "framework_res.h"
#include "options_resource.h"
#include "tarnwapp.h"

COptionsSheet::COptionsSheet(CWnd* parent)
    : CPropertySheet(TheApp()->LoadString(IDS_OPTIONS_SHEET), parent) {
  SetHelpButton();
  AddPage(&m_tarnwPage);
  AddPage(&m_viewerPage);
}

void COptionsSheet::OnInitSheet() { TheTarnwApp()->m_bOptionsSheet = 1; }

void COptionsSheet::PostNcDestroy() {
  TheTarnwApp()->m_bOptionsSheet = 0;
  CPropertySheet::PostNcDestroy();
}

bool COptionsSheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<COptionsSheet> map[] = {
      OnCommand(ID_HELP, &COptionsSheet::OnHelp),
      OnMessage(WM_HELP, &COptionsSheet::OnHelpKey),
  };
  // The sheet's own map is tried first; the base class gets what it leaves unhandled.
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CPropertySheet::OnWndMsg(message, wParam, lParam, result);
}

void COptionsSheet::OnHelp() { TheApp()->WinHelp(m_hWnd, HELP_CONTEXT, HID_OPTIONS_SHEET); }

LRESULT COptionsSheet::OnHelpKey(WPARAM, LPARAM) {
  OnHelp();
  return TRUE;
}
