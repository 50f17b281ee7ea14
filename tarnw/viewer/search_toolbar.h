// The viewer's search toolbar: Find Next, Find, Replace, Goto Line in Toolbar and Goto
// Line..., with the find-text combo box before them and the go-to-line combo box between.
// The keys typed in either box, their focus and their lists are handled here with the
// frame's active view.
#pragma once
#include "gdi_guard.h"
#include "history_combo.h"
#include "notify_combo.h"
#include "toolbar.h"

class CViewerView;

class CSearchToolBar : public CToolBar {
 public:
  // The bar with its buttons and both combo boxes; style: the main toolbar's bar style.
  BOOL Create(CFrameWnd* frame, DWORD style);

  THistoryCombo<CNotifyComboBox> m_findCombo;  // id 9998
  THistoryCombo<CNotifyComboBox> m_lineCombo;  // id 9999

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // The frame's active view, found on first need.
  CViewerView* View();
  BOOL CreateCombo(CNotifyComboBox& combo, int buttonIndex, UINT id);
  LRESULT OnKeyDown(WPARAM, LPARAM);
  LRESULT OnFocus(WPARAM, LPARAM);
  LRESULT OnKillFocus(WPARAM, LPARAM);
  void OnFindComboFocus() { m_findCombo.OnComboSetFocus(); }
  void OnLineComboFocus() { m_lineCombo.OnComboSetFocus(); }

  CViewerView* m_pView = nullptr;
  CFontObject m_font;
};
