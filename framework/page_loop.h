// The page loop of a print job, apart from any device: which pages are laid out, which
// are kept, and when the job ends. Portable, so its rules are tested natively.
#pragma once

// A page count nobody knows yet: the job goes on until the view drops the continue flag.
constexpr unsigned kPageCountUnknown = 0xFFFF;

// The pages of a job: the document's pages as far as known, the range the user chose and
// the page being printed. The view's hooks read and set these.
struct CPrintPages {
  unsigned m_nMinPage = 1;
  unsigned m_nMaxPage = kPageCountUnknown;
  unsigned m_nFromPage = 1;
  unsigned m_nToPage = kPageCountUnknown;
  unsigned m_nCurPage = 1;
  // Cleared by the view's OnPrepareDC when the current page does not exist.
  bool m_bContinuePrinting = true;

  bool PageCountKnown() const { return m_nMaxPage != kPageCountUnknown; }
};

// What the loop drives: a device (printer, metafiles) and the view's hooks.
class IPageSteps {
 public:
  virtual ~IPageSteps() = default;
  // The view's OnPrepareDC; before a page starts (does it exist?) and again on the page.
  virtual void PreparePage(bool onPage) = 0;
  // Starts a page. A page before the chosen range is laid out but not kept, so that a
  // report that keeps its place from page to page reaches the range at the right row.
  virtual bool BeginPage(bool kept) = 0;
  virtual void PrintPage() = 0;
  // Ends the page; false when the job was cancelled or the device failed.
  virtual bool EndPage(bool kept) = 0;
};

enum class PageLoopEnd { kRunning, kDone, kAborted };

// Runs pages 1, 2, ... until the view says there are no more, the known page count or the
// end of the chosen range is reached, or the device gives up. One page per step, so that
// a preview can lay out pages only as they are looked at.
class CPageLoop {
 public:
  CPageLoop(CPrintPages& pages, IPageSteps& steps) : m_pages(pages), m_steps(steps) {}
  // Lays out the next page; false once the job is over.
  bool Next();
  PageLoopEnd End() const { return m_end; }

 private:
  CPrintPages& m_pages;
  IPageSteps& m_steps;
  unsigned m_done = 0;
  PageLoopEnd m_end = PageLoopEnd::kRunning;
};

// The whole job in one go.
PageLoopEnd RunPageLoop(CPrintPages& pages, IPageSteps& steps);
