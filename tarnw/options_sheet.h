// The options sheet: the general page and the viewer page over the bar's settings, with a
// Help button. While its window exists the application's Help command shows its topic.
#pragma once
#include "propsheet.h"
#include "tarnw_page.h"
#include "viewer_page.h"

class COptionsSheet : public CPropertySheet {
 public:
  // parent: the bar, disabled while the sheet runs so that it cannot exit under it.
  explicit COptionsSheet(CWnd* parent);

  CTarnwPropertyPage m_tarnwPage;
  CViewerPropertyPage m_viewerPage;

 protected:
  void OnInitSheet() override;
  void PostNcDestroy() override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnHelp();
  LRESULT OnHelpKey(WPARAM, LPARAM);
};
