// Message tables and command routing. A table is a static array of plain rows that one
// override per class looks through before asking its base:
//
//   bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
//     static const MessageMapEntry<CFindView> map[] = {
//         OnCommand(ID_FILE_PRINT, &CFindView::OnFilePrint),          // menu, accelerator, button
//         OnControl(IDC_DIR, CBN_KILLFOCUS, &CFindView::OnDirKillFocus),  // control notification
//         OnUpdate(ID_FILE_SAVE, &CFindView::OnUpdateFileSave),        // command-UI state
//     };
//     return DispatchMessageMap(this, map, m, w, l, r) || CFormView::OnWndMsg(m, w, l, r);
//   }
//
// Windows get real messages through the table; commands and command-UI requests are routed
// (OnCmdMsg) through several targets - the active view, its document, the frame, the
// application - and reach each target's table as the framework's own pseudo-messages, so
// documents and the application use the same rows.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

class CCmdUI;

// The framework's own messages, never posted: they carry routed requests into a table.
constexpr UINT kMsgCommandUpdate = 0x0370;  // wParam id, lParam CCmdUI*
constexpr UINT kMsgCommandProbe = 0x0371;   // wParam id; answered by a command row without running it
// A child's notification reflected to the child's own object arrives as kReflectBase plus
// the original message (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*), with the same parameters.
constexpr UINT kReflectBase = 0xBC00;

// WM_COMMAND codes of a command: 0 from a menu or a button click, 1 from an accelerator.
inline bool IsCommandCode(WPARAM wParam, LPARAM lParam) {
  UINT code = HIWORD(wParam);
  return code == 0 || (code == 1 && lParam == 0);
}

template <class T>
struct MessageMapEntry {
  enum Kind {
    kMessage,        // any window message
    kCommand,        // a command id: menu, accelerator, button click
    kCommandRange,   // a range of command ids; the handler gets the id
    kUpdate,         // the command-UI state of an id
    kUpdateRange,    // the command-UI state of a range of ids
    kControl,        // a control's WM_COMMAND notification: id and code
    kNotify,         // a WM_NOTIFY: id and code
    kReflectControl, // a WM_COMMAND notification of this control, reflected: code
    kReflectNotify,  // a WM_NOTIFY of this control, reflected: code
  } kind;
  UINT message;
  UINT id;     // first id of a range
  UINT last;   // last id of a range
  UINT code;
  LRESULT (T::*onMessage)(WPARAM, LPARAM);
  void (T::*onCommand)();
  void (T::*onRange)(UINT);
  void (T::*onUpdate)(CCmdUI*);
};

template <class T>
constexpr MessageMapEntry<T> OnMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {MessageMapEntry<T>::kMessage, message, 0, 0, 0, fn, nullptr, nullptr, nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnCommand(UINT id, void (T::*fn)()) {
  return {MessageMapEntry<T>::kCommand, WM_COMMAND, id, id, 0, nullptr, fn, nullptr, nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnCommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
  return {MessageMapEntry<T>::kCommandRange, WM_COMMAND, first, last, 0, nullptr, nullptr, fn,
          nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnUpdate(UINT id, void (T::*fn)(CCmdUI*)) {
  return {MessageMapEntry<T>::kUpdate, kMsgCommandUpdate, id, id, 0, nullptr, nullptr, nullptr,
          fn};
}
template <class T>
constexpr MessageMapEntry<T> OnUpdateRange(UINT first, UINT last, void (T::*fn)(CCmdUI*)) {
  return {MessageMapEntry<T>::kUpdateRange, kMsgCommandUpdate, first, last, 0, nullptr, nullptr,
          nullptr, fn};
}
template <class T>
constexpr MessageMapEntry<T> OnControl(UINT id, UINT code, void (T::*fn)()) {
  return {MessageMapEntry<T>::kControl, WM_COMMAND, id, id, code, nullptr, fn, nullptr, nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnNotify(UINT id, UINT code, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {MessageMapEntry<T>::kNotify, WM_NOTIFY, id, id, code, fn, nullptr, nullptr, nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnReflectedControl(UINT code, void (T::*fn)()) {
  return {MessageMapEntry<T>::kReflectControl, kReflectBase + WM_COMMAND, 0, 0, code, nullptr, fn,
          nullptr, nullptr};
}
template <class T>
constexpr MessageMapEntry<T> OnReflectedNotify(UINT code, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return {MessageMapEntry<T>::kReflectNotify, kReflectBase + WM_NOTIFY, 0, 0, code, fn, nullptr,
          nullptr, nullptr};
}

// Looks the message up in map; true when a row handled it (result set).
template <class T, size_t N>
bool DispatchMessageMap(T* self, const MessageMapEntry<T> (&map)[N], UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT& result) {
  using E = MessageMapEntry<T>;
  const UINT id = LOWORD(wParam);
  for (const E& e : map) {
    switch (e.kind) {
      case E::kMessage:
        if (e.message != message) continue;
        result = (self->*e.onMessage)(wParam, lParam);
        return true;
      case E::kCommand:
      case E::kCommandRange: {
        const bool probe = message == kMsgCommandProbe;
        if (!probe && (message != WM_COMMAND || !IsCommandCode(wParam, lParam))) continue;
        const UINT cmd = probe ? static_cast<UINT>(wParam) : id;
        if (cmd < e.id || cmd > e.last) continue;
        result = probe ? 1 : 0;
        if (probe) return true;
        if (e.kind == E::kCommand)
          (self->*e.onCommand)();
        else
          (self->*e.onRange)(cmd);
        return true;
      }
      case E::kUpdate:
      case E::kUpdateRange:
        if (message != kMsgCommandUpdate) continue;
        if (wParam < e.id || wParam > e.last) continue;
        (self->*e.onUpdate)(reinterpret_cast<CCmdUI*>(lParam));
        result = 0;
        return true;
      case E::kControl:
        if (message != WM_COMMAND || lParam == 0 || id != e.id || HIWORD(wParam) != e.code)
          continue;
        (self->*e.onCommand)();
        result = 0;
        return true;
      case E::kReflectControl:
        if (message != e.message || HIWORD(wParam) != e.code) continue;
        (self->*e.onCommand)();
        result = 0;
        return true;
      case E::kNotify:
      case E::kReflectNotify: {
        if (message != e.message) continue;
        const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr->code != e.code || (e.kind == E::kNotify && hdr->idFrom != e.id)) continue;
        result = (self->*e.onMessage)(wParam, lParam);
        return true;
      }
    }
  }
  return false;
}

// What a routed request asks of a target.
enum class CmdRequest {
  kExecute,  // run the command
  kUpdate,   // run its update handler on the CCmdUI
  kProbe,    // only tell whether a command handler exists
};

// Anything that takes routed commands: windows, documents, threads and the application.
class CCmdTarget {
 public:
  CCmdTarget() = default;
  virtual ~CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;

  // Offers a routed request to this target; true when a row took it. The default asks
  // the target's own table; frames and views override it to route further.
  virtual bool OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui);

  // The target's table: each class looks in its own rows, then asks its base.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
};

// The state of one command's user-interface element (menu item, toolbar button, status
// pane) while its update handler runs. The base class updates a menu item; bars derive
// their own for buttons and panes.
class CCmdUI {
 public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;         // position of the element in its menu or bar
  HMENU m_hMenu = nullptr;   // the menu of a menu item

  virtual void Enable(BOOL on = TRUE);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int check = 1);
  virtual void SetText(const std::string& text);

  // Runs the update handler of m_nID through target's route. Without one, and when
  // disableIfNoHandler is set, the element is enabled exactly when some target of the
  // route has a command handler for the id. Returns whether an update handler ran.
  bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

  // Set by Enable, so that DoUpdate knows the handler decided.
  bool m_bEnableChanged = false;
};
