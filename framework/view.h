// Views: the child window of a frame that shows a document. The view is the first target
// of its frame's commands, before its document. CFormView is a view made from a child
// dialog template, with the dialog's keyboard navigation after the frame's keys.
#pragma once
#include "wnd.h"

class CDocument;

class CView : public CWnd {
 public:
  CView();
  ~CView() override;

  CDocument* GetDocument() const { return m_pDocument; }
  // Makes the view window as child id of frame and adds the view to doc.
  virtual BOOL Create(CFrameWnd* frame, CDocument* doc, UINT id);
  // Adjusts the window before it is made: class (null: the framework's), styles.
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

  // After the document is loaded or made new; the default calls OnUpdate.
  virtual void OnInitialUpdate();
  // The document changed; the default repaints.
  virtual void OnUpdate(CView* sender, LPARAM hint);
  // Paints the view (WM_PAINT of the framework's window class).
  virtual void OnDraw(HDC dc);
  virtual void OnActivateView(BOOL activate, CView* activated, CView* deactivated);

  // The view's own rows, then its document's.
  bool OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  friend class CDocument;
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnMouseActivate(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  CDocument* m_pDocument = nullptr;
  bool m_bDrawsItself = false;  // a window of the framework's class: WM_PAINT goes to OnDraw
};

class CFormView : public CView {
 public:
  explicit CFormView(UINT templateId) : m_templateId(templateId) {}
  UINT TemplateId() const { return m_templateId; }

  BOOL Create(CFrameWnd* frame, CDocument* doc, UINT id) override;
  // Shows the members in the controls (UpdateData(FALSE)).
  void OnInitialUpdate() override;
  // The frames' keys first, then the dialog's keyboard handling (Tab, arrows, Enter to
  // the default button).
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  UINT m_templateId;
};
