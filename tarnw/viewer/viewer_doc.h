// The document of one viewer: which file it shows, of what kind, its attributes and time
// as read at the last load or save, and the viewer's read-only mode; the File commands
// New, Open, Reopen As, Save, Save As and Read Only. The transfer itself is the view's (viewer_view.h).
#pragma once
#include <memory>

#include "richedit_doc.h"
#include "viewer_file.h"

class CViewerThread;
class CViewerView;

// An object embedded in the viewer's rich text.
class CViewerCntrItem : public CRichEditCntrItem {};

class CViewerDoc : public CRichEditDoc {
 public:
  explicit CViewerDoc(CViewerThread* thread);

  CViewerView* GetView() const;
  std::unique_ptr<CRichEditCntrItem> CreateClientItem() override;
  // New: forgets the file, then empties the control.
  BOOL OnNewDocument() override;
  // The save-changes question's Yes: Save, reporting a failure.
  BOOL DoFileSave() override;
  // After a load or save: the framework's path follows the file, the title stays.
  void FileChanged();

  ViewerFileState m_file;
  SaveOutcome m_lastSave = SaveOutcome::kSaved;  // of the view's last save
  int m_bReadOnly;           // read-only mode of the viewer
  CViewerThread* m_pThread;  // the owner of the viewer

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnToggleReadOnly();
  // Reopen As: the file read again in the command's encoding (unsaved edits asked first).
  void OnReopenAs(UINT id);
  void OnUpdateReopenAs(CCmdUI* ui);
  void OnUpdateFileSave(CCmdUI* ui);
  void OnUpdateFileSaveAs(CCmdUI* ui);
  void OnUpdateReadOnly(CCmdUI* ui);
  // Save writes over the file only in writable mode and while no block holds.
  bool CanSaveOverFile() const;
  // "Error saving File", then the file and the system's reason when there is one.
  void ReportSaveFailure(const std::string& path);
};
