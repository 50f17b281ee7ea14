#include "page_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A view that has `pages` pages (0 = it stops after what it printed runs out) and a device
// that records what happens, and can give up at a given page.
struct RecordingSteps : IPageSteps {
  CPrintPages& info;
  unsigned viewPages;
  unsigned failAtEndOf = 0;
  std::vector<std::string> log;

  RecordingSteps(CPrintPages& i, unsigned n) : info(i), viewPages(n) {}
  void PreparePage(bool onPage) override {
    if (!onPage) info.m_bContinuePrinting = info.m_nCurPage <= viewPages;
  }
  bool BeginPage(bool kept) override {
    log.push_back((kept ? "begin " : "skip ") + std::to_string(info.m_nCurPage));
    return true;
  }
  void PrintPage() override { log.push_back("print " + std::to_string(info.m_nCurPage)); }
  bool EndPage(bool) override { return info.m_nCurPage != failAtEndOf; }
};

std::vector<std::string> Kept(const RecordingSteps& s) {
  std::vector<std::string> out;
  for (const std::string& l : s.log)
    if (l.rfind("begin", 0) == 0) out.push_back(l);
  return out;
}
}  // namespace

TEST(PageLoop, UnknownCountRunsUntilTheViewStops) {
  CPrintPages info;
  RecordingSteps steps(info, 3);
  EXPECT_EQ(RunPageLoop(info, steps), PageLoopEnd::kDone);
  EXPECT_EQ(Kept(steps), (std::vector<std::string>{"begin 1", "begin 2", "begin 3"}));
  EXPECT_EQ(steps.log.size(), 6u);
}

TEST(PageLoop, KnownCountAndChosenRangeStopTheJob) {
  struct Case {
    unsigned viewPages, maxPage, from, to;
    std::vector<std::string> log;
  } cases[] = {
      // A routine that has only one page.
      {1, kPageCountUnknown, 1, kPageCountUnknown, {"begin 1", "print 1"}},
      // The known page count ends the job even if the view would go on.
      {9, 2, 1, kPageCountUnknown, {"begin 1", "print 1", "begin 2", "print 2"}},
      // Pages 2 to 3 of a longer job: page 1 is laid out but not kept, page 4 never starts.
      {6, kPageCountUnknown, 2, 3, {"skip 1", "print 1", "begin 2", "print 2", "begin 3", "print 3"}},
      // A range past the end of the document prints nothing.
      {2, kPageCountUnknown, 5, 7, {"skip 1", "print 1", "skip 2", "print 2"}},
  };
  for (const Case& c : cases) {
    CPrintPages info;
    info.m_nMaxPage = c.maxPage;
    info.m_nFromPage = c.from;
    info.m_nToPage = c.to;
    RecordingSteps steps(info, c.viewPages);
    EXPECT_EQ(RunPageLoop(info, steps), PageLoopEnd::kDone);
    EXPECT_EQ(steps.log, c.log) << c.viewPages << " " << c.from << "-" << c.to;
  }
}

TEST(PageLoop, DeviceFailureAbortsAfterThatPage) {
  CPrintPages info;
  RecordingSteps steps(info, 5);
  steps.failAtEndOf = 2;
  EXPECT_EQ(RunPageLoop(info, steps), PageLoopEnd::kAborted);
  EXPECT_EQ(Kept(steps), (std::vector<std::string>{"begin 1", "begin 2"}));
}

TEST(PageLoop, AViewThatNeverStopsEndsAtTheLastPageNumber) {
  CPrintPages info;
  RecordingSteps steps(info, 1u << 30);
  EXPECT_EQ(RunPageLoop(info, steps), PageLoopEnd::kDone);
  EXPECT_EQ(info.m_nCurPage, kPageCountUnknown);
}
