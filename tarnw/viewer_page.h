// The viewer page of the options: read-only default, word wrap, tab size and the viewer's
// font, on the bar reached through the application.
#pragma once
#include <string>

#include "propsheet.h"
#include "spinbutton.h"

class CTarnwDlg;

class CViewerPropertyPage : public CPropertyPage {
 public:
  CViewerPropertyPage();

  int m_bReadOnly, m_bWordWrap, m_nSpacesPerTab;
  std::string m_strFontName;
  int m_nFontSize;
  std::string m_strFont;  // "%s %dpt" of the face name and size

  CSpinButtonCtrl m_tabSpin;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnReset() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CTarnwDlg& Bar() const;
  void OnChanged();
  void OnFontBrowse();

  bool m_bLoading = false;  // the controls are being filled: no change marks
};
