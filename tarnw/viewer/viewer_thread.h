// One viewer: a user-interface thread of its own with one frame, document and rich-edit
// view that show and edit a file. The launcher makes it (through the factory table), lists
// it and starts it; the thread takes itself out of the bar's list when it ends.
#pragma once
#include "main_frame.h"
#include "viewer_doc.h"
#include "viewer_view.h"
#include "window_thread.h"

class CViewerThread
    : public TWindowThread<CViewerThreadBase, CViewerDoc, CMainFrame, CViewerView> {
 public:
  CViewerThread(const WindowContext& context, const ViewerLaunch& launch);

  ViewerLaunch m_launch;        // this launch's own copies of the bar's settings

 protected:
  std::unique_ptr<CViewerDoc> MakeDocument() override;
  std::unique_ptr<CViewerView> MakeView() override;
  void BeforeWindow() override;
  void AfterWindowShown() override;
};

// The factory the program gives the launcher.
CViewerThreadBase* CreateViewerThread(const WindowContext& context, const ViewerLaunch& launch);
