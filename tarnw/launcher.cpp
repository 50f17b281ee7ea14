// The launcher side of the bar: making a directory current and opening what the user
// typed, browsed or another window sent.
#include "error_reason.h"
#include "filedialog.h"
#include "prompts.h"
#include "shell_launch.h"
#include "tarnwdlg.h"
#include "text.h"

namespace {

const char kViewerThreadError[] = "Error creating viewer thread !";

// Any path the system accepts: no 128-character limit as OpenFile has. The error numbers
// are the same, since OpenFile opens the same way underneath.
bool FileCanBeOpened(const std::string& path) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  return true;
}

// The external viewer takes the path as its command line: a blank would split it.
std::string QuotedIfBlank(const std::string& path) {
  return path.find_first_of(" \t") == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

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

void CTarnwDlg::LaunchPath(const std::string& path, int line, int wordWrap) {
  if (m_bExiting) return;  // an exit waits for the threads: none is started
  const std::string text = Trim(path.empty() ? m_pathCombo.GetWindowText() : path);
  std::string target = text;
  bool isFullPath = false;
  if (text.find_first_of("\\:") != std::string::npos) {
    if (m_bChangeDirFromPath) {
      size_t slash = text.rfind('\\');
      target = slash == std::string::npos ? text : text.substr(slash + 1);
      // Going on after a failure would open a file of that name in the old directory.
      if (!ChangeDir(slash == std::string::npos ? std::string() : text.substr(0, slash))) return;
    } else {
      isFullPath = true;
    }
  }
  target = ToUpper(target);

  if (target.find_first_of("*?") != std::string::npos) {
    RunWildcardDialog(target);
    return;
  }
  // No file named, no program to ask about: the existence test says what is missing.
  if (m_bCheckAssoc && !target.empty() && OpenWithAssociation(target)) return;

  std::string fullPath = target;
  if (!isFullPath) {
    bool endsWithSlash = !m_strCurDir.empty() && m_strCurDir.back() == '\\';
    fullPath = Format(endsWithSlash ? "%s%s" : "%s\\%s", m_strCurDir.c_str(), target.c_str());
  }
  if (!FileCanBeOpened(fullPath)) {
    int n = static_cast<int>(::GetLastError());
    AppMessageBox(Format("ERROR %d -  %s %s", n, fullPath.c_str(), ErrorReasonText(n).c_str()),
                  MB_OK, m_hWnd);
    return;
  }
  if (m_bExternViewer)
    ShellLauncher().Start(m_hWnd, m_strExternViewerName, QuotedIfBlank(fullPath),
                                 m_strCurDir, SW_SHOWNORMAL);
  else
    StartViewer(fullPath, line, wordWrap);
  RecordPath(fullPath);
}

bool CTarnwDlg::OpenWithAssociation(const std::string& target) {
  size_t dot = target.rfind('.');
  std::string extension = Trim(dot == std::string::npos ? std::string() : target.substr(dot + 1));
  if (m_exceptions.count(extension)) return false;
  std::string program;
  if (ShellLauncher().FindProgram(target, m_strCurDir, program) <= 32) return false;
  if (m_bAskAssoc &&
      AppMessageBox(Format("Open %s with %s (No to view with Viewer) ?", target.c_str(), program.c_str()),
                    MB_YESNO, m_hWnd) != IDYES)
    return false;
  if (ShellLauncher().Start(m_hWnd, target, std::string(), m_strCurDir, SW_SHOWNORMAL) <= 32)
    return false;
  RecordAssociatedPath(target);
  return true;
}

void CTarnwDlg::StartViewer(const std::string& fullPath, int line, int wordWrap) {
  ViewerLaunch launch;
  launch.path = fullPath;
  launch.startLine = line;
  launch.wrapMode = wordWrap;
  launch.readOnly = m_bFromBrowse ? m_bBrowseReadOnly : m_bReadOnly;
  launch.spacesPerTab = m_nSpacesPerTab;
  launch.fontName = m_strFontName;
  launch.fontSize = m_nFontSize;
  launch.browseFilter = m_strBrowseFilter;
  ViewerThreadFactory make = TheWindowFactories().viewer;
  StartListedThread(make ? make(ContextForWindows(), launch) : nullptr, &CBarThreadLists::AddViewer,
                    kViewerThreadError);
}

void CTarnwDlg::RunWildcardDialog(const std::string& pattern) {
  const std::string p = Trim(pattern);
  // Owned by the bar, so the bar cannot be closed while the launch is under way.
  CFileDialog dialog(TRUE, "ASC", nullptr, OFN_READONLY,
                     Format("Wildcard (%s)|%s|All Files (*.*)|*.*||", p.c_str(), p.c_str()), this);
  if (dialog.DoModal() == IDOK) LaunchPath(dialog.GetPathName(), 0, 0);
}

void CTarnwDlg::OnBrowse() {
  if (RefusesNewWindows()) return;
  CFileDialog dialog(TRUE, "ASC", nullptr, OFN_READONLY, m_strBrowseFilter, this);
  if (dialog.DoModal() != IDOK) return;
  m_bBrowseReadOnly = dialog.GetReadOnlyPref();
  m_bFromBrowse = 1;
  LaunchPath(dialog.GetPathName(), 0, 0);
}

void CTarnwDlg::OnPathComboDblClk() {
  m_bFromBrowse = 0;
  LaunchPath(std::string(), 0, 0);
}

LRESULT CTarnwDlg::OnOpenPath(WPARAM wParam, LPARAM lParam) {
  // A request without texts handed over (another process's, or one sent twice) would blank
  // what the user typed and keep its sender waiting behind an error box: it is answered
  // at once and changes nothing.
  if (!m_link.TakeOpenPathTexts(m_strDirText, m_strPathText)) return 0;
  m_bFromBrowse = 0;
  // The boxes show exactly the sent texts: a history entry that only starts with the path
  // must not be selected in its place, nor opened.
  const std::string dir = m_strDirText, path = m_strPathText;
  m_dirCombo.SetWindowText(dir);
  m_pathCombo.SetWindowText(path);
  if (LOWORD(wParam) == 1) LaunchPath(path, static_cast<int>(lParam), HIWORD(wParam));
  return 0;
}
