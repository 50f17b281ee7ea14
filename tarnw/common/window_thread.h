// The life of every window thread the bar starts: at its start a document template makes
// the document, the frame and the view, and the frame is shown as the thread's main window;
// at its end the template closes them and the thread leaves the bar's list. Each window
// says what it makes and what its thread needs around it.
#pragma once
#include <ole2.h>

#include <memory>
#include <type_traits>
#include <utility>

#include "doctemplate.h"
#include "document.h"
#include "frame.h"
#include "thread_lists.h"
#include "view.h"
#include "window_kit.h"

// What the thread starts before its window and ends after it: COM for the folder browser
// (a shell object of the thread), OLE for embedded objects of rich text.
enum class ThreadApartment { kNone, kCom, kOle };

template <class Base, class Doc, class Frame, class View>
class TWindowThread : public Base {
 public:
  ~TWindowThread() override {
    if (m_pDocTemplate) m_pDocTemplate->CloseAllDocuments(FALSE);
  }

  BOOL InitInstance() override {
    if (m_apartment == ThreadApartment::kCom)
      m_bApartmentStarted = SUCCEEDED(::CoInitialize(nullptr));
    else if (m_apartment == ThreadApartment::kOle)
      m_bApartmentStarted = SUCCEEDED(::OleInitialize(nullptr));
    BeforeWindow();
    m_pDocTemplate = std::make_unique<CSingleDocTemplate>(
        m_nResourceId, [this] { return MakeDocument(); }, [] { return std::make_unique<Frame>(); },
        [this] { return MakeView(); });
    m_pDocument = static_cast<Doc*>(m_pDocTemplate->OpenDocumentFile(nullptr, TRUE));
    if (!m_pDocument) return FALSE;
    m_pView = static_cast<View*>(m_pDocument->GetFirstView());
    CFrameWnd* frame = m_pView ? m_pView->GetParentFrame() : nullptr;
    if (!frame) return FALSE;
    this->SetMainWnd(frame);
    ::ShowWindow(frame->m_hWnd, SW_SHOWNORMAL);
    ::UpdateWindow(frame->m_hWnd);
    ::SetForegroundWindow(frame->m_hWnd);
    AfterWindowShown();
    return TRUE;
  }

  int ExitInstance() override {
    if (m_pDocTemplate) {
      m_pDocTemplate->CloseAllDocuments(FALSE);
      m_pDocTemplate.reset();
    }
    m_pDocument = nullptr;
    m_pView = nullptr;
    if (m_context.lists) m_context.lists->Remove(this);
    if (m_bApartmentStarted) {
      if (m_apartment == ThreadApartment::kOle)
        ::OleUninitialize();
      else
        ::CoUninitialize();
    }
    return Base::ExitInstance();
  }

  const WindowContext& Context() const { return m_context; }

  std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
  Doc* m_pDocument = nullptr;  // owned by the template
  View* m_pView = nullptr;     // owned by the frame; this thread's own, others use the handle

 protected:
  TWindowThread(WindowContext context, UINT resourceId, ThreadApartment apartment)
      : m_context(std::move(context)), m_nResourceId(resourceId), m_apartment(apartment) {}

  // A document that needs more than a default construction has its window say how.
  virtual std::unique_ptr<Doc> MakeDocument() {
    if constexpr (std::is_default_constructible_v<Doc>) return std::make_unique<Doc>();
    return nullptr;
  }
  virtual std::unique_ptr<View> MakeView() = 0;
  virtual void BeforeWindow() {}
  virtual void AfterWindowShown() {}

 private:
  WindowContext m_context;
  UINT m_nResourceId;
  ThreadApartment m_apartment;
  bool m_bApartmentStarted = false;
};
