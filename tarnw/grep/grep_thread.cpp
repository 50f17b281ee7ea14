#include "grep_thread.h"

#include "grep_resource.h"
#include "grep_view.h"
#include "prompts.h"

const char CGrepFrame::kExecutingMessage[] = "Grep currently executing.  Abort Grep before exiting.";

CGrepThread::CGrepThread(const WindowContext& context)
    : TWindowThread(context, IDR_GREP, ThreadApartment::kCom) {}

std::unique_ptr<CGrepView> CGrepThread::MakeView() { return std::make_unique<CGrepView>(Context()); }

BOOL CGrepFrame::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CFrameWnd::PreCreateWindow(cs)) return FALSE;
  // Room for the whole form (365 x 250 dialog units of an 8-point font) with the menu.
  LONG units = ::GetDialogBaseUnits();
  // With base units of 8 by 16 this is 365 * 8 / 4 + 16 = 746 by 250 * 16 / 8 + 16 = 516 pixels of
  // client area; the call below adds borders, caption and menu.
  RECT r = {0, 0, MulDiv(365, LOWORD(units), 4) + 16, MulDiv(250, HIWORD(units), 8) + 16};
  ::AdjustWindowRectEx(&r, cs.style, TRUE, cs.dwExStyle);
  cs.cx = r.right - r.left;
  cs.cy = r.bottom - r.top;
  return TRUE;
}

bool CGrepFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CGrepFrame> map[] = {
      OnMessage(WM_CLOSE, &CGrepFrame::OnClose),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFrameWnd::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CGrepFrame::OnClose(WPARAM wParam, LPARAM lParam) {
  CGrepView* view = dynamic_cast<CGrepView*>(GetActiveView());
  // An aborted search no longer counts as running, even if the engine has yet to return; the busy
  // guard in RunEngine covers that interval.
  if (view && view->IsSearching()) {
    AppMessageBox(kExecutingMessage, MB_OK | MB_ICONEXCLAMATION, m_hWnd);
    // Close and Exit set the closing mark; a refused close must not leave Abort dead.
    view->CloseRefused();
    RefuseClose();
    return 0;
  }
  return CFrameWnd::OnClose(wParam, lParam);
}

CWinThread* CreateGrepThread(const WindowContext& context) { return new CGrepThread(context); }
