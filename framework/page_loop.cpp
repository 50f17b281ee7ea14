/*
 * Steps a print job through its pages and records why it ended; once the state leaves kRunning,
 * Next returns false without calling the steps again.
 */
#include "page_loop.h"

bool CPageLoop::Next() {
  if (m_end != PageLoopEnd::kRunning) return false;
  const unsigned page = m_done + 1;
  if (page > m_pages.m_nToPage || page > m_pages.m_nMaxPage) {
    m_end = PageLoopEnd::kDone;
    return false;
  }
  m_pages.m_nCurPage = page;
  m_pages.m_bContinuePrinting = true;
  m_steps.PreparePage(false);
  if (!m_pages.m_bContinuePrinting) {
    m_end = PageLoopEnd::kDone;
    return false;
  }
  // With a range of 3 to 5, pages 1 and 2 pass through the same steps with kept false.
  const bool kept = page >= m_pages.m_nFromPage;
  bool ok = m_steps.BeginPage(kept);
  if (ok) {
    m_steps.PreparePage(true);
    m_steps.PrintPage();
    ok = m_steps.EndPage(kept);
  }
  m_done = page;
  if (!ok) {
    m_end = PageLoopEnd::kAborted;
    return false;
  }
  return true;
}

PageLoopEnd RunPageLoop(CPrintPages& pages, IPageSteps& steps) {
  CPageLoop loop(pages, steps);
  while (loop.Next()) {
  }
  return loop.End();
}
