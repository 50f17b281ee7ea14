/*
 * Binds windows to C++ objects by putting FrameworkWndProc in place of each window's procedure and
 * keeping a locked map from handle to object. A window made by CreateEx is bound from a CBT hook,
 * an existing one by SubclassWindow. Each message of a bound window is recorded on a per-thread
 * chain and given to the object's WindowProc, which falls back on the procedure that was there
 * before. WM_NCDESTROY undoes the binding, and PostNcDestroy is held back until no message of that
 * object is running on the thread.
 */
#include "wnd.h"

#include <unordered_map>
#include <vector>

#include "app.h"
#include "ddx.h"
#include "exceptions.h"
#include "frame.h"
#include "framework_res.h"
#include "lock.h"
#include "thread.h"

const char kFrameworkWindowClass[] = "TarnwickWindow";

namespace {
// Which object each framework window has, kept in the process: a window property would be a
// round trip to the window server under Wine, and every message of every such window asks.
struct WindowObjects {
  // Every access to the map takes it, because windows of several threads share the one map.
  CLock lock;
  std::unordered_map<HWND, CWnd*> objects;
};

WindowObjects& Objects() {
  static COnce once;
  static WindowObjects* objects = nullptr;
  // Never freed: a window object of a static may be destroyed after this file's statics.
  once.Run([] { objects = new WindowObjects; });
  return *objects;
}

void SetObject(HWND hWnd, CWnd* wnd) {
  WindowObjects& o = Objects();
  CLockGuard guard(o.lock);
  o.objects[hWnd] = wnd;
}

void ForgetObject(HWND hWnd) {
  WindowObjects& o = Objects();
  CLockGuard guard(o.lock);
  o.objects.erase(hWnd);
}

thread_local CWnd* t_pendingWnd = nullptr;
thread_local HHOOK t_cbtHook = nullptr;

// The messages running on this thread, innermost first. It lives on the stack of the
// window procedures, not in the objects, so a window object may be deleted once its last
// message has returned without anything being written into it afterwards.
struct RunningMessage {
  RunningMessage* outer;
  CWnd* wnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool finalPending;  // the window was destroyed meanwhile: PostNcDestroy when this returns
};
thread_local RunningMessage* t_running = nullptr;

void RegisterFrameworkClass() {
  static COnce once;
  once.Run([] {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DBLCLKS;
    // Becomes the old procedure that Bind saves, so unhandled messages of these windows end in the
    // system's default.
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFrameworkWindowClass;
    RegisterClassExA(&wc);
  });
}

bool IsCtlColor(UINT message) {
  return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
}  // namespace

LRESULT CALLBACK FrameworkCbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && t_pendingWnd) {
    CWnd* wnd = t_pendingWnd;
    // Cleared before binding, so a child window created while this one is being set up is not
    // bound to the same object.
    t_pendingWnd = nullptr;
    wnd->Bind(reinterpret_cast<HWND>(wParam));
  }
  return CallNextHookEx(t_cbtHook, code, wParam, lParam);
}

LRESULT CALLBACK FrameworkWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandle(hWnd);
  if (!wnd) return DefWindowProcA(hWnd, message, wParam, lParam);
  RunningMessage running = {t_running, wnd, message, wParam, lParam, false};
  t_running = &running;
  LRESULT result = 0;
  try {
    result = wnd->WindowProc(message, wParam, lParam);
  } catch (...) {
    // No exception may pass through the system's frames that called this procedure; result stays
    // 0.
    ReportCurrentException(hWnd);
  }
  // Taken off the chain before the search below, which must find only the messages still running
  // around this one.
  t_running = running.outer;
  if (message == WM_NCDESTROY) {
    wnd->Unbind(hWnd);
    CWinThread::OnMainWindowGone(wnd);
    // Say a WM_COMMAND handler destroys its own window: WM_NCDESTROY arrives while WM_COMMAND is
    // still on the chain, so that record is marked and PostNcDestroy, where the object may delete
    // itself, runs after the handler has returned. With nested messages the loop ends on the
    // outermost.
    RunningMessage* outermost = nullptr;
    for (RunningMessage* r = t_running; r; r = r->outer)
      if (r->wnd == wnd) outermost = r;
    if (outermost)
      outermost->finalPending = true;
    else
      wnd->PostNcDestroy();
  } else if (running.finalPending) {
    wnd->PostNcDestroy();
  }
  return result;
}

CWnd::~CWnd() {
  // An object that merely wraps the handle through Attach is not in the map and has no procedure
  // to put back.
  if (m_hWnd && ::IsWindow(m_hWnd) && FromHandle(m_hWnd) == this) {
    // The object goes first: the window keeps running on its original procedure.
    SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
    ForgetObject(m_hWnd);
  }
}

CWnd* CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  WindowObjects& o = Objects();
  CLockGuard guard(o.lock);
  auto found = o.objects.find(hWnd);
  return found == o.objects.end() ? nullptr : found->second;
}

void CWnd::Bind(HWND hWnd) {
  m_hWnd = hWnd;
  // Entered before the procedure is swapped, since FrameworkWndProc finds the object only through
  // the map.
  SetObject(hWnd, this);
  m_oldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FrameworkWndProc)));
}

void CWnd::Unbind(HWND hWnd) {
  SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
  ForgetObject(hWnd);
  m_hWnd = nullptr;
  m_oldProc = nullptr;
}

void CWnd::HookWindowCreate(CWnd* wnd) {
  if (!t_cbtHook)
    t_cbtHook = SetWindowsHookExA(WH_CBT, FrameworkCbtHook, nullptr, GetCurrentThreadId());
  t_pendingWnd = wnd;
}

void CWnd::UnhookWindowCreate() {
  t_pendingWnd = nullptr;
  if (t_cbtHook) UnhookWindowsHookEx(t_cbtHook);
  t_cbtHook = nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                    int y, int cx, int cy, HWND parent, HMENU menu, void* createParam) {
  RegisterFrameworkClass();
  HookWindowCreate(this);
  HWND h = CreateWindowExA(exStyle, className ? className : kFrameworkWindowClass, title, style, x,
                           y, cx, cy, parent, menu, GetModuleHandleA(nullptr), createParam);
  // Also drops an object still pending after a failed creation, which the thread's next window
  // would otherwise take.
  UnhookWindowCreate();
  return h != nullptr;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
  // A window already bound is refused: Bind would save FrameworkWndProc as the old procedure, and
  // the default handling would call itself without end.
  if (!hWnd || FromHandle(hWnd)) return FALSE;
  Bind(hWnd);
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h && FromHandle(h) == this) {
    SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_oldProc));
    ForgetObject(h);
  }
  m_oldProc = nullptr;
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

std::string WindowText(HWND hWnd) {
  int n = ::GetWindowTextLengthA(hWnd);
  std::vector<char> buf(static_cast<size_t>(n) + 2);
  int got = ::GetWindowTextA(hWnd, buf.data(), static_cast<int>(buf.size()));
  // GetWindowTextLength may report more than the text holds, so the number of characters copied
  // decides.
  return std::string(buf.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

std::string CWnd::GetWindowText() const { return WindowText(m_hWnd); }

void CWnd::SetWindowText(const std::string& text) const { ::SetWindowTextA(m_hWnd, text.c_str()); }

CFrameWnd* CWnd::GetParentFrame() const {
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
    CWnd* wnd = FromHandle(h);
    if (wnd && wnd->IsFrameWnd()) return static_cast<CFrameWnd*>(wnd);
    // GetParent gives a top-level window's owner as well; stopping at the first ancestor without
    // WS_CHILD keeps the search from crossing to it.
    if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
  }
  return nullptr;
}

BOOL CWnd::UpdateData(BOOL save) {
  CDataExchange dx(this, save);
  try {
    DoDataExchange(&dx);
  } catch (const CDataExchange::Failure&) {
    return FALSE;
  }
  return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::Default() {
  // The innermost record of this object is the message being handled; outside of any message the
  // answer is 0.
  for (RunningMessage* r = t_running; r; r = r->outer)
    if (r->wnd == this) return DefWindowProc(r->message, r->wParam, r->lParam);
  return 0;
}

bool CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND child = nullptr;
  if (message == WM_COMMAND || IsCtlColor(message))
    child = reinterpret_cast<HWND>(lParam);
  else if (message == WM_NOTIFY && lParam)
    child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
  // Menu and accelerator commands carry no window in lParam, so they are not reflected.
  if (!child || child == m_hWnd) return false;
  CWnd* object = FromHandle(child);
  if (!object) return false;
  if (!object->OnWndMsg(kReflectBase + message, wParam, lParam, result)) return false;
  // A colour handler that answers no brush leaves the colours to the parent.
  return !IsCtlColor(message) || result != 0;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ReflectToChild(message, wParam, lParam, result)) return result;
  // A command that no handler takes goes on to the window's table and the default procedure.
  if (message == WM_COMMAND && IsCommandCode(wParam, lParam) &&
      OnCmdMsg(LOWORD(wParam), CmdRequest::kExecute, nullptr))
    return 0;
  if (OnWndMsg(message, wParam, lParam, result)) return result;
  if (message == WM_HELP) return RouteHelp(wParam, lParam);
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::RouteHelp(WPARAM wParam, LPARAM lParam) {
  if (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD) return DefWindowProc(WM_HELP, wParam, lParam);
  // The probe decides; what the handler answers when it runs is ignored.
  if (OnCmdMsg(ID_HELP, CmdRequest::kProbe, nullptr)) {
    OnCmdMsg(ID_HELP, CmdRequest::kExecute, nullptr);
    return TRUE;
  }
  // Explicitly: not every system's default procedure passes a top-level window's help on.
  if (HWND owner = ::GetWindow(m_hWnd, GW_OWNER)) return ::SendMessageA(owner, WM_HELP, wParam, lParam);
  if (CWinApp* app = TheApp()) app->OnCmdMsg(ID_HELP, CmdRequest::kExecute, nullptr);
  return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Null while the object only wraps a handle.
  if (m_oldProc) return CallWindowProcA(m_oldProc, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

void CWnd::PostNcDestroy() {}
