/*
 * Lets the parent of a drop-down combo box follow what happens in its edit field. The parent hands
 * CBN_SETFOCUS back through OnComboSetFocus, which subclasses the field with CNotifyEdit. From
 * then on CNotifyEdit reports keys, and CNotifyComboBox translates the field's EN_ notifications
 * and colour requests; Notify carries them to the parent.
 */
#include "notify_combo.h"

// The edit child of every drop-down combo box.
constexpr int kComboEditId = 1001;

BOOL CNotifyEdit::PreTranslateMessage(MSG* msg) {
  // Escape would close the dialog or reach the frame before the field saw it.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    CbeKeyInfo key = {VK_ESCAPE, 0, 0};
    m_pCombo->Notify(WM_CBE_KEYDOWN, reinterpret_cast<LPARAM>(&key));
  }
  return FALSE;
}

bool CNotifyEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_GETDLGCODE) {
    // DLGC_WANTALLKEYS keeps the dialog manager from taking Tab, Enter and the arrow keys, so they
    // reach the WM_KEYDOWN branch below.
    result = DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_BUTTON;
    return true;
  }
  if (message == WM_KEYDOWN) {
    CbeKeyInfo key = {static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam)};
    if (m_pCombo->Notify(WM_CBE_KEYDOWN, reinterpret_cast<LPARAM>(&key))) {
      // The character the loop has already made of a consumed key goes with it.
      MSG typed;
      ::PeekMessageA(&typed, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE);
      result = 0;
      return true;
    }
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

CNotifyComboBox::CNotifyComboBox() : m_pEdit(std::make_unique<CNotifyEdit>(this)) {}

CNotifyComboBox::~CNotifyComboBox() {
  // The edit object is destroyed with this one, so it must let go of the field's window first.
  if (m_pEdit->m_hWnd) m_pEdit->Detach();
}

BOOL CNotifyComboBox::Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
  HWND h = ::CreateWindowExA(0, "COMBOBOX", "", style | CBS_DROPDOWN | WS_CHILD, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top, parent,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             ::GetModuleHandleA(nullptr), nullptr);
  return h && SubclassWindow(h);
}

LRESULT CNotifyComboBox::Notify(UINT message, LPARAM lParam) {
  // Sent, not posted: callers pass the address of local records and some use the result, so the
  // parent must answer before this returns.
  return ::SendMessageA(::GetParent(m_hWnd), message, reinterpret_cast<WPARAM>(this), lParam);
}

void CNotifyComboBox::OnComboSetFocus() {
  // The field is attached just once, and before the parent hears of the focus, so the parent can
  // use Edit() in its handler. If the child is not found, the next focus tries again.
  if (!IsEditAttached()) {
    HWND edit = ::GetDlgItem(m_hWnd, kComboEditId);
    if (edit) m_pEdit->SubclassWindow(edit);
  }
  Notify(WM_CBE_COMBOFOCUS);
}

bool CNotifyComboBox::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CNotifyComboBox> map[] = {
      OnMessage(WM_COMMAND, &CNotifyComboBox::OnEditCommand),
      OnMessage(WM_CTLCOLOREDIT, &CNotifyComboBox::OnCtlColor),
  };
  // Until the field is attached its messages take their normal course.
  if (IsEditAttached() && DispatchMessageMap(this, map, message, wParam, lParam, result)) return true;
  return CComboBox::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CNotifyComboBox::OnEditCommand(WPARAM wParam, LPARAM lParam) {
  static const struct {
    UINT code, message;
  } forwards[] = {
      {EN_CHANGE, WM_CBE_CHANGE},       {EN_SETFOCUS, WM_CBE_SETFOCUS}, {EN_KILLFOCUS, WM_CBE_KILLFOCUS},
      {EN_UPDATE, WM_CBE_UPDATE},       {EN_ERRSPACE, WM_CBE_ERRSPACE}, {EN_MAXTEXT, WM_CBE_MAXTEXT},
  };
  LRESULT r = Default();  // the combo box keeps its own handling of its field
  // Commands from other children are not forwarded, and the parent's answer is dropped: r is the
  // combo box's own result.
  if (reinterpret_cast<HWND>(lParam) == m_pEdit->m_hWnd)
    for (const auto& f : forwards)
      if (HIWORD(wParam) == f.code) Notify(f.message);
  return r;
}

LRESULT CNotifyComboBox::OnCtlColor(WPARAM wParam, LPARAM lParam) {
  CbeColorInfo info = {reinterpret_cast<HDC>(wParam), CTLCOLOR_EDIT};
  if (reinterpret_cast<HWND>(lParam) == m_pEdit->m_hWnd) {
    if (LRESULT brush = Notify(WM_CBE_CTLCOLOR, reinterpret_cast<LPARAM>(&info))) return brush;
  }
  return Default();
}
