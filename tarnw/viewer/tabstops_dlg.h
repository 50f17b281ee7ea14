// The Tabs dialog: the tab stop positions of the selected paragraphs.
#pragma once
#include <windows.h>
#include <richedit.h>

#include "context_help_dialog.h"
#include "combobox.h"

class CTabStopsDlg : public CContextHelpDialog {
 public:
  static constexpr int kMaxTabStops = MAX_TAB_STOPS;  // 32

  CTabStopsDlg(const PARAFORMAT& format, CWnd* parent);

  PARAFORMAT m_pf;                        // after OK: exactly the tab stops
  LONG m_tabs[kMaxTabStops] = {};         // ascending, without duplicates
  int m_nCount = 0;

  const DWORD* GetHelpIds() const override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  // Adds the position typed in the combo box; FALSE when nothing was added.
  BOOL AddTabStop();

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Inserts in order; false for a value already there or a full table.
  bool Insert(LONG twips);
  void Remove(int index);
  void FillList();
  void UpdateButtons();
  void FocusText();
  // Reads the combo box's text as a position; false when it failed its checks.
  bool ReadPosition(int& twips);
  void SetDefaultButton(int id);

  void OnSet();
  void OnClear();
  void OnClearAll();
  void OnTextChanged();
  void OnSelectionChanged();

  CWnd m_btnClearAll, m_btnSet, m_btnClear;
  CComboBox m_combo;
};
