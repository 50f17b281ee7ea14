/*
 * Finds the help id of a control and shows help text in a small topmost window near it.
 * ShowHelpPopup measures the text, places the window and hands it a heap-allocated Popup through
 * the window's user data. From then on PopupProc draws the text, turns the next user action into a
 * close request and deletes the Popup on destruction. Messages also arrive before the pointer is
 * set and after it is cleared, so the handlers check it for null.
 */
#include "help_popup.h"

#include "gdi_guard.h"

namespace {

const char kPopupClass[] = "TarnwickHelpPopup";
constexpr int kMargin = 6;
constexpr int kMaxTextWidth = 280;

struct Popup {
  std::string text;
  HWND focusBefore;  // where the focus goes back; null once the user moved it
  // A stock font, which is not deleted with the popup.
  HFONT font;
  // Set once closing begins, so that the focus and capture changes this causes are not taken for
  // user actions.
  bool closing = false;
};

Popup* PopupOf(HWND wnd) { return reinterpret_cast<Popup*>(::GetWindowLongPtrA(wnd, GWLP_USERDATA)); }

// Posts the close instead of destroying the window, so the message being handled finishes first;
// repeated requests post nothing more.
void RequestClose(HWND wnd, Popup& popup) {
  if (popup.closing) return;
  popup.closing = true;
  ::PostMessageA(wnd, WM_CLOSE, 0, 0);
}

LRESULT CALLBACK PopupProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = ::BeginPaint(wnd, &ps);
      if (Popup* popup = PopupOf(wnd)) {
        RECT r;
        ::GetClientRect(wnd, &r);
        ::InflateRect(&r, -kMargin, -kMargin);
        CSelectObject font(dc, popup->font);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
        ::DrawTextA(dc, popup->text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
      }
      ::EndPaint(wnd, &ps);
      return 0;
    }
    // Whatever the user does next closes it: a click (the popup holds the mouse, so a click
    // elsewhere comes here too), a key, or another window taking the focus.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CAPTURECHANGED:
      if (Popup* popup = PopupOf(wnd)) RequestClose(wnd, *popup);
      return 0;
    case WM_KILLFOCUS:
      // Unless the popup is closing anyway, the focus went where the user put it: it stays.
      if (Popup* popup = PopupOf(wnd); popup && !popup->closing) {
        popup->focusBefore = nullptr;
        RequestClose(wnd, *popup);
      }
      return 0;
    case WM_CLOSE:
      if (Popup* popup = PopupOf(wnd)) {
        // Must precede SetFocus, which sends WM_KILLFOCUS to this window at once; that handler
        // would otherwise forget focusBefore and request another close.
        popup->closing = true;
        if (popup->focusBefore && ::IsWindow(popup->focusBefore)) ::SetFocus(popup->focusBefore);
      }
      ::DestroyWindow(wnd);
      return 0;
    case WM_DESTROY:
      if (Popup* popup = PopupOf(wnd)) {
        ::SetWindowLongPtrA(wnd, GWLP_USERDATA, 0);
        // ReleaseCapture sends WM_CAPTURECHANGED here; with the user data already cleared, that
        // handler no longer reaches the Popup about to be deleted.
        if (::GetCapture() == wnd) ::ReleaseCapture();
        delete popup;
      }
      return 0;
    default:
      return ::DefWindowProcA(wnd, message, wParam, lParam);
  }
}

bool RegisterPopupClass() {
  WNDCLASSA wc = {};
  if (::GetClassInfoA(::GetModuleHandleA(nullptr), kPopupClass, &wc)) return true;
  wc.lpfnWndProc = PopupProc;
  wc.hInstance = ::GetModuleHandleA(nullptr);
  wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
  // Windows takes a system colour as a class brush in the form of its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_INFOBK + 1);
  wc.lpszClassName = kPopupClass;
  // Another thread may have registered the class since the check above, which is just as good.
  return ::RegisterClassA(&wc) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// Climbs from the control through its parents while they are child windows, so a top-level dialog
// itself is not looked up. With the table {100, 5, 0, 0}, an edit field 1001 inside combo box 100
// yields 5, and control becomes the combo box. Without a hit, control is unchanged.
DWORD HelpIdOfControl(HWND& control, const DWORD* ids) {
  if (!ids) return 0;
  for (HWND wnd = control; wnd && (::GetWindowLongA(wnd, GWL_STYLE) & WS_CHILD); wnd = ::GetParent(wnd)) {
    const DWORD id = static_cast<DWORD>(::GetDlgCtrlID(wnd));
    for (const DWORD* row = ids; row[0] || row[1]; row += 2) {
      if (row[0] == id) {
        control = wnd;
        return row[1];
      }
    }
  }
  return 0;
}

HWND ShowHelpPopup(HWND control, const std::string& text) {
  if (!RegisterPopupClass() || !::IsWindow(control)) return nullptr;
  // The focus is recorded before the popup takes it.
  Popup* popup = new Popup{text, ::GetFocus(), static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))};
  // The text's size in the popup's font, wrapped at a readable width.
  RECT textRect = {0, 0, kMaxTextWidth, 0};
  {
    CScreenDC dc;
    CSelectObject font(dc.Get(), popup->font);
    ::DrawTextA(dc.Get(), text.c_str(), -1, &textRect, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
  }
  // Margins and a one-pixel border on both sides: a text of 200 by 26 needs a window of 214 by 40.
  const int cx = textRect.right + 2 * kMargin + 2, cy = textRect.bottom + 2 * kMargin + 2;
  // Below the control, moved back onto the screen when it would leave it.
  RECT anchor;
  ::GetWindowRect(control, &anchor);
  const int screenX = ::GetSystemMetrics(SM_CXSCREEN), screenY = ::GetSystemMetrics(SM_CYSCREEN);
  int x = anchor.left + 8, y = anchor.bottom + 2;
  // On a screen 768 high, a control from 740 to 760 would put a popup 40 high at 762, ending at
  // 802; it goes above, to 698. The clamps to 0 come last, so the top left corner stays visible.
  if (y + cy > screenY) y = anchor.top - cy - 2;
  if (x + cx > screenX) x = screenX - cx;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  HWND owner = control;
  while (::GetWindowLongA(owner, GWL_STYLE) & WS_CHILD) owner = ::GetParent(owner);
  HWND wnd = ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP | WS_BORDER,
                               x, y, cx, cy, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
  // The window never received the Popup, so it is deleted here; after the hand-over WM_DESTROY
  // does that.
  if (!wnd) {
    delete popup;
    return nullptr;
  }
  ::SetWindowLongPtrA(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(popup));
  ::SetWindowTextA(wnd, text.c_str());
  ::ShowWindow(wnd, SW_SHOWNA);
  ::UpdateWindow(wnd);
  ::SetCapture(wnd);
  ::SetFocus(wnd);
  return wnd;
}
