/*
 * Shows one file's text in a rich edit control and carries out the viewer's commands on it.
 * OnWndMsg tries this class's map first and hands the rest to CRichEditView. LoadFile and SaveFile
 * give the control and the document's m_file to shared helpers, then bring the document up to date
 * from the outcome. The searches share m_strLastFind and the two match flags, and each way of
 * going to a line ends in GotoLine. The initial update sets font and tab stops before it loads, as
 * plain text keeps the control's tab stops.
 */
#include "viewer_view.h"

#include "about_dlg.h"
#include "app.h"
#include "framework_res.h"
#include "goto_line_dlg.h"
#include "main_frame.h"
#include "paragraph_dlg.h"
#include "prompts.h"
#include "search_toolbar.h"
#include "search_toolbar_rules.h"
#include "tabstops_dlg.h"
#include "text.h"
#include "viewer_doc.h"
#include "viewer_resource.h"
#include "viewer_text.h"
#include "viewer_thread.h"

// Any wrapMode but 0 wraps to the window. The thread is kept as a bare pointer, so it must outlive
// the view.
CViewerView::CViewerView(CViewerThread* thread) : m_pThread(thread) {
  m_nWordWrap = thread->m_launch.wrapMode ? WrapToWindow : WrapNone;
}

CViewerDoc* CViewerView::Doc() const { return static_cast<CViewerDoc*>(GetDocument()); }

bool CViewerView::IsDocReadOnly() const { return Doc() && Doc()->m_bReadOnly; }

CSearchToolBar* CViewerView::SearchBar() const {
  CMainFrame* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
  return frame ? &frame->m_wndSearchBar : nullptr;
}

BOOL CViewerView::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CRichEditView::PreCreateWindow(cs)) return FALSE;
  cs.cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
  // Both scroll bars always there: Wine's control lays the whole text out again each time
  // a scroll bar comes or goes, which made loading a file of many lines take minutes.
  cs.style |= WS_HSCROLL | ES_DISABLENOSCROLL;
  return TRUE;
}

// twips are twentieths of a point. dwMask names the fields the control is to apply, so bold is
// listed there in order to be switched off; a long face name is cut to 31 characters and its null.
CHARFORMATA CViewerView::ViewerCharFormat(const std::string& face, long twips) {
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  cf.dwMask = CFM_BOLD | CFM_FACE | CFM_SIZE | CFM_COLOR;
  cf.dwEffects = CFE_AUTOCOLOR;  // not bold, the system's text colour
  cf.yHeight = twips;
  lstrcpynA(cf.szFaceName, face.c_str(), LF_FACESIZE);
  return cf;
}

// An "X" of 7 units is 0.07 inch wide, so with 2 spaces per tab the stops lie 0.14 inch apart,
// about 202 twips.
void CViewerView::ApplyDefaultTabStops() {
  // Every SpacesPerTab widths of an "X", measured in hundredths of an inch.
  HDC dc = ::GetDC(m_hWnd);
  const int oldMode = ::SetMapMode(dc, MM_LOENGLISH);
  SIZE x = {0, 0};
  ::GetTextExtentPoint32A(dc, "X", 1, &x);
  ::SetMapMode(dc, oldMode);
  ::ReleaseDC(m_hWnd, dc);
  PARAFORMAT pf = {};
  pf.dwMask = PFM_TABSTOPS;
  pf.cTabCount = MAX_TAB_STOPS;
  long tabs[MAX_TAB_STOPS];
  DefaultTabStops(m_pThread->m_launch.spacesPerTab, x.cx * 0.01, tabs);
  for (int k = 0; k < MAX_TAB_STOPS; ++k) pf.rgxTabs[k] = tabs[k];
  // Every paragraph of the text, which is no edit.
  CHARRANGE selection = {};
  // The format goes to the selected paragraphs, so the whole text is selected for it; selection
  // and modified flag are saved first and put back afterwards.
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const LRESULT modified = SendMessage(EM_GETMODIFY);
  SendMessage(EM_SETSEL, 0, -1);
  SetParaFormat(pf);
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE);
}

void CViewerView::OnInitialUpdate() {
  CRichEditView::OnInitialUpdate();
  m_pDoc = Doc();
  const ViewerLaunch& launch = m_pThread->m_launch;
  SetCharFormat(ViewerCharFormat(launch.fontName, launch.fontSize * 20L));
  ApplyDefaultTabStops();  // for a new text, and one that did not load
  LoadFile(m_pThread->m_strPath, m_pDoc->m_bReadOnly);
  m_pDoc->SetTitle(ViewerTitle(m_pThread->m_strPath));
  // Cleared last, because formatting and loading can mark the text as modified and a file just
  // opened has no edits.
  SendMessage(EM_SETMODIFY, FALSE);
}

// FALSE means that the file could not be read, and FileChanged is then not called. TRUE means that
// the text is in the control, even if the document had to become read-only.
BOOL CViewerView::LoadFile(const std::string& path, BOOL readOnly, std::optional<TextForm> form) {
  CViewerDoc* doc = Doc();
  const unsigned long limit = m_pThread->m_launch.maxLoadBytes ? m_pThread->m_launch.maxLoadBytes
                                                               : kViewerMaxLoadBytes;
  const LoadResult result = LoadFileIntoControl(m_hWnd, path, readOnly != 0, doc->m_file, limit, [this] {
    // A long text is replaced by an empty control faster than by the control itself.
    if (GetTextLength() > 0) RenewControl();
    // Plain text keeps the tab stops of the control it goes into (rich text brings its own).
    ApplyDefaultTabStops();
    // Read after RenewControl, which can leave another window in m_hWnd than the one passed above.
    return m_hWnd;
  }, form);
  doc->m_bRTF = doc->m_file.kind == kFileKindRichText;
  if (result == LoadResult::kReadFailed)
    AppMessageBox(Format("ERROR : Cannot read file %s\n%s", path.c_str(),
                         SystemErrorText(doc->m_file.lastError).c_str()),
                  MB_OK, m_hWnd);
  if (result == LoadResult::kUnreadable || result == LoadResult::kReadFailed) return FALSE;
  doc->FileChanged();
  if (result == LoadResult::kLoadedTooLarge) {
    doc->m_bReadOnly = 1;
    AppMessageBox(kTooLargeMessage, MB_OK, m_hWnd);
  }
  const SaveOverBlock block = doc->m_file.saveOverBlock;
  if (block == SaveOverBlock::kInCodePage || block == SaveOverBlock::kNotCharacters) {
    doc->m_bReadOnly = 1;
    AppMessageBox(SaveOverBlockMessage(block), MB_OK, m_hWnd);
  }
  return TRUE;
}

// m_lastSave keeps the outcome, so that a caller who gets FALSE can learn why. The title changes
// only when a path was given; saving to the document's own file leaves it.
BOOL CViewerView::SaveFile(const std::string& path, int kind, std::optional<TextEncoding> encoding) {
  CViewerDoc* doc = Doc();
  doc->m_lastSave = SaveControlToFile(m_hWnd, path, kind, doc->m_file, m_hWnd, encoding);
  if (doc->m_lastSave != SaveOutcome::kSaved) return FALSE;
  doc->m_bRTF = doc->m_file.kind == kFileKindRichText;
  if (!path.empty()) doc->SetTitle(path);
  doc->FileChanged();
  return TRUE;
}

// The start line is tried once, even if it lies past the end, so that later focus changes leave
// the caret alone.
void CViewerView::CheckFileChanged() {
  if (!IsWindow()) return;
  if (!m_bStartLineDone) {
    // A startLine of 12 gives index 11 and then GotoLine(12); 0 and 1 both give index 0. Past the
    // end the jump is skipped, whereas GotoLine itself would go to the end.
    const int line = GotoLineIndex(m_pThread->m_launch.startLine);
    if (LineIndex(line) >= 0) GotoLine(line + 1);
    m_bStartLineDone = true;
  }
  CViewerDoc* doc = Doc();
  // A reload passes on the document's present read-only flag and chosen form, so the text is read
  // again the way it was.
  CheckFileChangedOnDisk(doc->m_file, m_bReloadBusy, m_hWnd,
                         [&] { LoadFile(doc->m_file.path, doc->m_bReadOnly, doc->m_file.chosenForm); });
}

BOOL CViewerView::ConfirmDiscardReadOnlyEdits() {
  return ::ConfirmDiscardReadOnlyEdits(m_hWnd, Doc()->m_file, m_hWnd);
}

// The text and both match flags are stored before the base class searches, so that a later Find
// Next repeats them through SearchText.
void CViewerView::OnFindNext(const std::string& text, BOOL next, BOOL matchCase, BOOL wholeWord) {
  m_bMatchCase = matchCase;
  m_bWholeWord = wholeWord;
  m_strLastFind = text;
  CSearchToolBar* bar = SearchBar();
  if (bar && bar->m_findCombo.IsEditAttached()) bar->m_findCombo.SetWindowText(text);
  m_bSearchDown = next;
  CRichEditView::OnFindNext(text, next, matchCase, wholeWord);
}

// Searches with the match flags that the last OnFindNext left. The text is remembered even when it
// is not found.
BOOL CViewerView::SearchText(const std::string& text) {
  m_strLastFind = text;
  CSearchToolBar* bar = SearchBar();
  if (bar && bar->m_findCombo.IsEditAttached()) RecordSearchText(bar->m_findCombo, text);
  if (FindText(text, m_bMatchCase, m_bWholeWord)) return TRUE;
  ::MessageBeep(MB_ICONHAND);
  return FALSE;
}

// The toolbar's box records the number as given, while the caret uses the clamped index: -3 is
// recorded as -3 but goes to the first line.
void CViewerView::GotoLine(int line) {
  CSearchToolBar* bar = SearchBar();
  if (bar && bar->m_lineCombo.IsEditAttached()) RecordGotoLine(bar->m_lineCombo, Format("%d", line));
  // Past the end the control answers -1, which puts the caret at the end.
  const LONG index = LineIndex(GotoLineIndex(line));
  CHARRANGE range = {index, index};
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
  SendMessage(EM_SCROLLCARET);
}

void CViewerView::OnFindNextCommand() {
  // The find-text box counts for the enabling, so it is searched when nothing was yet.
  std::string text = m_strLastFind;
  CSearchToolBar* bar = SearchBar();
  if (text.empty() && bar && bar->m_findCombo.IsEditAttached()) text = bar->m_findCombo.GetWindowText();
  SearchText(text);
}

void CViewerView::OnParagraph() {
  if (IsDocReadOnly()) return;
  CParagraphDlg dialog(GetParaFormatSelection(), this);
  dialog.m_nWordWrap = m_nWordWrap;
  if (dialog.DoModal() == IDOK) SetParaFormat(dialog.m_pf);
}

void CViewerView::OnTabs() {
  CTabStopsDlg dialog(GetParaFormatSelection(), this);
  if (dialog.DoModal() == IDOK) SetParaFormat(dialog.m_pf);
}

void CViewerView::OnGotoLineDialog() {
  if (!HasText()) return;
  CGotoLineDlg dialog(this);
  if (dialog.DoModal() == IDOK) GotoLine(dialog.m_nLine);
}

// Text that is no number reads as 0, which GotoLine takes to the first line.
void CViewerView::OnGotoLineToolbar() {
  CSearchToolBar* bar = SearchBar();
  if (bar && bar->m_lineCombo.IsEditAttached())
    GotoLine(GotoLineNumber(bar->m_lineCombo.GetWindowText().c_str()));
}

void CViewerView::OnFont() {
  const ViewerLaunch& launch = m_pThread->m_launch;
  LOGFONTA lf = {};
  lstrcpynA(lf.lfFaceName, launch.fontName.c_str(), LF_FACESIZE);
  // The dialog shows the viewer's size in points: a logical height of the screen.
  HDC screen = ::GetDC(nullptr);
  // A negative height means character height without internal leading: 8 points at 96 dots per
  // inch are 8 * 96 / 72, rounded to 11, so -11.
  lf.lfHeight = -::MulDiv(launch.fontSize, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
  ::ReleaseDC(nullptr, screen);
  CHOOSEFONTA cf = {};
  cf.lStructSize = sizeof(cf);
  cf.hwndOwner = m_hWnd;
  cf.lpLogFont = &lf;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (!Prompts().ChooseFont(cf)) return;
  // iPointSize counts tenths of a point, so twice that is twips: 8 points come as 80 and give 160,
  // the same as 8 * 20 in the initial update.
  const CHARFORMATA format = ViewerCharFormat(lf.lfFaceName, cf.iPointSize * 2L);
  // A font change is no edit: the modified flag and the selection stay as they were.
  const LRESULT modified = SendMessage(EM_GETMODIFY);
  SetCharFormat(format);
  CHARRANGE selection = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessage(EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  SendMessage(EM_SETMODIFY, modified ? TRUE : FALSE);
}

void CViewerView::OnAbout() {
  CAboutDlg about(m_pThread->Context().version);
  about.DoModal();
}

// The close is posted, not sent, so this handler returns before the frame starts to close.
void CViewerView::OnExit() {
  // This viewer's frame only.
  if (m_pThread->m_pMainWnd) m_pThread->m_pMainWnd->PostMessage(WM_SYSCOMMAND, SC_CLOSE);
}

void CViewerView::OnHelp() { TheApp()->WinHelp(m_hWnd, HELP_CONTEXT, HID_VIEWER); }

void CViewerView::OnHelpContents() { TheApp()->WinHelp(m_hWnd, HELP_FINDER, 0); }

// Counts the same two sources of text as OnFindNextCommand, the last search and the find-text box;
// the two methods must change together.
void CViewerView::OnUpdateFindNext(CCmdUI* ui) {
  CSearchToolBar* bar = SearchBar();
  const bool comboText = bar && bar->m_findCombo.IsEditAttached() &&
                         ::GetWindowTextLengthA(bar->m_findCombo.m_hWnd) > 0;
  ui->Enable(HasText() && (!m_strLastFind.empty() || comboText));
}

void CViewerView::OnUpdateNeedEditable(CCmdUI* ui) { ui->Enable(!IsDocReadOnly()); }

void CViewerView::OnUpdateCut(CCmdUI* ui) { ui->Enable(HasText() && !IsDocReadOnly()); }

void CViewerView::OnUpdateGotoLineToolbar(CCmdUI* ui) {
  CSearchToolBar* bar = SearchBar();
  ui->Enable(HasText() && bar && bar->m_lineCombo.IsEditAttached() &&
             ::GetWindowTextLengthA(bar->m_lineCombo.m_hWnd) > 0);
}

void CViewerView::OnUpdateLinePane(CCmdUI* ui) {
  CHARRANGE selection = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const long line = static_cast<long>(SendMessage(EM_EXLINEFROMCHAR, 0, selection.cpMin)) + 1;
  ui->Enable();
  ui->SetText(LinePaneText(line, static_cast<long>(SendMessage(EM_GETLINECOUNT))));
}

void CViewerView::OnUpdateSizePane(CCmdUI* ui) {
  ui->Enable();
  ui->SetText(SizePaneText(GetTextLength()));
}

bool CViewerView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using V = CViewerView;
  // OnUpdateNeedText is inherited, so a pointer to it has the base class's type; <V> is written
  // out there because it would not be deduced as this class.
  static const MessageMapEntry<V> map[] = {
      OnCommand(IDC_FW_EDIT_REPEAT, &V::OnFindNextCommand),
      OnCommand(ID_VIEWER_PARAGRAPH, &V::OnParagraph),
      OnCommand(ID_VIEWER_TABS, &V::OnTabs),
      OnCommand(ID_VIEWER_GOTO_LINE, &V::OnGotoLineDialog),
      OnCommand(ID_VIEWER_GOTO_LINE_TOOLBAR, &V::OnGotoLineToolbar),
      OnCommand(IDC_FW_FORMAT_FONT, &V::OnFont),
      OnCommand(IDC_FW_APP_ABOUT, &V::OnAbout),
      OnCommand(IDC_FW_APP_EXIT, &V::OnExit),
      OnCommand(ID_VIEWER_HELP, &V::OnHelp),
      OnCommand(ID_VIEWER_HELP_CONTENTS, &V::OnHelpContents),
      ::OnUpdate(IDC_FW_EDIT_REPEAT, &V::OnUpdateFindNext),
      ::OnUpdate(ID_VIEWER_PARAGRAPH, &V::OnUpdateNeedEditable),
      ::OnUpdate<V>(ID_VIEWER_GOTO_LINE, &V::OnUpdateNeedText),
      ::OnUpdate(ID_VIEWER_GOTO_LINE_TOOLBAR, &V::OnUpdateGotoLineToolbar),
      ::OnUpdate(IDC_FW_EDIT_REPLACE, &V::OnUpdateNeedEditable),
      ::OnUpdate(IDC_FW_EDIT_PASTE, &V::OnUpdateNeedEditable),
      ::OnUpdate<V>(IDC_FW_EDIT_COPY, &V::OnUpdateNeedText),
      ::OnUpdate(IDC_FW_EDIT_CUT, &V::OnUpdateCut),
      ::OnUpdate(ID_VIEWER_LINE_PANE, &V::OnUpdateLinePane),
      ::OnUpdate(ID_VIEWER_SIZE_PANE, &V::OnUpdateSizePane),
      OnReflectedControl(EN_SETFOCUS, &V::CheckFileChanged),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CRichEditView::OnWndMsg(message, wParam, lParam, result);
}
