// The rich edit view: the view window is the rich edit control itself (RichEdit 2.0 or
// 1.0, see richedit_library.h). It streams the document's whole text in and out, carries
// the edit commands with their enable states, the modeless Find and Replace dialogs, and
// prints its text (EM_FORMATRANGE pages, the dialog's page range).
//
// Objects embedded in rich text get their storage from the document through the
// control's OLE callback; OLE is initialised on every thread that has such a view. Their
// activation in place is not supported: a verb opens the object's server in its own
// window.
#pragma once
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "framework_res.h"
#include "print.h"
#include "richedit_print.h"
#include "richedit_stream.h"
#include "view.h"

class CFile;
class CRichEditDoc;

// OleInitialize for the lifetime of the object, on the calling thread.
class COleThreadInit {
 public:
  COleThreadInit() : m_ok(SUCCEEDED(OleInitialize(nullptr))) {}
  ~COleThreadInit() {
    if (m_ok) OleUninitialize();
  }
  COleThreadInit(const COleThreadInit&) = delete;
  COleThreadInit& operator=(const COleThreadInit&) = delete;

 private:
  bool m_ok;
};

class CRichEditView : public CView, public CPrintHooks {
 public:
  CRichEditView();
  ~CRichEditView() override;

  // 0: no wrapping (a horizontal scroll bar instead), 1: wrap to the window.
  enum WordWrap { WrapNone = 0, WrapToWindow = 1 };
  int m_nWordWrap = WrapToWindow;

  CRichEditDoc* GetDocument() const;
  HWND Edit() const { return m_hWnd; }

  // The control's class and styles.
  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  // Wrapping, the OLE callback, no text limit.
  void OnInitialUpdate() override;

  // Whole text in or out, as rich text when rtf.
  long StreamIn(bool rtf, const StreamReader& read);
  void StreamOut(bool rtf, const StreamWriter& write);
  // The document's file: the whole text by the document's m_bRTF.
  void Serialize(CFile& file, bool storing);
  // Applies m_nWordWrap to the control.
  void WrapChanged();
  // Puts an empty control of the same class, styles, place and default character format in
  // place of this one (wrapping and callbacks as set up at the initial update): Wine's control
  // takes far longer to replace a long text than to take it into an empty control.
  BOOL RenewControl();

  // Formats: the default character format, the selection's character and paragraph
  // formats (records of the old sizes both control versions take).
  void SetCharFormat(CHARFORMATA cf);
  CHARFORMATA GetCharFormatSelection() const;
  void SetParaFormat(PARAFORMAT pf);
  PARAFORMAT GetParaFormatSelection() const;
  long GetTextLength() const;
  long LineIndex(long line) const;

  // Searches onward from the selection (backward when !next, where the control can), once
  // around the text; a match becomes the selection.
  BOOL FindText(const std::string& text, BOOL matchCase, BOOL wholeWord, BOOL next = TRUE);
  // The Find dialog's Find Next: remembers the search and finds; beeps when nothing is found.
  virtual void OnFindNext(const std::string& text, BOOL next, BOOL matchCase, BOOL wholeWord);
  virtual void OnReplaceSel(const std::string& find, BOOL next, BOOL matchCase, BOOL wholeWord,
                            const std::string& replace);
  virtual void OnReplaceAll(const std::string& find, const std::string& replace,
                            BOOL matchCase, BOOL wholeWord);
  virtual void OnTextNotFound(const std::string& text);
  // The Find or Replace dialog now shown, or null.
  HWND FindReplaceDialog() const { return m_hFindReplace; }

  // Printing.
  BOOL OnPreparePrinting(CPrintInfo* info) override;
  void OnBeginPrinting(HDC dc, CPrintInfo* info) override;
  void OnPrepareDC(HDC dc, CPrintInfo* info) override;
  void OnPrint(HDC dc, CPrintInfo* info) override;
  void OnEndPrinting(HDC dc, CPrintInfo* info) override;
  CWnd* PrintWindow() override { return this; }
  std::string PrintJobTitle() override;

  // The command handlers, for derived views to reuse.
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnEditClear();
  void OnEditUndo();
  void OnEditSelectAll();
  void OnEditFind();
  void OnEditReplace();
  void OnEditRepeat();
  void OnUpdateNeedSel(CCmdUI* ui);
  void OnUpdateNeedSelEditable(CCmdUI* ui);
  void OnUpdateEditPaste(CCmdUI* ui);
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnUpdateNeedText(CCmdUI* ui);
  void OnUpdateNeedFind(CCmdUI* ui);
  void OnUpdateEditable(CCmdUI* ui);
  void OnFilePrintCommand() { OnFilePrint(); }
  void OnFilePrintDirectCommand() { OnFilePrintDirect(); }
  void OnFilePrintPreviewCommand();

  // The last search, shared by the dialogs and Find Next.
  std::string m_strFind;
  std::string m_strReplace;
  BOOL m_bCase = FALSE;
  BOOL m_bWord = FALSE;
  BOOL m_bNext = TRUE;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool IsReadOnly() const;
  bool HasSelection() const;

 private:
  class OleCallback;
  // The OLE callback, the events the view follows and wrapping, on a new control.
  void SetUpControl();
  LRESULT OnFindReplaceMessage(WPARAM, LPARAM);
  void ShowFindReplace(bool replace);
  bool SelectionMatches(const std::string& text, BOOL matchCase) const;

  COleThreadInit m_ole;
  std::unique_ptr<OleCallback> m_callback;
  // The find and replace dialogs keep their record while they are shown.
  FINDREPLACEA m_fr{};
  char m_findWhat[256] = {};
  char m_replaceWith[256] = {};
  HWND m_hFindReplace = nullptr;
  // Printing: where each page starts.
  std::unique_ptr<CRichEditPages> m_printPages;
  std::vector<long> m_pageStarts;
  HDC m_hPrintTarget = nullptr;
};
