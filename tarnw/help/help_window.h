// The help window: a viewer of the help file whose read-only mode cannot be switched off,
// with New, Open and the file commands disabled, titled "Tarnwick Help". It shows the topic
// asked for with its heading on the first visible line, and the contents' entries as links.
#pragma once
#include "viewer_thread.h"
#include "viewer_view.h"

class CHelpView : public CViewerView {
 public:
  explicit CHelpView(CViewerThread* thread) : CViewerView(thread) {}
  void OnInitialUpdate() override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnShowTopic(WPARAM topic, LPARAM);
  LRESULT OnLink(WPARAM, LPARAM lParam);
  void OnRefused() {}
  void OnUpdateRefused(CCmdUI* ui);
  void OnUpdateReadOnly(CCmdUI* ui);
};

class CHelpThread : public CViewerThread {
 public:
  using CViewerThread::CViewerThread;

 protected:
  std::unique_ptr<CViewerView> MakeView() override;
};

// The factory the program gives the help route.
CViewerThreadBase* CreateHelpThread(const WindowContext& context, const ViewerLaunch& launch);
