/*
 * Creates the document and its frame on the first New or Open and reuses both afterwards.
 * OpenDocumentFile settles unsaved changes, then loads or resets the document, and only then lets
 * the frame update its views. The template owns the document, while a successfully created frame
 * belongs to its window, so closing destroys the frames through the document before deleting it.
 */
#include "doctemplate.h"

#include "app.h"
#include "document.h"
#include "exceptions.h"
#include "frame.h"
#include "framework_res.h"
#include "view.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, DocumentFactory makeDocument,
                                       FrameFactory makeFrame, ViewFactory makeView)
    : m_nResourceId(resourceId),
      m_makeDocument(std::move(makeDocument)),
      m_makeFrame(std::move(makeFrame)),
      m_makeView(std::move(makeView)) {}

CSingleDocTemplate::~CSingleDocTemplate() { CloseAllDocuments(FALSE); }

// Skips index newlines, then takes the text up to the next one: in "App\nDoc\nNew", index 1 starts
// at 4 and gives "Doc". The last field has no newline after it, and substr then stops at the end
// of the text. A missing field gives an empty string.
std::string CSingleDocTemplate::GetDocString(DocStringIndex index) const {
  std::string text = TheApp() ? TheApp()->LoadString(m_nResourceId) : std::string();
  size_t start = 0;
  for (int i = 0; i < index; ++i) {
    size_t nl = text.find('\n', start);
    if (nl == std::string::npos) return std::string();
    start = nl + 1;
  }
  return text.substr(start, text.find('\n', start) - start);
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* doc) const {
  std::string title = GetDocString(docName);
  doc->SetTitle(title.empty() ? FrameworkString(IDS_FW_UNTITLED) : title);
}

CFrameWnd* CSingleDocTemplate::CreateNewFrame(CDocument* doc) {
  std::unique_ptr<CFrameWnd> frame = m_makeFrame ? m_makeFrame() : nullptr;
  if (!frame) return nullptr;
  CCreateContext ctx;
  ctx.m_pCurrentDoc = doc;
  ctx.m_makeView = m_makeView;
  // From a successful creation on, the window owns its object; a failed creation has
  // already destroyed the window, and the object goes here.
  frame->m_bAutoDelete = false;
  if (!frame->LoadFrame(m_nResourceId, WS_OVERLAPPEDWINDOW, nullptr, &ctx)) return nullptr;
  frame->m_bAutoDelete = true;
  return frame.release();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible) {
  CDocument* doc = m_document.get();
  CFrameWnd* frame = nullptr;
  bool created = false;
  if (doc) {
    if (!doc->SaveModified()) return nullptr;
    CView* view = doc->GetFirstView();
    frame = view ? view->GetParentFrame() : nullptr;
  } else {
    m_document = m_makeDocument ? m_makeDocument() : nullptr;
    doc = m_document.get();
    if (!doc) return nullptr;
    doc->m_pDocTemplate = this;
    frame = CreateNewFrame(doc);
    if (!frame) {
      m_document.reset();
      return nullptr;
    }
    created = true;
  }
  BOOL ok;
  if (path) {
    ok = doc->OnOpenDocument(path);
    if (ok) doc->SetPathName(path);
  } else {
    // The title is set first, so OnNewDocument already finds it in place.
    SetDefaultTitle(doc);
    ok = doc->OnNewDocument();
  }
  if (!ok) {
    // Only a document made by this call is closed; a reused one stays open with its frame.
    if (created) CloseDocument(doc);
    return nullptr;
  }
  if (frame) frame->InitialUpdateFrame(doc, makeVisible);
  return doc;
}

void CSingleDocTemplate::CloseDocument(CDocument* doc) {
  // Null or a document this template does not own is ignored.
  if (!doc || doc != m_document.get()) return;
  doc->OnCloseDocument();
  m_document.reset();
}

void CSingleDocTemplate::CloseAllDocuments(BOOL) { CloseDocument(m_document.get()); }
