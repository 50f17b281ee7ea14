/*
 * Keeps a document whose text lives in the rich edit control of its first rich edit view, so
 * loading, saving, the modified flag and emptying all go through that view, with fallbacks when
 * there is no view or window. Storage for embedded objects follows another path: the control's
 * request ends in NewItemStorage, which makes a substorage of one in-memory root and records an
 * item that holds it. The link and verb commands reach the objects through the control's OLE
 * interface, and each interface pointer obtained there is released before the handler returns.
 */
#include "richedit_doc.h"

#include <richedit.h>
#include <richole.h>

#include "richedit_view.h"

namespace {
// The control's OLE interface, released at the end of the scope.
class COleOf {
 public:
  // The message hands back a counted reference, which the destructor gives up. With no view or
  // window m_ole stays null, so callers test the object before using it.
  explicit COleOf(CRichEditView* view) {
    if (view && view->m_hWnd)
      view->SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&m_ole));
  }
  ~COleOf() {
    if (m_ole) m_ole->Release();
  }
  COleOf(const COleOf&) = delete;
  COleOf& operator=(const COleOf&) = delete;
  IRichEditOle* operator->() const { return m_ole; }
  explicit operator bool() const { return m_ole != nullptr; }

 private:
  IRichEditOle* m_ole = nullptr;
};

// The object that is the whole selection, with its site; null when there is none.
bool SelectedObject(CRichEditView* view, REOBJECT& reo) {
  COleOf ole(view);
  if (!ole) return false;
  CHARRANGE sel = {};
  view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&sel));
  // An embedded object takes up one character position, so a selection of any other length cannot
  // be exactly one object. A single ordinary letter passes this test and is turned away by
  // GetObject below.
  if (sel.cpMax - sel.cpMin != 1) return false;
  // Cleared only after the early returns: when the function answers false, reo may still be
  // uninitialised and must not be released.
  reo = {};
  reo.cbStruct = sizeof(reo);
  return SUCCEEDED(ole->GetObject(REO_IOB_SELECTION, &reo,
                                  REO_GETOBJ_POLEOBJ | REO_GETOBJ_POLESITE)) &&
         reo.poleobj;
}

// Gives up whichever references GetObject filled in. Callers clear the record beforehand, so
// interfaces they did not ask for are null and skipped; nulling the pointers makes a second call
// harmless.
void ReleaseObject(REOBJECT& reo) {
  if (reo.poleobj) reo.poleobj->Release();
  if (reo.polesite) reo.polesite->Release();
  if (reo.pstg) reo.pstg->Release();
  reo.poleobj = nullptr;
  reo.polesite = nullptr;
  reo.pstg = nullptr;
}
}  // namespace

CRichEditCntrItem::~CRichEditCntrItem() {
  if (m_lpStorage) m_lpStorage->Release();
}

CRichEditDoc::CRichEditDoc() = default;

CRichEditDoc::~CRichEditDoc() {
  // The items' substorages go before the root that contains them. Left to member destruction,
  // m_items would be destroyed after this body, and so after the root's release.
  m_items.clear();
  if (m_root) m_root->Release();
}

// The first rich edit view in the list wins. The result is null while no such view is attached, so
// every caller tests it.
CRichEditView* CRichEditDoc::GetView() const {
  for (CView* view : GetViews())
    if (auto* rich = dynamic_cast<CRichEditView*>(view)) return rich;
  return nullptr;
}

// NewItemStorage fills in the name and storage afterwards, so an override needs only to construct
// its own type.
std::unique_ptr<CRichEditCntrItem> CRichEditDoc::CreateClientItem() {
  return std::make_unique<CRichEditCntrItem>();
}

// Creates the root on first use, over a memory block that is freed along with its lock bytes (the
// TRUE argument). If creation fails m_root stays null, and the next request tries again.
IStorage* CRichEditDoc::RootStorage() {
  if (m_root) return m_root;
  ILockBytes* bytes = nullptr;
  if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes))) return nullptr;
  StgCreateDocfileOnILockBytes(bytes, STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0,
                               &m_root);
  // The compound file keeps its own reference to the lock bytes, so this one is no longer needed,
  // whether or not the creation worked.
  bytes->Release();
  return m_root;
}

HRESULT CRichEditDoc::NewItemStorage(IStorage** storage) {
  IStorage* root = RootStorage();
  if (!root) return E_OUTOFMEMORY;
  std::unique_ptr<CRichEditCntrItem> item = CreateClientItem();
  // The counter moves on even if the creation below fails, and DeleteContents does not reset it.
  // After "Embedding 1" to "Embedding 3" are forgotten the next name is "Embedding 4", so names do
  // not repeat within the root.
  item->m_strName = "Embedding " + std::to_string(m_nNextItem++);
  // Widening char by char is enough because the name is plain ASCII.
  std::wstring name(item->m_strName.begin(), item->m_strName.end());
  HRESULT hr = root->CreateStorage(name.c_str(),
                                   STGM_SHARE_EXCLUSIVE | STGM_CREATE | STGM_READWRITE, 0, 0,
                                   &item->m_lpStorage);
  if (FAILED(hr)) return hr;
  item->m_lpStorage->AddRef();  // one for the control
  *storage = item->m_lpStorage;
  // Recorded only after success; on the failure path above the item is destroyed with a null
  // storage and m_items is unchanged.
  m_items.push_back(std::move(item));
  return S_OK;
}

void CRichEditDoc::Serialize(CFile& file, bool storing) {
  if (CRichEditView* view = GetView()) view->Serialize(file, storing);
}

// The control notes the user's typing in its own flag, so that flag decides while the window
// exists; CDocument's flag serves otherwise.
BOOL CRichEditDoc::IsModified() {
  CRichEditView* view = GetView();
  return view && view->m_hWnd ? view->SendMessage(EM_GETMODIFY) != 0 : CDocument::IsModified();
}

void CRichEditDoc::SetModifiedFlag(BOOL modified) {
  CDocument::SetModifiedFlag(modified);
  if (CRichEditView* view = GetView())
    if (view->m_hWnd) view->SendMessage(EM_SETMODIFY, modified);
}

void CRichEditDoc::DeleteContents() {
  if (CRichEditView* view = GetView()) {
    if (view->m_hWnd) {
      ::SetWindowTextA(view->m_hWnd, "");
      // Without this, Undo could bring back text of the previous contents.
      view->SendMessage(EM_EMPTYUNDOBUFFER);
      // IsModified asks the control, so the emptied text has to be marked unmodified there too.
      view->SendMessage(EM_SETMODIFY, FALSE);
    }
  }
  m_items.clear();
  CDocument::DeleteContents();
}

void CRichEditDoc::OnEditLinks() {
  COleOf ole(GetView());
  if (!ole) return;
  for (LONG i = 0, n = ole->GetObjectCount(); i < n; ++i) {
    REOBJECT reo = {};
    reo.cbStruct = sizeof(reo);
    // An object that cannot be fetched is skipped, so one failure does not keep the remaining
    // links from being updated.
    if (FAILED(ole->GetObject(i, &reo, REO_GETOBJ_POLEOBJ))) continue;
    IOleLink* link = nullptr;
    if ((reo.dwFlags & REO_LINK) && reo.poleobj &&
        SUCCEEDED(reo.poleobj->QueryInterface(IID_IOleLink, reinterpret_cast<void**>(&link)))) {
      link->Update(nullptr);
      link->Release();
    }
    ReleaseObject(reo);
  }
}

void CRichEditDoc::OnUpdateEditLinks(CCmdUI* ui) {
  COleOf ole(GetView());
  bool any = false;
  for (LONG i = 0, n = ole ? ole->GetObjectCount() : 0; i < n && !any; ++i) {
    REOBJECT reo = {};
    reo.cbStruct = sizeof(reo);
    // Only the flags are needed, so no interfaces are requested and there is nothing to release.
    // The loop stops at the first link found.
    any = SUCCEEDED(ole->GetObject(i, &reo, REO_GETOBJ_NO_INTERFACES)) && (reo.dwFlags & REO_LINK);
  }
  ui->Enable(any);
}

void CRichEditDoc::OnObjectVerb(UINT id) {
  CRichEditView* view = GetView();
  REOBJECT reo;
  if (!SelectedObject(view, reo)) return;
  RECT r{};
  GetClientRect(view->m_hWnd, &r);
  // The verb number is the offset in the command range: IDC_FW_OLE_VERB_FIRST + 2 runs verb 2. The
  // view is not null here, since SelectedObject fails without one.
  if (FAILED(reo.poleobj->DoVerb(static_cast<LONG>(id - IDC_FW_OLE_VERB_FIRST), nullptr,
                                 reo.polesite, 0, view->m_hWnd, &r)))
    MessageBeep(MB_ICONHAND);
  ReleaseObject(reo);
}

void CRichEditDoc::OnUpdateObjectVerb(CCmdUI* ui) {
  REOBJECT reo;
  bool selected = SelectedObject(GetView(), reo);
  if (selected) ReleaseObject(reo);
  ui->Enable(selected);
}

bool CRichEditDoc::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using D = CRichEditDoc;
  static const MessageMapEntry<D> map[] = {
      OnCommand(IDC_FW_OLE_EDIT_LINKS, &D::OnEditLinks),
      OnUpdate(IDC_FW_OLE_EDIT_LINKS, &D::OnUpdateEditLinks),
      OnCommandRange(IDC_FW_OLE_VERB_FIRST, IDC_FW_OLE_VERB_LAST, &D::OnObjectVerb),
      OnUpdateRange(IDC_FW_OLE_VERB_FIRST, IDC_FW_OLE_VERB_LAST, &D::OnUpdateObjectVerb),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CDocument::OnWndMsg(message, wParam, lParam, result);
}
