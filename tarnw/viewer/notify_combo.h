// A drop-down combo box whose edit field reports to the combo box's parent: its
// notifications, keys, focus and colours arrive there as WM_CBE_ messages with the combo
// box object in wParam. The edit field is attached the first time the combo box gains the
// focus; until then only WM_CBE_COMBOFOCUS is sent.
#pragma once
#include <windows.h>

#include <memory>

#include "combobox.h"

constexpr UINT WM_CBE_CHANGE = 0x4A9;
constexpr UINT WM_CBE_KEYDOWN = 0x4AA;     // lParam: CbeKeyInfo*; non-zero result consumes the key
constexpr UINT WM_CBE_SETFOCUS = 0x4AB;
constexpr UINT WM_CBE_KILLFOCUS = 0x4AC;
constexpr UINT WM_CBE_UPDATE = 0x4AD;
constexpr UINT WM_CBE_CTLCOLOR = 0x4AE;    // lParam: CbeColorInfo*; result: the brush, or 0
constexpr UINT WM_CBE_ERRSPACE = 0x4AF;
constexpr UINT WM_CBE_MAXTEXT = 0x4B0;
constexpr UINT WM_CBE_COMBOFOCUS = 0x4B4;

// Records passed through lParam live only for the duration of the call.
struct CbeKeyInfo {
  UINT nChar;
  UINT nRepCnt;
  UINT nFlags;
};
struct CbeColorInfo {
  HDC hDC;
  UINT nCtlColor;  // CTLCOLOR_EDIT and the like
};

class CNotifyComboBox;

class CNotifyEdit : public CWnd {
 public:
  explicit CNotifyEdit(CNotifyComboBox* owner) : m_pCombo(owner) {}
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CNotifyComboBox* m_pCombo;
};

class CNotifyComboBox : public CComboBox {
 public:
  CNotifyComboBox();
  ~CNotifyComboBox() override;

  // Makes the drop-down combo box (style added to CBS_DROPDOWN | WS_CHILD) and binds it.
  BOOL Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Whether the edit field has been attached (the combo box has had the focus).
  bool IsEditAttached() const { return m_pEdit->m_hWnd != nullptr; }
  CNotifyEdit& Edit() { return *m_pEdit; }

  // Sends a WM_CBE_ message to the combo box's parent.
  LRESULT Notify(UINT message, LPARAM lParam = 0);
  // The combo box's own CBN_SETFOCUS, which its parent hands back to it.
  void OnComboSetFocus();

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  LRESULT OnEditCommand(WPARAM, LPARAM);
  LRESULT OnCtlColor(WPARAM, LPARAM);
  std::unique_ptr<CNotifyEdit> m_pEdit;
};
