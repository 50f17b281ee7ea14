#include "page_loop.h"

PageLoopEnd RunPageLoop(CPrintPages& pages, IPageSteps& steps) {
  const unsigned first = pages.m_nFromPage < 1 ? 1 : pages.m_nFromPage;
  for (unsigned page = 1; page <= pages.m_nToPage && page <= pages.m_nMaxPage; ++page) {
    pages.m_nCurPage = page;
    pages.m_bContinuePrinting = true;
    steps.PreparePage(false);
    if (!pages.m_bContinuePrinting) break;
    const bool kept = page >= first;
    if (!steps.BeginPage(kept)) return PageLoopEnd::kAborted;
    steps.PreparePage(true);
    steps.PrintPage();
    if (!steps.EndPage(kept)) return PageLoopEnd::kAborted;
  }
  return PageLoopEnd::kDone;
}
