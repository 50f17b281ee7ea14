/*
 * Records a print job as enhanced metafiles, one per page. Page and LayOutAll advance the page
 * loop, which calls back into Steps; Steps runs the view's hooks on a metafile DC and hands kept
 * pages to m_pages. The reference DC must stay valid until the destructor has run OnEndPrinting.
 */
#include "print_metafile.h"

#include "gdi_guard.h"

class CMetafilePages::Steps : public IPageSteps {
 public:
  explicit Steps(CMetafilePages& owner) : m_owner(owner) {}
  ~Steps() override {
    // Non-null here means a page was begun but not ended, for example because a hook threw.
    if (m_dc) DeleteEnhMetaFile(CloseEnhMetaFile(m_dc));
  }

  void PreparePage(bool onPage) override {
    if (onPage) {
      m_owner.m_hooks.OnPrepareDC(m_dc, &m_owner.m_info);
      return;
    }
    // Asked before the page exists: on the reference DC, left as it was.
    CSaveDC saved(m_owner.m_reference);
    m_owner.m_hooks.OnPrepareDC(m_owner.m_reference, &m_owner.m_info);
  }

  bool BeginPage(bool) override {
    // For example, 816 pixels at 96 per inch give 816 * 2540 / 96 = 21590, or 215.9 mm.
    HDC ref = m_owner.m_reference;
    // The metafile's frame, in 0.01 mm: the whole paper.
    RECT frame = {0, 0, MulDiv(m_owner.m_page.cx, 2540, GetDeviceCaps(ref, LOGPIXELSX)),
                  MulDiv(m_owner.m_page.cy, 2540, GetDeviceCaps(ref, LOGPIXELSY))};
    m_dc = CreateEnhMetaFileA(ref, nullptr, &frame, nullptr);
    if (!m_dc) return false;
    m_owner.m_info.m_rectDraw = {0, 0, m_owner.m_page.cx, m_owner.m_page.cy};
    return true;
  }

  void PrintPage() override { m_owner.m_hooks.OnPrint(m_dc, &m_owner.m_info); }

  bool EndPage(bool kept) override {
    HENHMETAFILE page = CloseEnhMetaFile(m_dc);
    // Cleared even on failure, so the destructor does not close it again.
    m_dc = nullptr;
    if (!page) return false;
    if (kept)
      m_owner.m_pages.push_back(page);
    else
      DeleteEnhMetaFile(page);
    return true;
  }

 private:
  CMetafilePages& m_owner;
  HDC m_dc = nullptr;
};

CMetafilePages::CMetafilePages(CPrintHooks& hooks, CPrintInfo& info, HDC reference, SIZE page)
    : m_hooks(hooks), m_info(info), m_reference(reference), m_page(page) {
  m_steps = std::make_unique<Steps>(*this);
  m_loop = std::make_unique<CPageLoop>(m_info, *m_steps);
  m_info.m_rectDraw = {0, 0, page.cx, page.cy};
  m_hooks.OnBeginPrinting(m_reference, &m_info);
}

CMetafilePages::~CMetafilePages() {
  m_hooks.OnEndPrinting(m_reference, &m_info);
  for (HENHMETAFILE page : m_pages) DeleteEnhMetaFile(page);
}

HENHMETAFILE CMetafilePages::Page(unsigned n) {
  // Skipped pages do not count: with a range starting at 3, Page(1) runs three steps.
  while (m_pages.size() < n && m_loop->Next()) {
  }
  return n >= 1 && n <= m_pages.size() ? m_pages[n - 1] : nullptr;
}

unsigned CMetafilePages::LayOutAll() {
  while (m_loop->Next()) {
  }
  return PagesLaidOut();
}

