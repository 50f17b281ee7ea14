// The system's Open and Save As dialogs over one OPENFILENAME record, with the filter
// given in the programs' "description|pattern|...||" form.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <string>

class CWnd;

class CFileDialog {
 public:
  // owner: the window that the dialog disables while it runs (null: none).
  CFileDialog(BOOL open, const char* defaultExt, const char* fileName, DWORD flags,
              const std::string& filter, CWnd* owner);
  // IDOK when a file was picked, IDCANCEL otherwise.
  INT_PTR DoModal();

  std::string GetPathName() const { return m_path; }
  // The state of the read-only check box when the user picked the file.
  BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) != 0; }

  OPENFILENAMEA m_ofn;

 private:
  BOOL m_open;
  std::string m_filter;  // null-separated, ended by two nulls
  std::string m_defaultExt;
  char m_path[2048] = {};
};
