// The document of a rich edit view: its file is the view's whole text (rich text when
// m_bRTF), its modified flag is the control's. Objects the control embeds get storage in
// the document's own in-memory compound file, one item each; the item lives as long as
// the document's contents.
#pragma once
#include <windows.h>
#include <ole2.h>

#include <memory>
#include <string>
#include <vector>

#include "document.h"

class CRichEditView;

// An object embedded in the document's text.
class CRichEditCntrItem {
 public:
  CRichEditCntrItem() = default;
  virtual ~CRichEditCntrItem();
  CRichEditCntrItem(const CRichEditCntrItem&) = delete;
  CRichEditCntrItem& operator=(const CRichEditCntrItem&) = delete;

  // The item's storage (a reference held), and its name in the document's storage.
  IStorage* m_lpStorage = nullptr;
  std::string m_strName;
};

class CRichEditDoc : public CDocument {
 public:
  CRichEditDoc();
  ~CRichEditDoc() override;

  // The file is rich text (else plain text).
  bool m_bRTF = false;

  CRichEditView* GetView() const;

  // A new item for an object the control embeds; derived documents make their own kind.
  virtual std::unique_ptr<CRichEditCntrItem> CreateClientItem();
  // Storage for a new object (the view's OLE callback asks): a new item gets it.
  HRESULT NewItemStorage(IStorage** storage);
  size_t ItemCount() const { return m_items.size(); }

  void Serialize(CFile& file, bool storing) override;
  BOOL IsModified() override;
  void SetModifiedFlag(BOOL modified = TRUE) override;
  // Empties the control and forgets the items.
  void DeleteContents() override;

  // Edit Links: brings every linked object up to date; Object verbs: runs verb n of the
  // selected object (its server opens in its own window).
  void OnEditLinks();
  void OnUpdateEditLinks(CCmdUI* ui);
  void OnObjectVerb(UINT id);
  void OnUpdateObjectVerb(CCmdUI* ui);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  IStorage* RootStorage();
  std::vector<std::unique_ptr<CRichEditCntrItem>> m_items;
  IStorage* m_root = nullptr;
  int m_nNextItem = 1;
};
