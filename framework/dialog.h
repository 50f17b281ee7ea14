// Dialogs from resource templates, modal or modeless, with dialog data exchange.
#pragma once
#include "wnd.h"

// The dialog procedure of every dialog the framework makes: the object gets each message
// through its subclass first, so this only asks for the default dialog handling.
INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM);

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog modally; returns the EndDialog result, or -1 when it cannot be made.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless.
  BOOL Create(HWND parent = nullptr);
  void EndDialog(INT_PTR result);
  INT_PTR Result() const { return m_result; }

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  UINT TemplateId() const { return m_templateId; }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void PostNcDestroy() override;

 private:
  UINT m_templateId;
  CWnd* m_parent;
  bool m_modal = false;
  INT_PTR m_result = 0;
  HWND m_registeredModeless = nullptr;  // in the thread's list of modeless dialogs
};
