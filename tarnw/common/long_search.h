// The long search of a Find or Grep window. It runs on the window's own thread and
// dispatches the thread's messages between its steps, so that the window repaints and its
// buttons answer: the start button stops it, a close request waits until it has returned
// (the frame's busy guard), and a second start while a stopped search still unwinds below
// is ignored. The window derives from it; the flags are its members.
#pragma once
#include <windows.h>

#include <functional>

class CWnd;

class CLongSearch {
 public:
  // The form's start button with its texts while idle and while searching, and its Close
  // button, disabled while searching.
  struct Buttons {
    int start;
    const char* idleText;
    const char* busyText;
    int close;
  };

  int m_bRunning = 0;  // a search runs: the frame refuses to close
  int m_bAbort = 0;    // the running search is asked to stop
  int m_bClosing = 0;  // Close or Exit was chosen: no search starts until the close is refused

  bool IsSearching() const { return m_bRunning != 0; }
  // The frame refused to close: the start button works again.
  void CloseRefused() { m_bClosing = 0; }

 protected:
  CLongSearch(CWnd& form, const Buttons& buttons) : m_form(form), m_buttons(buttons) {}
  ~CLongSearch() = default;

  // The start button was pressed. True when the press is used up here: it stopped the
  // running search, or a stopped one is still unwinding below, or the window is closing.
  bool TakesStartPress();
  // Stops the running search; the window shows idle at once.
  void StopSearch();
  // Close and Exit: the closing mark, then a close request to the frame.
  void RequestClose();
  // Runs search as the window's long command, with the stop button shown and Close
  // disabled; afterwards the window is idle again, whatever way search ended (what it threw
  // is told to the user). search sets m_bRunning once it runs.
  void RunLongSearch(const std::function<void()>& search);
  // Between two steps of the search: dispatches the waiting messages; false when the
  // search is to stop (stopped, or the thread is asked to quit).
  bool ContinueSearch();
  // True every kShowRowsEveryMs while a search runs: time to draw the rows added since.
  bool TimeToShowRows();

 private:
  static constexpr DWORD kShowRowsEveryMs = 100;
  void EndSearch();
  void ShowState(bool busy);

  CWnd& m_form;
  Buttons m_buttons;
  bool m_bOnStack = false;  // RunLongSearch has not returned yet
  DWORD m_nRowsShownAt = 0;
};
