// CWnd binds an HWND to its C++ object. It is the one place that owns raw window
// procedures: every window of the programs is either created through it or subclassed
// by it, and messages reach the object's per-class message map.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

class CWnd;

// One row of a message map: a window message, a WM_COMMAND from a control or menu
// (id and notification code), or a WM_NOTIFY (id and code).
template <class T>
struct MessageMapEntry {
  enum Kind { kMessage, kCommand, kNotify } kind;
  UINT message;  // kMessage: the message
  UINT id;       // kCommand / kNotify: control or command id
  UINT code;     // kCommand / kNotify: notification code
  LRESULT (T::*onMessage)(WPARAM, LPARAM);
  void (T::*onCommand)();
};

template <class T>
constexpr MessageMapEntry<T> OnMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {MessageMapEntry<T>::kMessage, message, 0, 0, fn, nullptr};
}
// A command from a menu, an accelerator or a button click (code 0 = BN_CLICKED).
template <class T>
constexpr MessageMapEntry<T> OnCommand(UINT id, void (T::*fn)(), UINT code = 0) {
  return {MessageMapEntry<T>::kCommand, WM_COMMAND, id, code, nullptr, fn};
}
template <class T>
constexpr MessageMapEntry<T> OnNotify(UINT id, UINT code, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {MessageMapEntry<T>::kNotify, WM_NOTIFY, id, code, fn, nullptr};
}

// Looks the message up in map; true when a row handled it (result set).
template <class T, size_t N>
bool DispatchMessageMap(T* self, const MessageMapEntry<T> (&map)[N], UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result) {
  for (const MessageMapEntry<T>& e : map) {
    switch (e.kind) {
      case MessageMapEntry<T>::kMessage:
        if (e.message != message) continue;
        result = (self->*e.onMessage)(wParam, lParam);
        return true;
      case MessageMapEntry<T>::kCommand:
        if (message != WM_COMMAND || LOWORD(wParam) != e.id || HIWORD(wParam) != e.code) continue;
        (self->*e.onCommand)();
        result = 0;
        return true;
      case MessageMapEntry<T>::kNotify: {
        if (message != WM_NOTIFY) continue;
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->idFrom != e.id || hdr->code != e.code) continue;
        result = (self->*e.onMessage)(wParam, lParam);
        return true;
      }
    }
  }
  return false;
}

class CWnd {
 public:
  CWnd() = default;
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;

  // The object bound to hWnd, or null.
  static CWnd* FromHandle(HWND hWnd);

  // Creates a window of a class registered by the framework (frames, hidden windows).
  BOOL CreateEx(DWORD exStyle, const char* className, const char* title, DWORD style, int x,
                int y, int cx, int cy, HWND parent, HMENU menu);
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

  // Called by the message loops before a message is dispatched; true = consumed.
  virtual BOOL PreTranslateMessage(MSG* msg);

  // The default handling of the message being handled now.
  LRESULT Default();

 protected:
  // The per-class message map: each class looks in its own map, then asks its base.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The last message of the window; the object is unbound. Threads end here.
  virtual void PostNcDestroy();

  // Binds the object that the next window created on this thread belongs to (dialogs).
  static void HookWindowCreate(CWnd* wnd);
  static void UnhookWindowCreate();

 private:
  friend LRESULT CALLBACK FrameworkWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK FrameworkCbtHook(int, WPARAM, LPARAM);
  void Bind(HWND hWnd);

  WNDPROC m_oldProc = nullptr;
  struct CurrentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  } m_current{};
};

// The window class name registered for windows that CreateEx makes.
extern const char kFrameworkWindowClass[];
LRESULT CALLBACK FrameworkWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
