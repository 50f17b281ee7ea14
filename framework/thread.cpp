/*
 * Runs a thread object from start to end: CreateThread launches ThreadEntry, which makes the
 * object current, calls InitInstance, and then either Run, the message loop, or ExitInstance
 * directly. Run alternates between idle passes and messages and ends through ExitInstance as well.
 * The current object is kept per thread, which is how OnMainWindowGone finds the loop it has to
 * stop.
 */
#include "thread.h"

#include <process.h>

#include <algorithm>

#include "exceptions.h"
#include "wnd.h"

namespace {
thread_local CWinThread* t_current = nullptr;

// Messages after which the idle pass runs again: not the paints and timers that an idle
// pass itself may cause, nor a mouse that has not moved.
bool IsIdleMessage(const MSG& msg) {
  static thread_local POINT lastMouse = {-1, -1};
  switch (msg.message) {
    case WM_PAINT:
    case 0x0118:  // the system's caret timer
      return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // Windows also sends mouse moves when the pointer has not moved; counting them would keep
      // the idle pass running.
      if (msg.pt.x == lastMouse.x && msg.pt.y == lastMouse.y) return false;
      lastMouse = msg.pt;
      return true;
    default:
      return true;
  }
}
}  // namespace

CWinThread::CWinThread() = default;

CWinThread::~CWinThread() {
  if (m_hThread) CloseHandle(m_hThread);
}

CWinThread* CWinThread::Current() { return t_current; }
void CWinThread::SetCurrent(CWinThread* thread) { t_current = thread; }

void CWinThread::SetMainWnd(CWnd* wnd) {
  m_pMainWnd = wnd;
  m_hMainWnd.store(wnd ? wnd->m_hWnd : nullptr);
}

void CWinThread::OnMainWindowGone(CWnd* wnd) {
  CWinThread* t = t_current;
  if (t && t->m_pMainWnd == wnd) {
    t->m_hMainWnd.store(nullptr);
    t->m_pMainWnd = nullptr;
    // Posted only while the loop runs; otherwise the quit message would wait in the queue and end
    // a later loop at once.
    if (t->m_inRun) PostQuitMessage(0);
  }
}

void CWinThread::AddModelessDialog(HWND dialog) { m_modelessDialogs.push_back(dialog); }

void CWinThread::RemoveModelessDialog(HWND dialog) {
  m_modelessDialogs.erase(std::remove(m_modelessDialogs.begin(), m_modelessDialogs.end(), dialog),
                          m_modelessDialogs.end());
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize) {
  // Started suspended so that handle and id are stored before a self-deleting thread can end.
  unsigned id = 0;
  m_hThread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, stackSize, ThreadEntry, this,
                                                      createFlags | CREATE_SUSPENDED, &id));
  if (!m_hThread) return FALSE;
  m_nThreadID = id;
  // A caller that asked for a suspended thread has to resume it itself.
  if (!(createFlags & CREATE_SUSPENDED)) ResumeThread(m_hThread);
  return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* param) {
  CWinThread* self = static_cast<CWinThread*>(param);
  t_current = self;
  int code = 0;
  bool initialised = false;
  try {
    initialised = self->InitInstance() != FALSE;
  } catch (...) {
    // An exception must not leave the thread's entry function. A throwing InitInstance counts as
    // one that returned FALSE, so ExitInstance still runs.
    ReportCurrentException();
  }
  if (initialised) {
    // InitInstance may have set m_pMainWnd directly; this stores the matching window handle too.
    self->SetMainWnd(self->m_pMainWnd);
    code = self->Run();
  } else {
    try {
      code = self->ExitInstance();
    } catch (...) {
      ReportCurrentException();
    }
  }
  t_current = nullptr;
  // Nothing may touch the object after this; the exit code is in a local variable for that reason.
  if (self->m_bAutoDelete) delete self;
  return static_cast<unsigned>(code);
}

// A class that does not override this ends its thread without entering the loop.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return 0; }

BOOL CWinThread::PreTranslateMessage(MSG* msg) {
  // Owners of pop-ups are not asked: a frame's keys must not fire in a dialog it owns.
  for (HWND h = msg->hwnd; h; h = ::GetParent(h)) {
    CWnd* wnd = CWnd::FromHandle(h);
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    // The walk ends at the first window that is not a child, after that window has been asked.
    if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
  }
  // Only key messages that belong to a window go on to the modeless dialogs, for Tab, Enter and
  // the like.
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !msg->hwnd) return FALSE;
  for (HWND dialog : m_modelessDialogs) {
    if ((dialog == msg->hwnd || ::IsChild(dialog, msg->hwnd)) && ::IsDialogMessageA(dialog, msg))
      return TRUE;
  }
  return FALSE;
}

BOOL CWinThread::OnIdle(LONG count) {
  // Commands are updated on the first pass of an idle period only; FALSE says that no further pass
  // is needed.
  if (count == 0) {
    if (m_pMainWnd) m_pMainWnd->OnIdleUpdateCmdUI();
  }
  return FALSE;
}

int CWinThread::Run() {
  m_inRun = true;
  bool idle = true;
  LONG idleCount = 0;
  MSG msg;
  for (;;) {
    // The peek leaves the message in the queue for GetMessage. Once idle is false the loop blocks
    // there instead of spinning.
    while (idle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      try {
        idle = OnIdle(idleCount++) != FALSE;
      } catch (...) {
        ReportCurrentException();
        // Without this a failing idle pass would be repeated at once, reporting its error over and
        // over.
        idle = false;
      }
    }
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    // 0 is WM_QUIT and -1 an error; both end the loop.
    if (got == 0 || got == -1) break;
    if (!PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // A key press restarts idle work from count 0, while a paint leaves it off, so repainting
    // after an update does not cause another update.
    if (IsIdleMessage(msg)) {
      idle = true;
      idleCount = 0;
    }
  }
  m_inRun = false;
  return ExitInstance();
}
