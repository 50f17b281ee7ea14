/*
 * Makes the system's rich edit control a view of a CRichEditDoc: the control holds the text, and
 * the view works on it by sending messages. PreCreateWindow picks the window class and styles, and
 * OnInitialUpdate then connects the OLE callback, notifications and wrapping. OnWndMsg routes menu
 * commands and the find dialog's registered message to the handlers, which share the last search
 * text and options. Printing runs from OnBeginPrinting through OnPrepareDC and OnPrint for each
 * page to OnEndPrinting, with the page starts found so far kept in m_pageStarts.
 */
#include "richedit_view.h"

#include <richole.h>

#include <algorithm>

#include "file.h"
#include "frame.h"
#include "richedit_doc.h"
#include "richedit_library.h"
#include "thread.h"

// What the control asks of its container for embedded objects.
class CRichEditView::OleCallback : public IRichEditOleCallback {
 public:
  // Only the reference is stored, so it may be made while the view is still being constructed.
  explicit OleCallback(CRichEditView& view) : m_view(view) {}

  STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
    if (riid == IID_IUnknown || riid == IID_IRichEditOleCallback) {
      *out = static_cast<IRichEditOleCallback*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  // Owned by the view; the control's references do not count.
  STDMETHODIMP_(ULONG) AddRef() override { return 1; }
  STDMETHODIMP_(ULONG) Release() override { return 1; }

  STDMETHODIMP GetNewStorage(LPSTORAGE* storage) override {
    CRichEditDoc* doc = m_view.GetDocument();
    if (!storage) return E_INVALIDARG;
    *storage = nullptr;
    // The document creates the storage and keeps it as an item, so a view without a document
    // cannot take objects.
    return doc ? doc->NewItemStorage(storage) : E_FAIL;
  }
  // No activation in place.
  STDMETHODIMP GetInPlaceContext(LPOLEINPLACEFRAME*, LPOLEINPLACEUIWINDOW*,
                                 LPOLEINPLACEFRAMEINFO) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP ShowContainerUI(BOOL) override { return S_OK; }
  STDMETHODIMP QueryInsertObject(LPCLSID, LPSTORAGE, LONG) override { return S_OK; }
  // The document's item is not removed here; it stays until the document's contents go.
  STDMETHODIMP DeleteObject(LPOLEOBJECT) override { return S_OK; }
  // S_OK with the format left as it is lets the control choose what to paste.
  STDMETHODIMP QueryAcceptData(LPDATAOBJECT, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) override {
    return S_OK;
  }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
  // E_NOTIMPL makes the control build the clipboard data itself.
  STDMETHODIMP GetClipboardData(CHARRANGE*, DWORD, LPDATAOBJECT*) override { return E_NOTIMPL; }
  STDMETHODIMP GetDragDropEffect(BOOL, DWORD, LPDWORD) override { return S_OK; }
  STDMETHODIMP GetContextMenu(WORD, LPOLEOBJECT, CHARRANGE*, HMENU*) override {
    return E_NOTIMPL;
  }

 private:
  CRichEditView& m_view;
};

namespace {
UINT FindReplaceMessage() {
  // The number is assigned by the system at run time and is the same for every window that
  // registers this string, so one lookup serves the process.
  static const UINT message = RegisterWindowMessageA(FINDMSGSTRINGA);
  return message;
}
}  // namespace

CRichEditView::CRichEditView() : m_callback(std::make_unique<OleCallback>(*this)) {}

CRichEditView::~CRichEditView() {
  // The dialog works on m_fr and the text buffers inside this object, so it has to go before they
  // do.
  if (m_hFindReplace && ::IsWindow(m_hFindReplace)) ::DestroyWindow(m_hFindReplace);
  // The callback's reference count keeps nothing alive, so the control must let go of it before
  // the member is destroyed.
  if (m_hWnd && ::IsWindow(m_hWnd)) ::SendMessageA(m_hWnd, EM_SETOLECALLBACK, 0, 0);
}

CRichEditDoc* CRichEditView::GetDocument() const {
  // The cast is unchecked: this view may only be attached to a CRichEditDoc. Null stays null.
  return static_cast<CRichEditDoc*>(CView::GetDocument());
}

BOOL CRichEditView::PreCreateWindow(CREATESTRUCTA& cs) {
  if (!CView::PreCreateWindow(cs)) return FALSE;
  // Loading the library is what registers the window class, so this must come before the window is
  // created; without a library no view is created.
  const RichEditLibrary& library = RichEdit();
  if (!library.className) return FALSE;
  cs.lpszClass = library.className;
  // ES_NOHIDESEL keeps the selection visible while the find dialog has the focus, so that a match
  // can be seen.
  cs.style |= WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_SAVESEL |
              ES_SELECTIONBAR;
  if (m_nWordWrap == WrapNone) cs.style |= WS_HSCROLL | ES_AUTOHSCROLL;
  return TRUE;
}

void CRichEditView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SetUpControl();
}

void CRichEditView::SetUpControl() {
  SendMessage(EM_SETOLECALLBACK, 0, reinterpret_cast<LPARAM>(m_callback.get()));
  // The control sends neither notification unless asked: without this mask no EN_CHANGE or
  // EN_SELCHANGE would reach the parent.
  SendMessage(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
  WrapChanged();
}

void CRichEditView::WrapChanged() {
  // Line width 1: no wrapping; 0: wrap to the window.
  SendMessage(EM_SETTARGETDEVICE, 0, m_nWordWrap == WrapNone ? 1 : 0);
}

// Replaces the control by a new, empty one of the same class, place, styles and id. Wrapping and
// the default character format are set again, but text, selection and undo history are not carried
// over, so the caller has to load the text afterwards.
BOOL CRichEditView::RenewControl() {
  HWND old = m_hWnd;
  HWND parent = ::GetParent(old);
  char className[64] = {};
  ::GetClassNameA(old, className, sizeof(className));
  // GetWindowRect answers in screen coordinates, while a child window is created in its parent's
  // client coordinates.
  RECT place;
  ::GetWindowRect(old, &place);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  ::SendMessageA(old, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  const bool focused = ::GetFocus() == old;
  // Read from the live window, so that a style changed since creation, such as the read-only bit
  // IsReadOnly looks at, carries over.
  const DWORD style = static_cast<DWORD>(::GetWindowLongA(old, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(old, GWL_EXSTYLE));
  const HMENU id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(::GetDlgCtrlID(old)));
  // Frees the object to bind to the new window while the old one still exists to fall back on.
  Detach();
  if (!CreateEx(exStyle, className, "", style, place.left, place.top, place.right - place.left,
                place.bottom - place.top, parent, id)) {
    // Creation failed: the object is bound to the old control again, which still has its text.
    SubclassWindow(old);
    return FALSE;
  }
  ::SendMessageA(old, EM_SETOLECALLBACK, 0, 0);
  ::DestroyWindow(old);
  // OnInitialUpdate does not run for this window, so the setup is repeated here.
  SetUpControl();
  SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  if (focused) ::SetFocus(m_hWnd);
  return TRUE;
}

long CRichEditView::StreamIn(bool rtf, const StreamReader& read) {
  return StreamIntoRichEdit(m_hWnd, rtf, read);
}

void CRichEditView::StreamOut(bool rtf, const StreamWriter& write) {
  StreamOutOfRichEdit(m_hWnd, rtf, write);
}

void CRichEditView::Serialize(CFile& file, bool storing) {
  // m_bRTF must be right before the transfer starts, as it chooses the format both ways; without a
  // document the text is plain.
  const bool rtf = GetDocument() && GetDocument()->m_bRTF;
  if (storing) {
    StreamOut(rtf, [&](const char* data, size_t size) {
      file.Write(data, static_cast<UINT>(size));
    });
  } else {
    // A read of 0 bytes ends the transfer. An exception from the file is held until the control
    // has finished and is then thrown to Serialize's caller.
    StreamIn(rtf, [&](char* buffer, size_t size) {
      return static_cast<size_t>(file.Read(buffer, static_cast<UINT>(size)));
    });
  }
}

void CRichEditView::SetCharFormat(CHARFORMATA cf) {
  cf.cbSize = sizeof(cf);
  // Set twice on purpose: the default serves an empty control and is the font that plain page
  // layout prints with, while the second message changes the text already selected. The dwMask the
  // caller filled in decides which attributes apply.
  SendMessage(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  SendMessage(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
}

CHARFORMATA CRichEditView::GetCharFormatSelection() const {
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  // For a selection of mixed formats, dwMask in the result tells which attributes are the same
  // throughout.
  SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  return cf;
}

void CRichEditView::SetParaFormat(PARAFORMAT pf) {
  pf.cbSize = sizeof(pf);
  // Applies to the paragraphs the selection touches, or the caret's own when nothing is selected.
  SendMessage(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
}

PARAFORMAT CRichEditView::GetParaFormatSelection() const {
  PARAFORMAT pf = {};
  pf.cbSize = sizeof(pf);
  SendMessage(EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf));
  return pf;
}

long CRichEditView::GetTextLength() const {
  // RichEdit 2.0 counts a paragraph end as two here but as one in character positions, so this can
  // exceed the last position. It serves to test for text and as the starting point of an upward
  // search, not as an exact position.
  return static_cast<long>(SendMessage(WM_GETTEXTLENGTH));
}

long CRichEditView::LineIndex(long line) const {
  return static_cast<long>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(line)));
}

bool CRichEditView::IsReadOnly() const {
  return (GetWindowLongA(m_hWnd, GWL_STYLE) & ES_READONLY) != 0;
}

bool CRichEditView::HasSelection() const {
  CHARRANGE cr = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&cr));
  return cr.cpMax > cr.cpMin;
}

BOOL CRichEditView::FindText(const std::string& text, BOOL matchCase, BOOL wholeWord,
                             BOOL next) {
  if (text.empty()) return FALSE;
  CHARRANGE sel = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // RichEdit 1.0 searches only towards the end.
  const bool down = next || IsRichEdit1(m_hWnd);
  // RichEdit 2.0 takes the direction from FR_DOWN, so the flag and the ranges below must agree.
  WPARAM flags = (matchCase ? FR_MATCHCASE : 0) | (wholeWord ? FR_WHOLEWORD : 0) |
                 (down ? FR_DOWN : 0);
  FINDTEXTEXA ft = {};
  ft.lpstrText = text.c_str();
  // From the selection to the end (or the start), then once around from the other end.
  const CHARRANGE ranges[2] = {
      down ? CHARRANGE{sel.cpMax, -1} : CHARRANGE{sel.cpMin, 0},
      down ? CHARRANGE{0, -1} : CHARRANGE{GetTextLength(), 0},
  };
  // With 10 to 15 selected, a downward search tries 15 to the end, then 0 to the end; an upward
  // one tries 10 to 0, then the end to 0. The second pass spans the whole text, so a sole match
  // that is already selected is found again and counts as success.
  for (const CHARRANGE& range : ranges) {
    ft.chrg = range;
    if (SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&ft)) >= 0) {
      // Selecting the match also sets where the next search starts.
      SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&ft.chrgText));
      SendMessage(EM_SCROLLCARET);
      return TRUE;
    }
  }
  return FALSE;
}

void CRichEditView::OnFindNext(const std::string& text, BOOL next, BOOL matchCase,
                               BOOL wholeWord) {
  // Stored before searching, so that Repeat works after a miss too. OnEditRepeat passes m_strFind
  // itself, and assigning a std::string to itself leaves it unchanged.
  m_strFind = text;
  m_bNext = next;
  m_bCase = matchCase;
  m_bWord = wholeWord;
  if (!FindText(text, matchCase, wholeWord, next)) OnTextNotFound(text);
}

void CRichEditView::OnTextNotFound(const std::string&) { MessageBeep(MB_ICONHAND); }

bool CRichEditView::SelectionMatches(const std::string& text, BOOL matchCase) const {
  CHARRANGE sel = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // A selection of another length cannot match, so its text is not even fetched.
  if (sel.cpMax - sel.cpMin != static_cast<LONG>(text.size())) return false;
  std::string selected(text.size() + 1, '\0');
  LRESULT n = SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&selected[0]));
  selected.resize(n > 0 ? static_cast<size_t>(n) : 0);
  // lstrcmpiA ignores case by the user's locale rather than by ASCII rules.
  return matchCase ? selected == text : lstrcmpiA(selected.c_str(), text.c_str()) == 0;
}

void CRichEditView::OnReplaceSel(const std::string& find, BOOL next, BOOL matchCase,
                                 BOOL wholeWord, const std::string& replace) {
  m_strFind = find;
  m_strReplace = replace;
  m_bCase = matchCase;
  m_bWord = wholeWord;
  m_bNext = next;
  // Replaces only when the selection already is the searched text, so a first press may merely
  // find a match and the next one replaces it. The caret then stands behind the inserted text,
  // where the following search begins.
  if (SelectionMatches(find, matchCase))
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replace.c_str()));
  if (!FindText(find, matchCase, wholeWord, next)) OnTextNotFound(find);
}

void CRichEditView::OnReplaceAll(const std::string& find, const std::string& replace,
                                 BOOL matchCase, BOOL wholeWord) {
  m_strFind = find;
  m_strReplace = replace;
  m_bCase = matchCase;
  m_bWord = wholeWord;
  // The options are kept even for an empty search, but the loop below needs some text to look for.
  if (find.empty()) return;
  const WPARAM flags = (matchCase ? FR_MATCHCASE : 0) | (wholeWord ? FR_WHOLEWORD : 0) | FR_DOWN;
  FINDTEXTEXA ft = {};
  ft.lpstrText = find.c_str();
  LONG from = 0;
  int replaced = 0;
  // Each search starts after the last replacement, so a replacement that contains the
  // searched text is not replaced again.
  for (;;) {
    // Replacing "a" by "aa" in "aba": the match at 0 gives "aaba" and from 2, the match at 3 gives
    // "aabaa" and from 5, and the next search fails. There is no wrapping around, which would find
    // the inserted letters again.
    ft.chrg = {from, -1};
    if (SendMessage(EM_FINDTEXTEX, flags, reinterpret_cast<LPARAM>(&ft)) < 0) break;
    SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&ft.chrgText));
    SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(replace.c_str()));
    CHARRANGE after = {};
    SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
    // Read back from the control instead of adding replace.size(), because a CR LF in the
    // replacement may count as one position.
    from = after.cpMax;
    ++replaced;
  }
  if (!replaced) OnTextNotFound(find);
}

void CRichEditView::ShowFindReplace(bool replace) {
  // Find and Replace share one handle: while either dialog is open, both commands just bring that
  // one forward.
  if (m_hFindReplace) {
    ::SetActiveWindow(m_hFindReplace);
    return;
  }
  // The selection (when it is short and on one line) or the last search is proposed.
  std::string proposed = m_strFind;
  CHARRANGE sel = {};
  SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // Strictly less than the buffer size leaves room for the terminating null.
  if (sel.cpMax > sel.cpMin && sel.cpMax - sel.cpMin < static_cast<LONG>(sizeof(m_findWhat))) {
    std::string selected(static_cast<size_t>(sel.cpMax - sel.cpMin) + 1, '\0');
    LRESULT n = SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&selected[0]));
    selected.resize(n > 0 ? static_cast<size_t>(n) : 0);
    if (selected.find_first_of("\r\n") == std::string::npos) proposed = selected;
  }
  lstrcpynA(m_findWhat, proposed.c_str(), sizeof(m_findWhat));
  lstrcpynA(m_replaceWith, m_strReplace.c_str(), sizeof(m_replaceWith));
  // The dialog is modeless and goes on using this record and both buffers after the function
  // returns, so they are members, not locals.
  m_fr = {};
  m_fr.lStructSize = sizeof(m_fr);
  // The owner receives the dialog's messages, which is how they arrive in OnWndMsg.
  m_fr.hwndOwner = m_hWnd;
  // The direction choice is hidden for RichEdit 1.0, where FindText goes down whatever was asked.
  m_fr.Flags = (m_bNext ? FR_DOWN : 0) | (m_bCase ? FR_MATCHCASE : 0) |
               (m_bWord ? FR_WHOLEWORD : 0) | (IsRichEdit1(m_hWnd) ? FR_HIDEUPDOWN : 0);
  m_fr.lpstrFindWhat = m_findWhat;
  m_fr.wFindWhatLen = sizeof(m_findWhat);
  if (replace) {
    m_fr.lpstrReplaceWith = m_replaceWith;
    m_fr.wReplaceWithLen = sizeof(m_replaceWith);
    m_hFindReplace = ::ReplaceTextA(&m_fr);
  } else {
    m_hFindReplace = ::FindTextA(&m_fr);
  }
  // Taken off the thread's list again when FR_DIALOGTERM arrives. If creation failed, the handle
  // is null and the next command tries afresh.
  if (m_hFindReplace) CWinThread::Current()->AddModelessDialog(m_hFindReplace);
}

LRESULT CRichEditView::OnFindReplaceMessage(WPARAM, LPARAM lParam) {
  const auto* fr = reinterpret_cast<const FINDREPLACEA*>(lParam);
  // The dialog is closing: clearing the handle lets ShowFindReplace make a new one.
  if (fr->Flags & FR_DIALOGTERM) {
    if (CWinThread* thread = CWinThread::Current()) thread->RemoveModelessDialog(m_hFindReplace);
    m_hFindReplace = nullptr;
    return 0;
  }
  const std::string find = fr->lpstrFindWhat ? fr->lpstrFindWhat : "";
  const std::string replace = fr->lpstrReplaceWith ? fr->lpstrReplaceWith : "";
  // The Replace dialog offers no direction. Its non-null lpstrReplaceWith, which ShowFindReplace
  // leaves null for Find, therefore forces a downward search below.
  const BOOL next = (fr->Flags & FR_DOWN) != 0;
  const BOOL matchCase = (fr->Flags & FR_MATCHCASE) != 0;
  const BOOL wholeWord = (fr->Flags & FR_WHOLEWORD) != 0;
  if (fr->Flags & FR_FINDNEXT)
    OnFindNext(find, next || fr->lpstrReplaceWith, matchCase, wholeWord);
  else if (fr->Flags & FR_REPLACEALL)
    OnReplaceAll(find, replace, matchCase, wholeWord);
  else if (fr->Flags & FR_REPLACE)
    OnReplaceSel(find, TRUE, matchCase, wholeWord, replace);
  return 0;
}

void CRichEditView::OnEditCut() { SendMessage(WM_CUT); }
void CRichEditView::OnEditCopy() { SendMessage(WM_COPY); }
void CRichEditView::OnEditPaste() { SendMessage(WM_PASTE); }
void CRichEditView::OnEditClear() { SendMessage(WM_CLEAR); }
void CRichEditView::OnEditUndo() { SendMessage(EM_UNDO); }
void CRichEditView::OnEditSelectAll() {
  CHARRANGE all = {0, -1};
  SendMessage(EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&all));
}
void CRichEditView::OnEditFind() { ShowFindReplace(false); }
void CRichEditView::OnEditReplace() { ShowFindReplace(true); }
// Before any search m_strFind is empty and OnUpdateNeedFind keeps the command disabled.
void CRichEditView::OnEditRepeat() { OnFindNext(m_strFind, m_bNext, m_bCase, m_bWord); }

void CRichEditView::OnUpdateNeedSel(CCmdUI* ui) { ui->Enable(HasSelection()); }
void CRichEditView::OnUpdateNeedSelEditable(CCmdUI* ui) {
  ui->Enable(HasSelection() && !IsReadOnly());
}
void CRichEditView::OnUpdateEditPaste(CCmdUI* ui) {
  // Format 0 asks whether any clipboard format can be pasted.
  ui->Enable(!IsReadOnly() && SendMessage(EM_CANPASTE, 0) != 0);
}
void CRichEditView::OnUpdateEditUndo(CCmdUI* ui) {
  ui->Enable(!IsReadOnly() && SendMessage(EM_CANUNDO) != 0);
}
void CRichEditView::OnUpdateNeedText(CCmdUI* ui) { ui->Enable(GetTextLength() > 0); }
void CRichEditView::OnUpdateNeedFind(CCmdUI* ui) {
  ui->Enable(GetTextLength() > 0 && !m_strFind.empty());
}
void CRichEditView::OnUpdateEditable(CCmdUI* ui) {
  ui->Enable(GetTextLength() > 0 && !IsReadOnly());
}

BOOL CRichEditView::OnPreparePrinting(CPrintInfo* info) { return DoPreparePrinting(info); }

void CRichEditView::OnBeginPrinting(HDC dc, CPrintInfo*) {
  m_printPages = std::make_unique<CRichEditPages>(m_hWnd);
  // Entry i holds the first character of page i + 1, so page 1 starts at 0.
  m_pageStarts = {0};
  // Stays the reference for measuring, whatever dc later calls pass, so that page breaks do not
  // shift.
  m_hPrintTarget = dc;
}

void CRichEditView::OnPrepareDC(HDC dc, CPrintInfo* info) {
  if (!m_printPages) return;
  // Pages before the current one are measured, not drawn, so that any page can start.
  const long length = m_printPages->TextLength();
  // Asked for page 3 with only {0} known, this measures pages 1 and 2 and might reach {0, 1800,
  // 3500}. It stops early once a start reaches the end of the text.
  while (m_pageStarts.size() < info->m_nCurPage && m_pageStarts.back() < length)
    m_pageStarts.push_back(
        m_printPages->FormatPage(dc, m_hPrintTarget, info->m_rectDraw, m_pageStarts.back(), false));
  const unsigned page = info->m_nCurPage;
  // With 3000 characters and starts {0, 1800, 3000}, page 2 goes ahead and page 3 ends the job, as
  // nothing is left for it. Page 1 is printed even when the text is empty.
  info->m_bContinuePrinting =
      page <= m_pageStarts.size() && (page == 1 || m_pageStarts[page - 1] < length);
}

void CRichEditView::OnPrint(HDC dc, CPrintInfo* info) {
  const unsigned page = info->m_nCurPage;
  // OnPrepareDC must have found this page's start first.
  if (!m_printPages || page > m_pageStarts.size()) return;
  long next =
      m_printPages->FormatPage(dc, m_hPrintTarget, info->m_rectDraw, m_pageStarts[page - 1], true);
  // Only the last known page adds a start, so drawing an earlier page again adds no duplicate.
  if (m_pageStarts.size() == page) m_pageStarts.push_back(next);
}

void CRichEditView::OnEndPrinting(HDC, CPrintInfo*) {
  // Destroying the pages object also makes the control release its formatting cache.
  m_printPages.reset();
  m_pageStarts.clear();
  m_hPrintTarget = nullptr;
}

std::string CRichEditView::PrintJobTitle() {
  return GetDocument() ? GetDocument()->GetTitle() : std::string();
}

void CRichEditView::OnFilePrintPreviewCommand() { OnFilePrintPreview(); }

bool CRichEditView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using V = CRichEditView;
  // ::OnUpdate: the view's own OnUpdate (document changed) hides the row maker.
  static const MessageMapEntry<V> map[] = {
      OnCommand(IDC_FW_EDIT_CUT, &V::OnEditCut),
      OnCommand(IDC_FW_EDIT_COPY, &V::OnEditCopy),
      OnCommand(IDC_FW_EDIT_PASTE, &V::OnEditPaste),
      OnCommand(IDC_FW_EDIT_CLEAR, &V::OnEditClear),
      OnCommand(IDC_FW_EDIT_UNDO, &V::OnEditUndo),
      OnCommand(IDC_FW_EDIT_SELECT_ALL, &V::OnEditSelectAll),
      OnCommand(IDC_FW_EDIT_FIND, &V::OnEditFind),
      OnCommand(IDC_FW_EDIT_REPLACE, &V::OnEditReplace),
      OnCommand(IDC_FW_EDIT_REPEAT, &V::OnEditRepeat),
      OnCommand(IDC_FW_FILE_PRINT, &V::OnFilePrintCommand),
      OnCommand(IDC_FW_FILE_PRINT_DIRECT, &V::OnFilePrintDirectCommand),
      OnCommand(IDC_FW_FILE_PRINT_PREVIEW, &V::OnFilePrintPreviewCommand),
      ::OnUpdate(IDC_FW_EDIT_CUT, &V::OnUpdateNeedSelEditable),
      ::OnUpdate(IDC_FW_EDIT_COPY, &V::OnUpdateNeedSel),
      ::OnUpdate(IDC_FW_EDIT_PASTE, &V::OnUpdateEditPaste),
      ::OnUpdate(IDC_FW_EDIT_CLEAR, &V::OnUpdateNeedSelEditable),
      ::OnUpdate(IDC_FW_EDIT_UNDO, &V::OnUpdateEditUndo),
      ::OnUpdate(IDC_FW_EDIT_SELECT_ALL, &V::OnUpdateNeedText),
      ::OnUpdate(IDC_FW_EDIT_FIND, &V::OnUpdateNeedText),
      ::OnUpdate(IDC_FW_EDIT_REPLACE, &V::OnUpdateEditable),
      ::OnUpdate(IDC_FW_EDIT_REPEAT, &V::OnUpdateNeedFind),
  };
  // The message number is known only at run time, so it is compared here instead of standing in
  // the constant table.
  if (message == FindReplaceMessage()) {
    result = OnFindReplaceMessage(wParam, lParam);
    return true;
  }
  // The base class sees a message only when no row above handled it.
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CView::OnWndMsg(message, wParam, lParam, result);
}
