// The launcher side of the bar: making a directory current.
#include "error_reason.h"
#include "prompts.h"
#include "tarnwdlg.h"
#include "text.h"

BOOL CTarnwDlg::ChangeDir(const std::string& text) {
  std::string dir = Trim(text);
  if (dir.empty()) dir = Trim(m_dirCombo.GetWindowText());
  if (dir.empty()) return TRUE;
  dir = ToUpper(dir);

  m_bInChangeDir = true;
  BOOL changed = ::SetCurrentDirectoryA(dir.c_str());
  if (changed) {
    RecordDirectory(dir);
  } else {
    DWORD n = ::GetLastError();
    AppMessageBox(Format("ERROR %d (%s) : Could not change to directory %s", static_cast<int>(n),
                         ErrorReasonText(static_cast<int>(n)).c_str(), dir.c_str()),
                  MB_OK, m_hWnd);
    m_dirCombo.SetCurSel(0);
  }
  m_bInChangeDir = false;
  return changed;
}
