/*
 * A viewer in one window: a frame that holds the rich edit control directly and handles the menu
 * itself. Create builds the frame and the control, then InitialUpdate formats and loads. m_file
 * describes the file shown and is shared by saving, the reload check and closing, while
 * m_bReadOnly governs the editing commands and is passed to each load. New, Open and Close first
 * go through SaveModified, which can stop them. When the control gains the focus, the start line
 * is applied once and the file on disk is checked.
 */
#include "viewer_window.h"

#include <richedit.h>

#include "app.h"
#include "filedialog.h"
#include "goto_line_dlg.h"
#include "paragraph_dlg.h"
#include "prompts.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "tabstops_dlg.h"
#include "text.h"
#include "viewer_resource.h"
#include "viewer_text.h"
#include "viewer_thread.h"

namespace {
constexpr int kEditId = 0xE900;
// The framework's standard commands of the viewer's menu.
constexpr UINT kFileNew = 57600, kFileOpen = 57601, kFileSave = 57603, kFileSaveAs = 57604, kAppExit = 57665;
const char kFrameTitle[] = "Tarnwick";

std::string SystemErrorText(DWORD error) {
  // Zeroed, so an error number without a system message gives an empty text.
  char text[512] = {};
  ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                   sizeof(text), nullptr);
  // System messages end in a line break, which Trim removes.
  return Trim(text);
}
}  // namespace

CViewerWindow::CViewerWindow(CViewerThread* thread)
    : m_bReadOnly(thread->m_launch.readOnly), m_pThread(thread) {}

CViewerWindow::~CViewerWindow() {
  // The window is destroyed here because OnWndMsg still resolves to this class; once the base
  // destructor runs, the handlers are out of reach. The font and accelerators go after the window
  // that may use them.
  if (IsWindow()) DestroyWindow();
  if (m_font) ::DeleteObject(m_font);
  if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
}

BOOL CViewerWindow::Create() {
  // Without a rich edit window class there is nothing to show, so no frame is made.
  if (!RichEdit().className) return FALSE;
  HMENU menu = TheApp()->LoadMenu(IDR_VIEWER);
  int width = ::GetSystemMetrics(SM_CXFULLSCREEN);
  int height = ::GetSystemMetrics(SM_CYFULLSCREEN) * 3 / 4;
  if (!CreateEx(0, nullptr, kFrameTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                CW_USEDEFAULT, width, height, nullptr, menu)) {
    // A menu belongs to its window only once the window exists. After a failed creation it must be
    // destroyed here.
    if (menu) ::DestroyMenu(menu);
    return FALSE;
  }
  if (HICON icon = TheApp()->LoadIcon(IDR_VIEWER)) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  m_hAccel = TheApp()->LoadAccelerators(IDR_VIEWER);
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                ES_NOHIDESEL | ES_SAVESEL | ES_DISABLENOSCROLL;
  // Automatic horizontal scrolling would keep lines from wrapping, so it is set only in mode 0.
  if (m_pThread->m_nWrapMode == 0) style |= ES_AUTOHSCROLL;
  m_hEdit = ::CreateWindowExA(WS_EX_CLIENTEDGE, RichEdit().className, "", style, 0, 0, 0, 0, m_hWnd,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                              ::GetModuleHandleA(nullptr), nullptr);
  if (!m_hEdit) return FALSE;
  // Without wrapping the lines run to the right; with it they wrap at the window.
  ::SendMessageA(m_hEdit, EM_SETTARGETDEVICE, 0, m_pThread->m_nWrapMode ? 0 : 1);
  // The control was created with no size and is fitted to the client area once here; afterwards
  // OnSize does it.
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  ::MoveWindow(m_hEdit, 0, 0, client.right, client.bottom, FALSE);
  InitialUpdate();
  return TRUE;
}

void CViewerWindow::InitialUpdate() {
  const ViewerLaunch& launch = m_pThread->m_launch;
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_COLOR;
  cf.dwEffects = CFE_AUTOCOLOR;
  // In twips, 20 to the point: size 10 gives 200.
  cf.yHeight = launch.fontSize * 20;
  lstrcpynA(cf.szFaceName, launch.fontName.c_str(), LF_FACESIZE);
  ::SendMessageA(m_hEdit, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&cf));

  // Tab stops every SpacesPerTab widths of an "X", measured in hundredths of an inch.
  HDC dc = ::GetDC(m_hEdit);
  // One unit is now 0.01 inch, so an "X" 8 units wide measures 0.08 inch for DefaultTabStops.
  int oldMode = ::SetMapMode(dc, MM_LOENGLISH);
  SIZE x = {0, 0};
  ::GetTextExtentPoint32A(dc, "X", 1, &x);
  ::SetMapMode(dc, oldMode);
  ::ReleaseDC(m_hEdit, dc);
  PARAFORMAT pf = {};
  // The control tells the structure's version by its size, so this must be filled in before the
  // message.
  pf.cbSize = sizeof(pf);
  pf.dwMask = PFM_TABSTOPS;
  pf.cTabCount = MAX_TAB_STOPS;
  long tabs[MAX_TAB_STOPS];
  DefaultTabStops(launch.spacesPerTab, x.cx * 0.01, tabs);
  for (int k = 0; k < MAX_TAB_STOPS; ++k) pf.rgxTabs[k] = tabs[k];
  ::SendMessageA(m_hEdit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));

  // The load comes after the formatting, and the modified flag is cleared after both, so that
  // opening a file does not count as an edit.
  LoadAndReport(m_pThread->m_strPath);
  SetWindowText(ViewerTitle(m_pThread->m_strPath) + " - " + kFrameTitle);
  ::SendMessageA(m_hEdit, EM_SETMODIFY, FALSE, 0);
}

void CViewerWindow::GotoLine(int line) {
  // The message takes a 0-based line and answers with the position of its first character, or -1
  // past the last line.
  LRESULT index = ::SendMessageA(m_hEdit, EM_LINEINDEX, static_cast<WPARAM>(GotoLineIndex(line)), 0);
  CHARRANGE range = {static_cast<LONG>(index), static_cast<LONG>(index)};
  ::SendMessageA(m_hEdit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  ::SendMessageA(m_hEdit, EM_SCROLLCARET, 0, 0);
}

BOOL CViewerWindow::SaveFile(const std::string& path, int kind) {
  SaveOutcome outcome = SaveControlToFile(m_hEdit, path, kind, m_file, m_hWnd);
  if (outcome != SaveOutcome::kSaved) return FALSE;
  // An empty path means the file already shown, whose title stands. A save under a new name puts
  // the full path in the title.
  if (!path.empty()) SetWindowText(path + " - " + kFrameTitle);
  return TRUE;
}

void CViewerWindow::ReportSaveFailure() {
  // The old file is as it was; say so, with the system's reason.
  AppMessageBox("Error saving File", MB_OK, m_hWnd);
  // A zero error means no failed open was noted, so there is no system reason to add.
  if (m_file.lastError) AppMessageBox(SystemErrorText(m_file.lastError), MB_OK, m_hWnd);
}

void CViewerWindow::OnFileSave() {
  if (m_bReadOnly) return;
  // Cleared first so that a nonzero value afterwards stems from this save and not from an earlier
  // one. A refusal for the read-only attribute shows its own message and needs no second one.
  m_file.lastError = 0;
  if (!SaveFile(std::string(), -1) && m_file.lastError) ReportSaveFailure();
}

// Returns true when the caller may go on: nothing was modified, the user answered No, or the save
// succeeded. Cancel and a failed save both return false, so the edits stay in the control.
bool CViewerWindow::SaveModified() {
  if (!::SendMessageA(m_hEdit, EM_GETMODIFY, 0, 0)) return true;
  // The state has no path until a load or save has succeeded; until then the question names the
  // launch file.
  std::string name = m_file.path.empty() ? m_pThread->m_strPath : m_file.path;
  int answer = AppMessageBox(Format("Save changes to %s?", name.c_str()), MB_YESNOCANCEL | MB_ICONEXCLAMATION,
                             m_hWnd);
  if (answer == IDCANCEL) return false;
  return answer != IDYES || SaveFile(std::string(), -1);
}

void CViewerWindow::LoadAndReport(const std::string& path) {
  if (LoadFileIntoControl(m_hEdit, path, m_bReadOnly != 0, m_file) == LoadResult::kLoadedTooLarge) {
    // The control holds only the start of the file. While this flag is set OnFileSave returns at
    // once, so that part does not replace the whole file.
    m_bReadOnly = 1;
    AppMessageBox(kTooLargeMessage, MB_OK, m_hWnd);
  }
}

void CViewerWindow::OnFileNew() {
  // Back to the file the viewer was started with; unsaved edits are asked about first.
  if (!SaveModified()) return;
  // State and text are both reset because a file that cannot be opened leaves them unchanged.
  // Without this the former text would remain as if it were the launch file.
  m_file = ViewerFileState();
  SetRichEditText(m_hEdit, false, std::string());
  LoadAndReport(m_pThread->m_strPath);
  ::SendMessageA(m_hEdit, EM_SETMODIFY, FALSE, 0);
}

void CViewerWindow::OnFileOpen() {
  CFileDialog dialog(TRUE, "ASC", nullptr, OFN_READONLY, m_pThread->m_launch.browseFilter, this);
  // The file is chosen before the question about edits, so cancelling the dialog asks nothing.
  if (dialog.DoModal() != IDOK) return;
  // Unlike a plain replacement of the text, unsaved edits are asked about first.
  if (!SaveModified()) return;
  // Set before the load, which passes the flag to the control and may itself raise it for a file
  // that is too large.
  m_bReadOnly = dialog.GetReadOnlyPref();
  LoadAndReport(dialog.GetPathName());
}

void CViewerWindow::OnParagraph() {
  if (m_bReadOnly) return;
  PARAFORMAT pf = {};
  pf.cbSize = sizeof(pf);
  ::SendMessageA(m_hEdit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  // The dialog starts from the selection's present format and edits its own copy, which is sent
  // back only on OK.
  CParagraphDlg dialog(pf, this);
  dialog.m_nWordWrap = m_pThread->m_nWrapMode;
  if (dialog.DoModal() == IDOK)
    ::SendMessageA(m_hEdit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&dialog.m_pf));
}

void CViewerWindow::OnTabs() {
  PARAFORMAT pf = {};
  pf.cbSize = sizeof(pf);
  ::SendMessageA(m_hEdit, EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  CTabStopsDlg dialog(pf, this);
  if (dialog.DoModal() == IDOK)
    ::SendMessageA(m_hEdit, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&dialog.m_pf));
}

void CViewerWindow::OnFileSaveAs() {
  // An empty text is not saved under a new name; OnInitMenuPopup greys the command by the same
  // test.
  if (::GetWindowTextLengthA(m_hEdit) == 0) return;
  std::string ext = SaveAsExtension(m_file.path);
  CFileDialog dialog(FALSE, ext.empty() ? nullptr : ext.c_str(), m_file.path.c_str(),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, SaveAsFilter(ext), this);
  if (dialog.DoModal() != IDOK) return;
  // The RTF extension switches to rich text; any other name keeps the present kind. A plain file
  // saved as notes.rtf becomes rich text, and a rich text file saved as notes.txt stays rich text.
  int kind = IsRichTextName(dialog.GetPathName()) ? kFileKindRichText : m_file.kind;
  m_file.lastError = 0;
  if (!SaveFile(dialog.GetPathName(), kind)) {
    if (m_file.loaded) ReportSaveFailure();
    else AppMessageBox("Error saving File", MB_OK, m_hWnd);
  }
}

void CViewerWindow::OnToggleReadOnly() {
  // The flag changes first, since its new value is what the control receives.
  m_bReadOnly = !m_bReadOnly;
  ::SendMessageA(m_hEdit, EM_SETREADONLY, m_bReadOnly, 0);
}

void CViewerWindow::OnGotoLineDialog() {
  if (::GetWindowTextLengthA(m_hEdit) == 0) return;
  CGotoLineDlg dialog(this);
  if (dialog.DoModal() == IDOK) GotoLine(dialog.m_nLine);
}

void CViewerWindow::OnExit() { PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }

void CViewerWindow::OnEditSetFocus() {
  if (!m_bStartLineDone) {
    int line = GotoLineIndex(m_pThread->m_nStartLine);
    LRESULT index = ::SendMessageA(m_hEdit, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    // A start line past the end gives -1 and leaves the caret alone. The check is needed because
    // GotoLine itself does not test the index.
    if (index >= 0) GotoLine(line + 1);
    m_bStartLineDone = true;
  }
  // Runs at each focus gain. The question box moves the focus itself, so m_bReloadBusy stops it
  // from being asked again meanwhile.
  CheckFileChangedOnDisk(m_hEdit, m_file, m_bReadOnly != 0, m_bReloadBusy, m_hWnd);
}

LRESULT CViewerWindow::OnSize(WPARAM, LPARAM lParam) {
  // The frame can receive size messages while it is being created, before there is a control to
  // move.
  if (m_hEdit) ::MoveWindow(m_hEdit, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
  return 0;
}

LRESULT CViewerWindow::OnSetFocus(WPARAM, LPARAM) {
  // The frame passes the focus on, so typing reaches the text when the window is activated.
  if (m_hEdit) ::SetFocus(m_hEdit);
  return 0;
}

LRESULT CViewerWindow::OnClose(WPARAM, LPARAM) {
  // The order matters: agreeing to lose edits of a file with the read-only attribute clears the
  // modified flag, so SaveModified then has nothing to ask. If either question is refused,
  // returning 0 without destroying the window keeps the viewer open.
  if (!ConfirmDiscardReadOnlyEdits(m_hEdit, m_file, m_hWnd) || !SaveModified()) return 0;
  DestroyWindow();
  return 0;
}

// The end of the Windows session asks nothing: unsaved edits go with the process.
LRESULT CViewerWindow::OnQueryEndSession(WPARAM, LPARAM) { return TRUE; }

// Sent for each popup about to open. Items are addressed by command, and those the popup does not
// contain are simply not found, so the popups need not be told apart.
LRESULT CViewerWindow::OnInitMenuPopup(WPARAM wParam, LPARAM) {
  HMENU popup = reinterpret_cast<HMENU>(wParam);
  const bool hasText = ::GetWindowTextLengthA(m_hEdit) > 0;
  ::CheckMenuItem(popup, ID_VIEWER_READ_ONLY, MF_BYCOMMAND | (m_bReadOnly ? MF_CHECKED : MF_UNCHECKED));
  ::EnableMenuItem(popup, kFileSave, MF_BYCOMMAND | (m_bReadOnly ? MF_GRAYED : MF_ENABLED));
  ::EnableMenuItem(popup, kFileSaveAs, MF_BYCOMMAND | (hasText ? MF_ENABLED : MF_GRAYED));
  ::EnableMenuItem(popup, ID_VIEWER_GOTO_LINE, MF_BYCOMMAND | (hasText ? MF_ENABLED : MF_GRAYED));
  ::EnableMenuItem(popup, ID_VIEWER_PARAGRAPH, MF_BYCOMMAND | (m_bReadOnly ? MF_GRAYED : MF_ENABLED));
  return 0;
}

bool CViewerWindow::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CViewerWindow> map[] = {
      OnCommand(kFileNew, &CViewerWindow::OnFileNew),
      OnCommand(kFileOpen, &CViewerWindow::OnFileOpen),
      OnCommand(kFileSave, &CViewerWindow::OnFileSave),
      OnCommand(ID_VIEWER_PARAGRAPH, &CViewerWindow::OnParagraph),
      OnCommand(ID_VIEWER_TABS, &CViewerWindow::OnTabs),
      OnCommand(kFileSaveAs, &CViewerWindow::OnFileSaveAs),
      OnCommand(ID_VIEWER_READ_ONLY, &CViewerWindow::OnToggleReadOnly),
      OnCommand(ID_VIEWER_GOTO_LINE, &CViewerWindow::OnGotoLineDialog),
      OnCommand(kAppExit, &CViewerWindow::OnExit),
      OnMessage(WM_SIZE, &CViewerWindow::OnSize),
      OnMessage(WM_SETFOCUS, &CViewerWindow::OnSetFocus),
      OnMessage(WM_CLOSE, &CViewerWindow::OnClose),
      OnMessage(WM_QUERYENDSESSION, &CViewerWindow::OnQueryEndSession),
      OnMessage(WM_INITMENUPOPUP, &CViewerWindow::OnInitMenuPopup),
  };
  // A control's notification arrives as WM_COMMAND with its identifier in the low word and the
  // code in the high word. It is picked out before the map, whose command entries are menu
  // commands.
  if (message == WM_COMMAND && LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_SETFOCUS) {
    OnEditSetFocus();
    result = 0;
    return true;
  }
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}
