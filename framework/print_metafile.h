// A print job laid out into one enhanced metafile per page, page by page as they are
// asked for: the print preview shows them, the tests read their records.
#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "print.h"

class CMetafilePages {
 public:
  // Starts the job (OnBeginPrinting) on the reference DC; page is the paper's size in
  // the reference device's pixels. info must be prepared and outlive this object.
  CMetafilePages(CPrintHooks& hooks, CPrintInfo& info, HDC reference, SIZE page);
  // Ends the job (OnEndPrinting) and frees the pages.
  ~CMetafilePages();
  CMetafilePages(const CMetafilePages&) = delete;
  CMetafilePages& operator=(const CMetafilePages&) = delete;

  // Page n (1-based), laid out with every page before it when not yet done; null when
  // the job has fewer pages.
  HENHMETAFILE Page(unsigned n);
  // Lays out every page; returns the page count.
  unsigned LayOutAll();
  // Pages laid out so far.
  unsigned PagesLaidOut() const { return static_cast<unsigned>(m_pages.size()); }
  SIZE PageSize() const { return m_page; }

 private:
  class Steps;
  CPrintHooks& m_hooks;
  CPrintInfo& m_info;
  HDC m_reference;
  SIZE m_page;
  std::vector<HENHMETAFILE> m_pages;
  std::unique_ptr<Steps> m_steps;
  std::unique_ptr<CPageLoop> m_loop;
};
