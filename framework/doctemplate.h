// The single-document template: makes one document with its frame and view from three
// factories, reuses them for every later New or Open, and owns the document.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

class CDocument;
class CFrameWnd;
class CView;

class CSingleDocTemplate {
 public:
  using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
  using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;
  using ViewFactory = std::function<std::unique_ptr<CView>()>;

  // resourceId: the frame's menu, accelerators and icon, and the template string
  // "window title\ndocument name\nnew name\nfilter name\nfilter extension\ntype id\ntype name".
  CSingleDocTemplate(UINT resourceId, DocumentFactory makeDocument, FrameFactory makeFrame,
                     ViewFactory makeView);
  // Closes the document, asking nothing.
  ~CSingleDocTemplate();
  CSingleDocTemplate(const CSingleDocTemplate&) = delete;
  CSingleDocTemplate& operator=(const CSingleDocTemplate&) = delete;

  enum DocStringIndex {
    windowTitle,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };
  std::string GetDocString(DocStringIndex index) const;

  // path null: a new document (the save-changes question first when one exists);
  // otherwise the document opened from path. The frame is made with the first document
  // and shown when makeVisible. Null when the question was cancelled or anything failed.
  CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
  // Closes the document with its frames; no question is asked.
  void CloseAllDocuments(BOOL endSession);
  // Closes doc with its frames and deletes it.
  void CloseDocument(CDocument* doc);
  CDocument* GetDocument() const { return m_document.get(); }

 private:
  CFrameWnd* CreateNewFrame(CDocument* doc);
  void SetDefaultTitle(CDocument* doc) const;

  UINT m_nResourceId;
  DocumentFactory m_makeDocument;
  FrameFactory m_makeFrame;
  ViewFactory m_makeView;
  std::unique_ptr<CDocument> m_document;
};
