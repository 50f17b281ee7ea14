// Dialogs from resource templates, modal or modeless, with dialog data exchange.
#pragma once
#include "wnd.h"

class CDataExchange;

class CDialog : public CWnd {
 public:
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);

  // Runs the dialog modally; returns the EndDialog result, or -1 when it cannot be made.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless.
  BOOL Create(HWND parent = nullptr);
  void EndDialog(INT_PTR result);
  INT_PTR Result() const { return m_result; }
  bool IsModal() const { return m_modal; }

  // Moves data between the controls and the members: save = controls to members.
  // Returns FALSE when a control's text failed its check (the user was told).
  BOOL UpdateData(BOOL save = TRUE);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();

  UINT TemplateId() const { return m_templateId; }

 protected:
  virtual void DoDataExchange(CDataExchange* dx);
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  static INT_PTR CALLBACK DialogProc(HWND, UINT, WPARAM, LPARAM);
  UINT m_templateId;
  CWnd* m_parent;
  bool m_modal = false;
  INT_PTR m_result = 0;
};
