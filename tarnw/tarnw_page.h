// The general page of the options: the bar's docking flags, the launcher's choices with
// the exception list, the histories' maxima, the tray icon and the browse filters. It
// works on the bar reached through the application.
#pragma once
#include <string>

#include "listbox.h"
#include "propsheet.h"
#include "spinbutton.h"

class CTarnwDlg;

class CTarnwPropertyPage : public CPropertyPage {
 public:
  CTarnwPropertyPage();

  int m_bAlwaysOnTop, m_bAutoHide;
  int m_bCheckAssoc, m_bAskAssoc, m_bChangeDirFromPath, m_bExternViewer;
  std::string m_strExternViewerName;
  int m_nDirMaxHistory, m_nPathMaxHistory;
  int m_bSystemTray;
  std::string m_strException;  // the new exception's text

  CWnd m_exceptionEdit;
  CListBox m_exceptionList;
  CSpinButtonCtrl m_dirSpin, m_pathSpin;

  // The messages of the general page.
  static const char kSelectException[];

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnApply() override;
  void OnReset() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CTarnwDlg& Bar() const;
  void EnableExceptionControls(bool enable);
  void EnableExternViewerControls(bool enable);
  void FillExceptionList();

  void OnChanged();
  void OnCheckAssoc();
  void OnExternViewer();
  void OnExternViewerBrowse();
  void OnAddException();
  void OnExceptionKillFocus();
  void OnDelException();
  void OnClearExceptions();
  void OnBrowseFilters();
  LRESULT OnVKeyToItem(WPARAM, LPARAM);

  bool m_bLoading = false;  // the controls are being filled: no change marks
};
