/*
 * Shows the system's message box while subclassing it to answer help requests itself. A
 * thread-local pointer hands the call's BoxHelp to a creation hook, which attaches it to the box
 * as a window property and swaps in BoxProc. From then on F1 and the Help button both end in
 * AskHelp.
 */
#include "message_box_help.h"

#include <cstring>

#include "app.h"

namespace {
const char kBoxHelpProp[] = "TarnwickBoxHelp";

struct BoxHelp {
  HWND owner;
  DWORD context;
  WNDPROC oldProc;
  HHOOK hook;
};
thread_local BoxHelp* t_pendingBox = nullptr;

void AskHelp(HWND box, const BoxHelp& help, const HELPINFO& info) {
  if (help.context) {
    if (CWinApp* app = TheApp()) app->WinHelp(box, HELP_CONTEXT, help.context);
  } else if (help.owner) {
    // WM_HELP carries a non-const pointer, so the owner gets a copy; the send is synchronous, so a
    // local one lasts long enough.
    HELPINFO copy = info;
    ::SendMessageA(help.owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&copy));
  }
}

LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  BoxHelp* help = static_cast<BoxHelp*>(::GetPropA(box, kBoxHelpProp));
  if (!help) return ::DefWindowProcA(box, message, wParam, lParam);
  // Fetched up front because WM_NCDESTROY removes the subclassing below, yet must still reach the
  // old procedure.
  WNDPROC oldProc = help->oldProc;
  if (message == WM_HELP && lParam) {
    AskHelp(box, *help, *reinterpret_cast<const HELPINFO*>(lParam));
    // Stopping here keeps the box's own procedure from passing F1 to the owner again.
    return TRUE;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == IDHELP) {
    // The Help button's command brings no HELPINFO, so one is built from the button and the cursor
    // position.
    HELPINFO info = {};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = IDHELP;
    info.hItemHandle = ::GetDlgItem(box, IDHELP);
    info.dwContextId = help->context;
    ::GetCursorPos(&info.MousePos);
    AskHelp(box, *help, info);
    return 0;
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(oldProc));
    ::RemovePropA(box, kBoxHelpProp);
  }
  return ::CallWindowProcA(oldProc, box, message, wParam, lParam);
}

// The first top-level dialog the box call makes is the box.
LRESULT CALLBACK BoxCreationHook(int code, WPARAM wParam, LPARAM lParam) {
  BoxHelp* help = t_pendingBox;
  if (code == HCBT_CREATEWND && help) {
    HWND h = reinterpret_cast<HWND>(wParam);
    const CREATESTRUCTA* cs = reinterpret_cast<const CBT_CREATEWNDA*>(lParam)->lpcs;
    char cls[16] = {};
    ::GetClassNameA(h, cls, sizeof(cls));
    if (!(cs->style & WS_CHILD) && std::strcmp(cls, "#32770") == 0) {
      // Cleared at once, so that dialogs created later on this thread are not subclassed with this
      // box's data.
      t_pendingBox = nullptr;
      ::SetPropA(h, kBoxHelpProp, help);
      help->oldProc = reinterpret_cast<WNDPROC>(
          ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxProc)));
    }
  }
  return ::CallNextHookEx(help ? help->hook : nullptr, code, wParam, lParam);
}
}  // namespace

int MessageBoxWithHelp(HWND owner, const char* text, const char* caption, UINT type,
                       DWORD helpContext) {
  BoxHelp help = {owner, helpContext, nullptr, nullptr};
  // The previous pointer is put back afterwards, so calls can nest. BoxHelp can live on the stack
  // because MessageBoxA returns only when the box is gone.
  BoxHelp* outer = t_pendingBox;
  t_pendingBox = &help;
  help.hook = ::SetWindowsHookExA(WH_CBT, BoxCreationHook, nullptr, ::GetCurrentThreadId());
  int answer = ::MessageBoxA(owner, text, caption, type);
  if (help.hook) ::UnhookWindowsHookEx(help.hook);
  t_pendingBox = outer;
  return answer;
}
