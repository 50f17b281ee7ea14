// CWnd binds an HWND to its C++ object. It is the one place that owns raw window
// procedures: every window of the programs is either created through it or subclassed
// by it, and messages reach the object's per-class message table (cmdtarget.h).
//
// A window's message goes, in this order: a child's notification (control WM_COMMAND,
// WM_NOTIFY, WM_CTLCOLOR*) is first offered to the child's own object as a reflected
// message; a command (menu, accelerator, button click) is routed through OnCmdMsg; then
// the window's table; then the default procedure. Help (WM_HELP: F1, a Help button) that
// no table takes climbs from a control to its parent; a top-level window runs the Help
// command (ID_HELP) of its route if it has one, else hands the help to its owner, and one
// without an owner to the application. No exception leaves a window procedure:
// it is reported through the prompts and the message returns as unhandled.
#pragma once
#include <windows.h>

#include <string>

#include "cmdtarget.h"

class CDataExchange;
class CFrameWnd;

class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // The object bound to hWnd, or null.
  static CWnd* FromHandle(HWND hWnd);

  // Creates a window of a class registered by the framework (null className), or of any
  // other class (the object is bound before the window's first message).
  BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                int y, int cx, int cy, HWND parent, HMENU menu, void* createParam = nullptr);
  // Subclasses an existing window (a dialog control, say) so that its messages reach this.
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT id, CWnd* parent);
  // Binds without subclassing: the object only wraps the handle.
  void Attach(HWND hWnd) { m_hWnd = hWnd; }
  HWND Detach();
  BOOL DestroyWindow();

  // Convenience wrappers used across the programs.
  std::string GetWindowText() const;
  void SetWindowText(const std::string& text) const;
  HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
  LRESULT SendMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
    return ::SendMessageA(m_hWnd, msg, wp, lp);
  }
  BOOL PostMessage(UINT msg, WPARAM wp = 0, LPARAM lp = 0) const {
    return ::PostMessageA(m_hWnd, msg, wp, lp);
  }
  BOOL IsWindow() const { return m_hWnd && ::IsWindow(m_hWnd); }
  // The nearest frame among the window's ancestors (not the window itself).
  CFrameWnd* GetParentFrame() const;
  // Frames answer true (and run their bars' command-UI updates at idle).
  virtual bool IsFrameWnd() const { return false; }
  virtual void OnIdleUpdateCmdUI() {}

  // Moves data between the window's controls and its members: save = controls to
  // members. FALSE when a control's text failed its check (the user was told).
  BOOL UpdateData(BOOL save = TRUE);

  // Called by the message loops before a message is dispatched; true = consumed.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // The default handling of the message being handled now.
  LRESULT Default();

 protected:
  virtual void DoDataExchange(CDataExchange* dx);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The last message of the window: the object is unbound, and every message of the
  // window that was still running has returned. Objects that own themselves end here.
  virtual void PostNcDestroy();

  // Binds the object that the next window created on this thread belongs to (dialogs).
  static void HookWindowCreate(CWnd* wnd);
  static void UnhookWindowCreate();

 private:
  friend LRESULT CALLBACK FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK FrameworkCbtHook(int, WPARAM, LPARAM);
  void Bind(HWND hWnd);
  void Unbind(HWND hWnd);
  // Offers a child's notification to the child's object; true when it took it.
  bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT RouteHelp(WPARAM wParam, LPARAM lParam);

  WNDPROC m_oldProc = nullptr;
};

// The text of any window, bound or not.
std::string WindowText(HWND hWnd);

// The window class name registered for windows that CreateEx makes.
extern const char kFrameworkWindowClass[];
LRESULT CALLBACK FrameworkWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
