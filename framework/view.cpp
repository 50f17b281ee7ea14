/*
 * Ties a child window of a frame to a document. Creation adds the view to the document before the
 * window exists and takes it back if that fails; the destruction of the window or of the object
 * also removes it. Commands the view does not handle go on to its document, and a click or the
 * focus makes it the frame's active view. The form view is created from a dialog template instead
 * and adds dialog keyboard handling.
 */
#include "view.h"

#include "app.h"
#include "dialog.h"
#include "document.h"
#include "frame.h"

CView::CView() = default;

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

BOOL CView::Create(CFrameWnd* frame, CDocument* doc, UINT id) {
  CREATESTRUCTA cs = {};
  cs.dwExStyle = WS_EX_CLIENTEDGE;
  cs.style = WS_CHILD | WS_VISIBLE;
  cs.hwndParent = frame->m_hWnd;
  cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id));
  // A derived class may change cs or refuse here; the document has not been told yet, so there is
  // nothing to undo.
  if (!PreCreateWindow(cs)) return FALSE;
  // The view belongs to its document before its first message.
  if (doc) doc->AddView(this);
  // Decided after PreCreateWindow, where a derived class may have named the window class of a
  // control.
  m_bDrawsItself = cs.lpszClass == nullptr;
  if (!CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, 0, 0, 0, 0, cs.hwndParent,
                cs.hMenu)) {
    if (doc) doc->RemoveView(this);
    return FALSE;
  }
  return TRUE;
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0); }

void CView::OnUpdate(CView*, LPARAM) {
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CView::OnDraw(HDC) {}

void CView::OnActivateView(BOOL, CView*, CView*) {}

bool CView::OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui) {
  if (CWnd::OnCmdMsg(id, request, ui)) return true;
  return m_pDocument && m_pDocument->OnCmdMsg(id, request, ui);
}

LRESULT CView::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  OnDraw(dc);
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM) {
  LRESULT result = Default();
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this, false);
  return result;
}

LRESULT CView::OnSetFocus(WPARAM, LPARAM) {
  LRESULT result = Default();
  CFrameWnd* frame = GetParentFrame();
  // The focus can arrive when a click has already made this view the active one, which needs no
  // second activation.
  if (frame && frame->GetActiveView() != this) frame->SetActiveView(this, false);
  return result;
}

LRESULT CView::OnDestroy(WPARAM, LPARAM) {
  // During WM_DESTROY the window still has its parent, so the frame can be found.
  if (CFrameWnd* frame = GetParentFrame()) frame->ViewGone(this);
  if (m_pDocument) m_pDocument->RemoveView(this);
  return Default();
}

bool CView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CView> map[] = {
      OnMessage(WM_MOUSEACTIVATE, &CView::OnMouseActivate),
      OnMessage(WM_SETFOCUS, &CView::OnSetFocus),
      OnMessage(WM_DESTROY, &CView::OnDestroy),
  };
  if (DispatchMessageMap(this, map, message, wParam, lParam, result)) return true;
  // Only a window of the framework's own class paints through OnDraw; a control view
  // (a rich edit, say) paints itself.
  if (message == WM_PAINT && m_bDrawsItself) {
    result = OnPaint(wParam, lParam);
    return true;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CFormView::Create(CFrameWnd* frame, CDocument* doc, UINT id) {
  HINSTANCE inst = TheApp() ? TheApp()->m_hInstance : GetModuleHandleA(nullptr);
  if (doc) doc->AddView(this);
  HookWindowCreate(this);
  HWND h = ::CreateDialogParamA(inst, MAKEINTRESOURCEA(m_templateId), frame->m_hWnd,
                                FrameworkDialogProc, 0);
  // Taken off before the result is tested, so that a failed creation does not leave the hook in
  // place for some later window.
  UnhookWindowCreate();
  if (!h) {
    if (doc) doc->RemoveView(this);
    return FALSE;
  }
  ::SetWindowLongPtrA(h, GWLP_ID, static_cast<LONG_PTR>(id));
  ::SetWindowLongA(h, GWL_EXSTYLE, ::GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  ::ShowWindow(h, SW_SHOW);
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  // IsDialogMessage takes keys such as Tab, Enter and the arrows for itself, so the frames get
  // their turn first, from the nearest outwards.
  for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
    if (frame->PreTranslateMessage(msg)) return TRUE;
  return ::IsDialogMessageA(m_hWnd, msg);
}

bool CFormView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    result = FALSE;  // the focus is set by the initial update
    return true;
  }
  return CView::OnWndMsg(message, wParam, lParam, result);
}
