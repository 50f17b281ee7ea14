/*
 * Runs the viewer's File commands by checking whether each may go ahead, then leaving the reading
 * or writing to the view. Open and Reopen As ask about unsaved edits before the view loads
 * anything. Both save paths clear m_file.lastError before the view writes, so a value found
 * afterwards belongs to that attempt. The menu state comes from the same m_file and m_bReadOnly
 * that the commands test, so a change to one side needs the same change to the other.
 */
#include "viewer_doc.h"

#include "doctemplate.h"
#include "encoding_choice.h"
#include "filedialog.h"
#include "frame.h"
#include "framework_res.h"
#include "prompts.h"
#include "text.h"
#include "viewer_resource.h"
#include "viewer_text.h"
#include "viewer_thread.h"
#include "viewer_view.h"

namespace {
// The form of a Reopen As command: its items follow the forms' order.
TextForm ReopenForm(UINT id) { return static_cast<TextForm>(id - ID_VIEWER_REOPEN_CODE_PAGE); }
}  // namespace

// The mode is read from the parameter because m_bReadOnly is declared, and so initialised, before
// m_pThread.
CViewerDoc::CViewerDoc(CViewerThread* thread)
    : m_bReadOnly(thread->m_launch.readOnly), m_pThread(thread) {}

// The cast is unchecked: the first view must be a CViewerView. A null stays null, which callers
// test for.
CViewerView* CViewerDoc::GetView() const { return static_cast<CViewerView*>(GetFirstView()); }

std::unique_ptr<CRichEditCntrItem> CViewerDoc::CreateClientItem() {
  return std::make_unique<CViewerCntrItem>();
}

BOOL CViewerDoc::OnNewDocument() {
  // A fresh state has loaded false, which disables Reopen As until a load succeeds.
  m_file = ViewerFileState();
  return CRichEditDoc::OnNewDocument();
}

void CViewerDoc::FileChanged() {
  // Copied first, so that whatever SetPathName does to the title is undone below.
  const std::string title = GetTitle();
  SetPathName(m_file.path);
  SetTitle(title);
}

BOOL CViewerDoc::DoFileSave() {
  CViewerView* view = GetView();
  if (!view) return FALSE;
  m_file.lastError = 0;
  if (view->SaveFile(std::string(), -1)) return TRUE;
  // SaveControlToFile sets lastError only when opening or writing fails; a refusal or a cancelled
  // question leaves it 0 and adds no report here.
  if (m_file.lastError) ReportSaveFailure(m_file.path);
  return FALSE;
}

void CViewerDoc::ReportSaveFailure(const std::string& path) {
  // The old file is as it was; say which, with the system's reason.
  HWND owner = GetView() ? GetView()->m_hWnd : nullptr;
  AppMessageBox("Error saving File", MB_OK, owner);
  if (m_file.lastError)
    AppMessageBox(Format("ERROR : Cannot save file %s\n%s", path.c_str(), SystemErrorText(m_file.lastError).c_str()),
                  MB_OK, owner);
}

void CViewerDoc::OnFileNew() {
  // Back to the file the viewer was started with; the framework asks about edits first.
  if (m_pThread->m_pDocTemplate) m_pThread->m_pDocTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CViewerDoc::OnFileOpen() {
  CViewerView* view = GetView();
  if (!view) return;
  CFileDialog dialog(TRUE, "ASC", nullptr, OFN_READONLY, m_pThread->m_launch.browseFilter, view);
  // Cancelling the dialog ends here, before any question about edits.
  if (dialog.DoModal() != IDOK) return;
  // Unlike a plain replacement of the text, unsaved edits are asked about first.
  if (!SaveModified()) return;
  m_bReadOnly = dialog.GetReadOnlyPref();
  view->LoadFile(dialog.GetPathName(), m_bReadOnly);
}

bool CViewerDoc::CanSaveOverFile() const {
  return !m_bReadOnly && m_file.saveOverBlock == SaveOverBlock::kNone;
}

void CViewerDoc::OnFileSave() {
  // Tested here because DoFileSave does not look at the read-only mode itself.
  if (CanSaveOverFile()) DoFileSave();
}

void CViewerDoc::OnFileSaveAs() {
  CViewerView* view = GetView();
  if (!view || view->GetTextLength() == 0) return;
  const std::string ext = SaveAsExtension(m_file.path);
  // Plain text offers its encodings, the file's own chosen; rich text stays rich text.
  const bool plain = m_file.kind != kFileKindRichText;
  const SaveAsEntries entries = PlainTextSaveAsEntries(ext, m_file.encoding);
  CFileDialog dialog(FALSE, ext.empty() ? nullptr : ext.c_str(), m_file.path.c_str(),
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, plain ? entries.filter : SaveAsFilter(ext), view);
  // Preselects the file's own encoding; after DoModal the same field holds the user's choice.
  if (plain) dialog.m_ofn.nFilterIndex = entries.ownEntry;
  if (dialog.DoModal() != IDOK) return;
  // A rich text name turns plain text into rich text, but a rich text file given a .txt name keeps
  // its kind.
  const int kind = IsRichTextName(dialog.GetPathName()) ? kFileKindRichText : m_file.kind;
  m_file.lastError = 0;
  if (view->SaveFile(dialog.GetPathName(), kind, entries.Chosen(plain ? dialog.m_ofn.nFilterIndex : 0))) return;
  if (m_lastSave != SaveOutcome::kCancelled) ReportSaveFailure(dialog.GetPathName());
}

void CViewerDoc::OnReopenAs(UINT id) {
  CViewerView* view = GetView();
  if (!view || !m_file.loaded || m_file.kind == kFileKindRichText) return;
  // A Yes here saves in the old encoding first; the load below then reads those bytes in the new
  // one.
  if (!SaveModified()) return;
  view->LoadFile(m_file.path, m_bReadOnly, ReopenForm(id));
}

void CViewerDoc::OnToggleReadOnly() {
  // A block refuses only the way out of read-only mode; switching it on still works.
  if (m_bReadOnly && m_file.saveOverBlock != SaveOverBlock::kNone) {
    AppMessageBox(SaveOverBlockMessage(m_file.saveOverBlock), MB_OK, GetView() ? GetView()->m_hWnd : nullptr);
    return;
  }
  m_bReadOnly = !m_bReadOnly;
  if (CViewerView* view = GetView()) view->SendMessage(EM_SETREADONLY, m_bReadOnly);
}

void CViewerDoc::OnUpdateFileSave(CCmdUI* ui) { ui->Enable(CanSaveOverFile()); }

void CViewerDoc::OnUpdateFileSaveAs(CCmdUI* ui) {
  ui->Enable(GetView() && GetView()->GetTextLength() > 0);
}

void CViewerDoc::OnUpdateReadOnly(CCmdUI* ui) { ui->SetCheck(m_bReadOnly ? 1 : 0); }

void CViewerDoc::OnUpdateReopenAs(CCmdUI* ui) {
  const bool plain = m_file.loaded && m_file.kind != kFileKindRichText;
  ui->Enable(plain);
  // Only the form is compared, so UTF-8 with or without its mark checks the same item.
  ui->SetCheck(plain && m_file.encoding.form == ReopenForm(ui->m_nID) ? 1 : 0);
}

bool CViewerDoc::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using D = CViewerDoc;
  // The Reopen As ids must be consecutive and in TextForm's order, as ReopenForm subtracts the
  // first: first + 2 gives kUtf16Le.
  static const MessageMapEntry<D> map[] = {
      OnCommand(IDC_FW_FILE_NEW, &D::OnFileNew),
      OnCommand(IDC_FW_FILE_OPEN, &D::OnFileOpen),
      OnCommand(IDC_FW_FILE_SAVE, &D::OnFileSave),
      OnCommand(IDC_FW_FILE_SAVE_AS, &D::OnFileSaveAs),
      OnCommand(ID_VIEWER_READ_ONLY, &D::OnToggleReadOnly),
      OnCommandRange(ID_VIEWER_REOPEN_CODE_PAGE, ID_VIEWER_REOPEN_UTF16BE, &D::OnReopenAs),
      OnUpdateRange(ID_VIEWER_REOPEN_CODE_PAGE, ID_VIEWER_REOPEN_UTF16BE, &D::OnUpdateReopenAs),
      OnUpdate(IDC_FW_FILE_SAVE, &D::OnUpdateFileSave),
      OnUpdate(IDC_FW_FILE_SAVE_AS, &D::OnUpdateFileSaveAs),
      OnUpdate(ID_VIEWER_READ_ONLY, &D::OnUpdateReadOnly),
  };
  // The base class sees a message only when this map leaves it unhandled.
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CRichEditDoc::OnWndMsg(message, wParam, lParam, result);
}
