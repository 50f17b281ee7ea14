// The rich-edit view of one viewer: font, tab stops, loading and the title at its initial
// update; search (the find dialog, Find Next and the search toolbar's find-text box), going
// to a line (the dialog and the toolbar's line box), the status panes, the Font, Paragraph
// and Tabs commands, help, About and Exit; and the file operations between the control and
// its file: load, save, the reload question and the question before read-only edits go.
#pragma once
#include <optional>
#include <string>

#include "richedit_view.h"
#include "text_encoding.h"

class CSearchToolBar;
class CViewerDoc;
class CViewerThread;

class CViewerView : public CRichEditView {
 public:
  explicit CViewerView(CViewerThread* thread);

  BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
  void OnInitialUpdate() override;
  void OnFindNext(const std::string& text, BOOL next, BOOL matchCase, BOOL wholeWord) override;

  // Searches onward from the selection; beeps when nothing matches.
  BOOL SearchText(const std::string& text);
  // Moves the caret to the start of a 1-based line.
  void GotoLine(int line);

  // Loads path into the control (read-only or editable), plain text in form when given;
  // a file too large for the control, or a text that is not the file's, opens read-only
  // with a message.
  BOOL LoadFile(const std::string& path, BOOL readOnly, std::optional<TextForm> form = std::nullopt);
  // Saves the text to path (empty: the document's own) as kind (-1: the document's),
  // plain text in encoding (none: the document's).
  BOOL SaveFile(const std::string& path, int kind, std::optional<TextEncoding> encoding = std::nullopt);
  // The control gained the focus: the start line once, then the reload question when the
  // file changed on disk.
  void CheckFileChanged();
  // FALSE keeps the viewer open.
  BOOL ConfirmDiscardReadOnlyEdits();

  CViewerDoc* m_pDoc = nullptr;
  CViewerThread* m_pThread;
  BOOL m_bMatchCase = FALSE;
  BOOL m_bWholeWord = FALSE;
  BOOL m_bSearchDown = FALSE;
  std::string m_strLastFind;
  bool m_bStartLineDone = false;
  bool m_bReloadBusy = false;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  CViewerDoc* Doc() const;
  // The frame's search toolbar; null while the view has no such frame.
  CSearchToolBar* SearchBar() const;
  bool HasText() const { return GetTextLength() > 0; }
  bool IsDocReadOnly() const;
  // The character format of the initial update and the Font command.
  static CHARFORMATA ViewerCharFormat(const std::string& face, long twips);
  void ApplyDefaultTabStops();

  void OnFindNextCommand();
  void OnParagraph();
  void OnTabs();
  void OnGotoLineDialog();
  void OnGotoLineToolbar();
  void OnFont();
  void OnAbout();
  void OnExit();
  void OnHelp();
  void OnHelpContents();
  void OnUpdateFindNext(CCmdUI* ui);
  void OnUpdateNeedEditable(CCmdUI* ui);
  void OnUpdateCut(CCmdUI* ui);
  void OnUpdateGotoLineToolbar(CCmdUI* ui);
  void OnUpdateLinePane(CCmdUI* ui);
  void OnUpdateSizePane(CCmdUI* ui);
};
