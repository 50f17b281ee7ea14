// Documents: the data of a frame's views, with its title, path and modified flag, the
// standard save-changes question and the File Save and Save As commands. A document's
// views add themselves when they are created and leave when their windows go; its
// template owns it.
#pragma once
#include <string>
#include <vector>

#include "cmdtarget.h"

class CFile;
class CFrameWnd;
class CSingleDocTemplate;
class CView;

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  const std::string& GetTitle() const { return m_strTitle; }
  // Sets the title and updates the captions of the document's frames.
  virtual void SetTitle(const std::string& title);
  const std::string& GetPathName() const { return m_strPathName; }
  // Sets the path; the title becomes its file name.
  virtual void SetPathName(const std::string& path);
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  const std::vector<CView*>& GetViews() const { return m_views; }
  CView* GetFirstView() const { return m_views.empty() ? nullptr : m_views.front(); }
  void AddView(CView* view);
  void RemoveView(CView* view);
  CSingleDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // A new, empty document: DeleteContents, not modified.
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize; FALSE after reporting the error.
  virtual BOOL OnOpenDocument(const char* path);
  // Writes the file through Serialize; FALSE after reporting the error.
  virtual BOOL OnSaveDocument(const char* path);
  // Destroys the frames of the views and empties the document (it stays alive).
  virtual void OnCloseDocument();
  virtual void DeleteContents();
  // Moves the document's data from (storing = false) or to the file; may throw file errors.
  virtual void Serialize(CFile& file, bool storing);

  // The save-changes question when modified: Yes saves (FALSE if that fails), No
  // goes on, Cancel answers FALSE.
  virtual BOOL SaveModified();
  // Whether frame may close: the question when it is the document's last frame.
  virtual BOOL CanCloseFrame(CFrameWnd* frame);
  bool IsLastFrame(const CFrameWnd* frame) const;
  // Save: to the path, or through Save As when there is none or it is read-only.
  virtual BOOL DoFileSave();
  // Save As (path null: the save dialog first); replace makes the new path the document's.
  virtual BOOL DoSave(const char* path, BOOL replace = TRUE);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void OnFileSave();
  void OnFileSaveAs();

 private:
  friend class CSingleDocTemplate;
  std::string m_strTitle;
  std::string m_strPathName;
  BOOL m_bModified = FALSE;
  std::vector<CView*> m_views;
  CSingleDocTemplate* m_pDocTemplate = nullptr;
};
