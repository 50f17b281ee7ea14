// User-interface threads: InitInstance makes the thread's main window, Run pumps its
// messages until that window is destroyed, ExitInstance cleans up, and the object
// deletes itself when the thread ends (unless m_bAutoDelete is cleared).
//
// Other threads never touch a thread's objects: they use its published main window
// handle (IsWindow, posted messages) and its close-refused mark.
#pragma once
#include <windows.h>

#include <atomic>
#include <vector>

#include "cmdtarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
 public:
  CWinThread();
  ~CWinThread() override;

  // Starts the thread through the C runtime's _beginthreadex, which sets up its per-thread
  // data (flags and stack size as given). Handle and id are stored before the thread runs.
  BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0);

  virtual BOOL InitInstance();
  // The message loop; returns ExitInstance's result when the loop ends.
  virtual int Run();
  virtual int ExitInstance();
  // Offered every message before it is dispatched; true = consumed. The window under
  // the message and its parents up to its top-level window get a look, innermost
  // first, then the thread's modeless dialogs get their keyboard handling.
  virtual BOOL PreTranslateMessage(MSG* msg);
  // Called when the message queue has gone empty: count counts the calls since the last
  // message. The first call updates the command-UI of the main window's frame. TRUE asks
  // for another call before waiting.
  virtual BOOL OnIdle(LONG count);

  CWnd* m_pMainWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;

  // Makes wnd the main window and publishes its handle.
  void SetMainWnd(CWnd* wnd);
  // The published main window handle, for any thread; null before it exists and after
  // it has gone. The framework publishes m_pMainWnd after InitInstance.
  HWND GetMainWndHandle() const { return m_hMainWnd.load(); }

  // Set by the frame's close handling when its document or view refused a close request,
  // cleared by the next request; read by other threads.
  void SetCloseRefused(bool refused) { m_closeRefused.store(refused); }
  bool CloseRefused() const { return m_closeRefused.load(); }

  // Modeless dialogs of this thread, which get IsDialogMessage in the loop.
  void AddModelessDialog(HWND dialog);
  void RemoveModelessDialog(HWND dialog);

  // The thread object of the calling thread (the application on the main thread).
  static CWinThread* Current();
  // Called by the framework when a window goes; ends the loop of a thread whose main window it was.
  static void OnMainWindowGone(CWnd* wnd);

 protected:
  static void SetCurrent(CWinThread* thread);

 private:
  static unsigned __stdcall ThreadEntry(void* param);
  bool m_inRun = false;
  std::atomic<HWND> m_hMainWnd{nullptr};
  std::atomic<bool> m_closeRefused{false};
  std::vector<HWND> m_modelessDialogs;
};
