#include "long_search.h"

#include <memory>

#include "exceptions.h"
#include "frame.h"
#include "pump.h"
#include "wnd.h"

bool CLongSearch::TakesStartPress() {
  if (m_bClosing) return true;
  if (m_bRunning) {
    StopSearch();
    return true;
  }
  // Stopped but not yet returned: its state is still on the stack below this command.
  return m_bOnStack;
}

void CLongSearch::StopSearch() {
  m_bAbort = 1;
  m_bRunning = 0;
  ShowState(false);
}

void CLongSearch::RequestClose() {
  m_bClosing = 1;
  if (CFrameWnd* frame = m_form.GetParentFrame()) frame->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CLongSearch::RunLongSearch(const std::function<void()>& search) {
  CFrameWnd* frame = m_form.GetParentFrame();
  // A close that arrives while the search runs waits until this command has returned.
  std::unique_ptr<CBusyGuard> busy(frame ? new CBusyGuard(*frame) : nullptr);
  m_bOnStack = true;
  m_bAbort = 0;
  m_nRowsShownAt = ::GetTickCount();
  ShowState(true);
  try {
    search();
  } catch (...) {
    // Whatever the search or a message dispatched meanwhile threw: told, with the window
    // idle again.
    EndSearch();
    ReportCurrentException(m_form.m_hWnd);
    return;
  }
  EndSearch();
}

void CLongSearch::EndSearch() {
  m_bOnStack = false;
  m_bRunning = 0;
  m_bAbort = 0;
  ShowState(false);
}

bool CLongSearch::ContinueSearch() {
  // The program is ending: the search stops.
  if (!PumpLongOperationMessages()) m_bAbort = 1;
  return !m_bAbort;
}

bool CLongSearch::TimeToShowRows() {
  const DWORD now = ::GetTickCount();
  if (now - m_nRowsShownAt < kShowRowsEveryMs) return false;
  m_nRowsShownAt = now;
  return true;
}

void CLongSearch::ShowState(bool busy) {
  ::SetDlgItemTextA(m_form.m_hWnd, m_buttons.start, busy ? m_buttons.busyText : m_buttons.idleText);
  ::EnableWindow(::GetDlgItem(m_form.m_hWnd, m_buttons.close), busy ? FALSE : TRUE);
}
