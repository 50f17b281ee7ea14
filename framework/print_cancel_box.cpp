/*
 * Shows a box with a Cancel button during a print job and pumps the thread's messages so that it
 * can respond. The constructor stores the box in t_box, where PrintAbortProc finds it to route its
 * keys and read its flag. Cancelling sets that flag and closes nothing: the job stops when it next
 * asks, and the box stays until it is destroyed.
 */
#include "print_cancel_box.h"

#include "app.h"
#include "exceptions.h"
#include "framework_res.h"

namespace {
thread_local CPrintCancelBox* t_box = nullptr;
constexpr int kPageTextId = 100;
}  // namespace

// The previous target is restored on destruction, so boxes on one thread must be destroyed in the
// reverse order of their creation.
CPrintCancelBox::CPrintCancelBox(HWND owner, const std::string& title) : m_previous(t_box) {
  t_box = this;
  CWinApp* app = TheApp();
  const int cx = 300, cy = 130;
  RECT r{};
  // The box is centred on the owner: edges at 100 and 900 put its left side at (1000 - 300) / 2 =
  // 350.
  GetWindowRect(owner ? owner : GetDesktopWindow(), &r);
  CreateEx(WS_EX_DLGMODALFRAME, nullptr, app ? app->AppTitle().c_str() : "",
           WS_POPUP | WS_CAPTION | WS_VISIBLE, (r.left + r.right - cx) / 2,
           (r.top + r.bottom - cy) / 2, cx, cy, owner, nullptr);
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND name = CreateWindowExA(0, "STATIC", FrameworkString(IDS_FW_PRINTING, title).c_str(),
                              WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 10, 10, cx - 26,
                              20, m_hWnd, nullptr, nullptr, nullptr);
  m_hPageText = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_CENTER, 10, 32,
                                cx - 26, 20, m_hWnd, reinterpret_cast<HMENU>(kPageTextId),
                                nullptr, nullptr);
  HWND cancel = CreateWindowExA(0, "BUTTON", FrameworkString(IDS_FW_CANCEL).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                                (cx - 80) / 2, 62, 80, 24, m_hWnd,
                                reinterpret_cast<HMENU>(IDCANCEL), nullptr, nullptr);
  for (HWND h : {name, m_hPageText, cancel}) ::SendMessageA(h, WM_SETFONT, (WPARAM)font, 0);
  // Painted at once, since messages are not pumped until the job first calls the abort procedure.
  UpdateWindow(m_hWnd);
}

CPrintCancelBox::~CPrintCancelBox() {
  t_box = m_previous;
  DestroyWindow();
}

void CPrintCancelBox::ShowPage(unsigned page) {
  ::SetWindowTextA(m_hPageText, FrameworkString(IDS_FW_PRINTING_PAGE, std::to_string(page)).c_str());
}

bool CPrintCancelBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // Cancel by its button, Escape or the caption's close.
  const bool cancel = (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) ||
                      (message == WM_CLOSE) ||
                      (message == WM_KEYDOWN && wParam == VK_ESCAPE);
  if (!cancel) return CWnd::OnWndMsg(message, wParam, lParam, result);
  m_bCancelled = true;
  // The greyed button shows that the request was taken. Returning true keeps WM_CLOSE from the
  // base class, so the window survives until the job has unwound.
  EnableWindow(GetDlgItem(IDCANCEL), FALSE);
  result = 0;
  return true;
}

BOOL CALLBACK PrintAbortProc(HDC, int) {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // Not ours to swallow: the thread's loop ends after the job.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return FALSE;
    }
    // Handles Tab and Enter in the box and turns Escape into IDCANCEL; a message used here must
    // not be dispatched again.
    if (t_box && t_box->m_hWnd && IsDialogMessageA(t_box->m_hWnd, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return !(t_box && t_box->Cancelled());
}
