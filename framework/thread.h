// User-interface threads: InitInstance makes the thread's main window, Run pumps its
// messages until that window is destroyed, ExitInstance cleans up, and the object
// deletes itself when the thread ends (unless m_bAutoDelete is cleared).
#pragma once
#include <windows.h>

class CWnd;

class CWinThread {
 public:
  CWinThread();
  virtual ~CWinThread();
  CWinThread(const CWinThread&) = delete;
  CWinThread& operator=(const CWinThread&) = delete;

  // Starts the thread through the C runtime's _beginthreadex, which sets up its per-thread
  // data (flags and stack size as given).
  BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0);

  virtual BOOL InitInstance();
  // The message loop; returns ExitInstance's result when the loop ends.
  virtual int Run();
  virtual int ExitInstance();
  // Offered every message before it is dispatched; true = consumed.
  virtual BOOL PreTranslateMessage(MSG* msg);

  CWnd* m_pMainWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;

  // The thread object of the calling thread (the application on the main thread).
  static CWinThread* Current();
  // Called by the framework when a window goes; ends the loop of a thread whose main window it was.
  static void OnMainWindowGone(CWnd* wnd);

 protected:
  static void SetCurrent(CWinThread* thread);

 private:
  static unsigned __stdcall ThreadEntry(void* param);
  bool m_inRun = false;
};
