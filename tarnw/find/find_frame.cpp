#include "find_frame.h"

#include "document.h"
#include "find_view.h"
#include "prompts.h"

namespace {
constexpr char kStillSearching[] = "Find currently executing.  Abort Find before exiting.";
}

LRESULT CFindFrame::OnCloseRequest(WPARAM wParam, LPARAM lParam) {
  CFindView* view = dynamic_cast<CFindView*>(GetActiveView());
  if (view && view->IsSearching()) {
    AppMessageBox(kStillSearching, MB_OK, m_hWnd);
    view->CloseRefused();
    RefuseClose();
    return 0;
  }
  return OnClose(wParam, lParam);
}

bool CFindFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CFindFrame> map[] = {
      OnMessage(WM_CLOSE, &CFindFrame::OnCloseRequest),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}
