#include "thread.h"

#include <process.h>

#include "wnd.h"

namespace {
thread_local CWinThread* t_current = nullptr;
}

CWinThread::CWinThread() = default;

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

CWinThread* CWinThread::Current() { return t_current; }
void CWinThread::SetCurrent(CWinThread* thread) { t_current = thread; }

void CWinThread::OnMainWindowGone(CWnd* wnd) {
  CWinThread* t = t_current;
  if (t && t->m_pMainWnd == wnd) {
    t->m_pMainWnd = nullptr;
    if (t->m_inRun) PostQuitMessage(0);
  }
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize) {
  // Started suspended so that handle and id are stored before a self-deleting thread can end.
  unsigned id = 0;
  m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, stackSize, ThreadEntry, this,
                                                      createFlags | CREATE_SUSPENDED, &id));
  if (!m_hThread) return FALSE;
  m_nThreadID = id;
  if (!(createFlags & CREATE_SUSPENDED)) ResumeThread(m_hThread);
  return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* param) {
  CWinThread* self = static_cast<CWinThread*>(param);
  t_current = self;
  int code = self->InitInstance() ? self->Run() : self->ExitInstance();
  t_current = nullptr;
  if (self->m_bAutoDelete) delete self;
  return static_cast<unsigned>(code);
}

BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return 0; }

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  // The window under the message and then its ancestors get a look, innermost first.
  for (HWND h = msg->hwnd; h; h = GetParent(h)) {
    CWnd* wnd = CWnd::FromHandle(h);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
  }
  return FALSE;
}

int CWinThread::Run() {
  m_inRun = true;
  MSG msg;
  for (;;) {
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    if (!PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  m_inRun = false;
  return ExitInstance();
}
