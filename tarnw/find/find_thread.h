// One Find window: a user-interface thread of its own with its frame, document and form
// view. The bar makes it (through the factory table), lists it and starts it; the thread
// takes itself out of the bar's list when it ends.
#pragma once
#include "find_frame.h"
#include "find_view.h"
#include "window_thread.h"

class CFindThread : public TWindowThread<CWinThread, CFindDoc, CFindFrame, CFindView> {
 public:
  explicit CFindThread(const WindowContext& context);

 protected:
  std::unique_ptr<CFindView> MakeView() override;
};

// The factory the program gives the bar.
CWinThread* CreateFindThread(const WindowContext& context);
