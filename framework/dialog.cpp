/*
 * Makes modal and modeless dialogs from a template and closes each the way it was opened. The
 * creation hook ties the object to the new window, so that its messages reach OnWndMsg; from there
 * data goes to the controls at WM_INITDIALOG and back to the members on OK.
 */
#include "dialog.h"

#include "app.h"
#include "thread.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

INT_PTR CALLBACK FrameworkDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

static HINSTANCE ResourceInstance() {
  return TheApp() ? TheApp()->m_hInstance : GetModuleHandleA(nullptr);
}

INT_PTR CDialog::DoModal() {
  m_modal = true;
  HWND parent = m_parent ? m_parent->m_hWnd : nullptr;
  HookWindowCreate(this);
  INT_PTR r = DialogBoxParamA(ResourceInstance(), MAKEINTRESOURCEA(m_templateId), parent,
                              FrameworkDialogProc, 0);
  UnhookWindowCreate();
  m_modal = false;
  // A failed creation keeps the earlier result.
  if (r != -1) m_result = r;
  return r;
}

BOOL CDialog::Create(HWND parent) {
  m_modal = false;
  if (!parent && m_parent) parent = m_parent->m_hWnd;
  HookWindowCreate(this);
  HWND h = CreateDialogParamA(ResourceInstance(), MAKEINTRESOURCEA(m_templateId), parent,
                              FrameworkDialogProc, 0);
  UnhookWindowCreate();
  if (!h) return FALSE;
  // The handle is also kept in the object, so that PostNcDestroy can take the same one off the
  // thread's list.
  if (CWinThread* thread = CWinThread::Current()) thread->AddModelessDialog(h);
  m_registeredModeless = h;
  return TRUE;
}

void CDialog::PostNcDestroy() {
  if (!m_registeredModeless) return;
  if (CWinThread* thread = CWinThread::Current()) thread->RemoveModelessDialog(m_registeredModeless);
  m_registeredModeless = nullptr;
}

void CDialog::EndDialog(INT_PTR result) {
  m_result = result;
  // A modal dialog must end through the system's EndDialog, which ends the loop inside
  // DialogBoxParamA; a modeless one has no such loop and is destroyed.
  if (m_modal)
    ::EndDialog(m_hWnd, result);
  else
    DestroyWindow();
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

bool CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_INITDIALOG) {
    result = OnInitDialog();
    return true;
  }
  // Enter, Escape and the OK and Cancel buttons all arrive as these two commands.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    if (LOWORD(wParam) == IDOK) { OnOK(); return true; }
    if (LOWORD(wParam) == IDCANCEL) { OnCancel(); return true; }
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}
