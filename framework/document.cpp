/*
 * Keeps a document's title, path, modified flag and list of views, and moves its data to and from
 * disk. Opening and saving hand an open CFile to the virtual Serialize, which like DeleteContents
 * does nothing here and is there for derived documents to override. The save commands and the
 * save-changes question meet in DoSave, which settles the target, writes it through OnSaveDocument
 * and then renames the document. View and document point at each other, so AddView, RemoveView and
 * the destructor keep both sides in step.
 */
#include "document.h"

#include <algorithm>
#include <vector>

#include "doctemplate.h"
#include "exceptions.h"
#include "file.h"
#include "frame.h"
#include "framework_res.h"
#include "prompts.h"
#include "view.h"

CDocument::CDocument() = default;

// Views may outlive the document, so their back pointers are cleared here.
CDocument::~CDocument() {
  for (CView* v : m_views) v->m_pDocument = nullptr;
}

void CDocument::SetTitle(const std::string& title) {
  m_strTitle = title;
  for (CView* v : m_views)
    if (CFrameWnd* frame = v->GetParentFrame()) frame->OnUpdateFrameTitle();
}

void CDocument::SetPathName(const std::string& path) {
  m_strPathName = path;
  // For "C:\docs\a.txt" the last separator is at index 7 and the title becomes "a.txt"; the colon
  // also covers "C:a.txt".
  size_t slash = path.find_last_of("\\/:");
  SetTitle(slash == std::string::npos ? path : path.substr(slash + 1));
}

void CDocument::AddView(CView* view) {
  if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
  // A view that has since joined another document keeps that link.
  if (view->m_pDocument == this) view->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.clear();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(const char* path) {
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
    error.ReportError();
    return FALSE;
  }
  // The old data goes only once the file is open, so a failed open leaves the document as it was.
  DeleteContents();
  try {
    Serialize(file, false);
  } catch (...) {
    ReportCurrentException();
    // A read that threw midway may have left partial data, which is dropped here.
    DeleteContents();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* path) {
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error)) {
    error.ReportError();
    return FALSE;
  }
  try {
    Serialize(file, true);
    file.Close();
  } catch (...) {
    ReportCurrentException();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void CDocument::OnCloseDocument() {
  // Each view leaves the list as its window goes.
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_views) {
    CFrameWnd* frame = v->GetParentFrame();
    // A frame holding several views is listed once, so it is destroyed once.
    if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
  }
  for (CFrameWnd* frame : frames) frame->DestroyWindow();
  DeleteContents();
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CFile&, bool) {}

BOOL CDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  // The question names the full path if there is one, then the title, then the untitled text.
  std::string name = m_strPathName.empty() ? m_strTitle : m_strPathName;
  if (name.empty()) name = FrameworkString(IDS_FW_UNTITLED);
  switch (AppMessageBox(FrameworkString(IDS_FW_ASK_TO_SAVE, name),
                        MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL: return FALSE;
    case IDYES: return DoFileSave();
    default: return TRUE;
  }
}

// Compares the frame of every view; a document without views answers true.
bool CDocument::IsLastFrame(const CFrameWnd* frame) const {
  for (CView* v : m_views)
    if (v->GetParentFrame() != frame) return false;
  return true;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
  return IsLastFrame(frame) ? SaveModified() : TRUE;
}

BOOL CDocument::DoFileSave() {
  DWORD attributes = m_strPathName.empty() ? INVALID_FILE_ATTRIBUTES
                                           : ::GetFileAttributesA(m_strPathName.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so it must be ruled out before the read-only bit is
  // tested. A path whose file is gone is therefore still saved to directly.
  bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
  if (m_strPathName.empty() || readOnly) return DoSave(nullptr);
  return DoSave(m_strPathName.c_str());
}

BOOL CDocument::DoSave(const char* path, BOOL replace) {
  std::string target = path ? path : std::string();
  if (target.empty()) {
    // The filter: the template's own file type, then every file; pairs of NUL-ended texts.
    std::string filter;
    if (m_pDocTemplate) {
      std::string name = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterName);
      std::string ext = m_pDocTemplate->GetDocString(CSingleDocTemplate::filterExt);
      // With name "Text" and extension ".txt" this adds "Text", NUL, "*.txt", NUL.
      if (!name.empty() && !ext.empty()) filter += name + '\0' + "*" + ext + '\0';
    }
    std::string all = FrameworkString(IDS_FW_ALL_FILES_FILTER);
    std::replace(all.begin(), all.end(), '|', '\0');
    filter += all;
    char file[MAX_PATH] = {};
    std::string initial = m_strPathName.empty() ? m_strTitle : m_strPathName;
    // Copies at most 259 characters; the zeroed array supplies the terminator that copy does not
    // write.
    initial.copy(file, sizeof(file) - 1);
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof(file);
    ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // Cancelling here also makes SaveModified answer FALSE after a Yes, so the frame stays open.
    if (!Prompts().GetSaveFileName(ofn)) return FALSE;
    target = file;
  }
  if (!OnSaveDocument(target.c_str())) return FALSE;
  // Runs only after a successful write, so a failed save keeps the old path and title.
  if (replace) SetPathName(target);
  return TRUE;
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

bool CDocument::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CDocument> map[] = {
      OnCommand(IDC_FW_FILE_SAVE, &CDocument::OnFileSave),
      OnCommand(IDC_FW_FILE_SAVE_AS, &CDocument::OnFileSaveAs),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CCmdTarget::OnWndMsg(message, wParam, lParam, result);
}
