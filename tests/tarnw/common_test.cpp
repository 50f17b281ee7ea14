// The library below the subsystems: the thread lists with their own lock and the link
// through which other threads send the bar open requests.
#include <gtest/gtest.h>

#include "app.h"
#include "bar_messages.h"
#include "thread_lists.h"
#include "window_harness.h"
#include "wnd.h"

namespace {

class CTestApp : public CWinApp {};
CTestApp theApp;

// Plays both a listed thread's window and the bar. It swallows close requests, so the window stays
// and repeated requests can be counted. As the bar it needs link set before an open message
// arrives.
class CCloseCounter : public CWnd {
 public:
  int closeRequests = 0;
  std::string dir, path;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  CBarLink* link = nullptr;
  bool took = false;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    if (m == WM_SYSCOMMAND && w == SC_CLOSE) {
      ++closeRequests;
      r = 0;
      return true;
    }
    if (m == WM_BAR_OPENPATH) {
      took = link->TakeOpenPathTexts(dir, path);
      wParam = w;
      lParam = l;
      r = 0;
      return true;
    }
    return CWnd::OnWndMsg(m, w, l, r);
  }
};

// The thread object is never started; it only carries a path and a main window into the lists.
// Without a window it stands for a thread that is listed but has not created one yet.
struct Listed {
  CViewerThreadBase thread;
  CCloseCounter window;
  explicit Listed(const std::string& path, bool withWindow = true) {
    thread.m_strPath = path;
    if (withWindow) {
      EXPECT_TRUE(window.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
      thread.SetMainWnd(&window);
    }
  }
};

// Empties this thread's queue and returns at once, without waiting for later messages.
void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

TEST(ThreadLists, SnapshotsGiveHandlesMarksAndOrder) {
  CBarThreadLists lists;
  // B is added before A, and A lies in the later directory, so neither insertion order nor full
  // path order would give the expected snapshot.
  Listed b("C:\\X\\B.TXT"), a("C:\\Y\\A.TXT"), find(""), unborn("C:\\C.TXT", false);
  lists.AddViewer(&b.thread);
  lists.AddViewer(&a.thread);
  lists.AddViewer(&unborn.thread);
  lists.AddFind(&find.thread);
  b.thread.SetCloseRefused(true);

  auto viewers = lists.Snapshot(CBarThreadLists::kViewers);
  ASSERT_EQ(viewers.size(), 3u);
  EXPECT_EQ(viewers[0].path, "C:\\Y\\A.TXT") << "ordered by file name";
  EXPECT_EQ(viewers[0].hWnd, a.window.m_hWnd);
  EXPECT_FALSE(viewers[0].closeRefused);
  EXPECT_EQ(viewers[1].path, "C:\\X\\B.TXT");
  EXPECT_TRUE(viewers[1].closeRefused);
  EXPECT_EQ(viewers[2].hWnd, nullptr) << "no window published yet";
  EXPECT_TRUE(lists.Contains(&find.thread));
  EXPECT_EQ(lists.Count(CBarThreadLists::kFind), 1u);

  EXPECT_TRUE(lists.Remove(&a.thread));
  // A second removal finds nothing and reports it, leaving the other entries alone.
  EXPECT_FALSE(lists.Remove(&a.thread));
  EXPECT_TRUE(lists.Remove(&find.thread));
  EXPECT_EQ(lists.Count(CBarThreadLists::kViewers), 2u);
  EXPECT_EQ(lists.Count(CBarThreadLists::kFind), 0u);
}

TEST(ThreadLists, CloseAllEmptiesTheListsAndAsksEachWindowOnce) {
  CBarThreadLists lists;
  Listed v("C:\\V.TXT"), f(""), g(""), unborn("C:\\U.TXT", false);
  lists.AddViewer(&v.thread);
  lists.AddViewer(&unborn.thread);
  lists.AddFind(&f.thread);
  lists.AddGrep(&g.thread);
  // The lists must be empty although every window is still there, and the entry without a window
  // is dropped with no one to ask.
  lists.CloseAll();
  Pump();
  for (auto kind : {CBarThreadLists::kViewers, CBarThreadLists::kFind, CBarThreadLists::kGrep})
    EXPECT_EQ(lists.Count(kind), 0u);
  EXPECT_EQ(v.window.closeRequests, 1);
  EXPECT_EQ(f.window.closeRequests, 1);
  EXPECT_EQ(g.window.closeRequests, 1);
}

// Runs on its own thread and returns the result of the send as the exit code, which the test reads
// once the thread has ended.
DWORD WINAPI SendFromAnotherThread(LPVOID param) {
  CBarLink* link = static_cast<CBarLink*>(param);
  return link->SendOpenPath("C:\\DIR", "C:\\DIR\\FILE.TXT", 120, 1) ? 1 : 0;
}

TEST(BarLink, HandsTheTextsToTheBarWithTheLineAndWrapMode) {
  CBarLink link;
  CCloseCounter bar;
  bar.link = &link;
  ASSERT_TRUE(bar.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  link.Publish(bar.m_hWnd);
  HANDLE sender = CreateThread(nullptr, 0, SendFromAnotherThread, &link, 0, nullptr);
  // The bar window belongs to this thread, so a message sent to it from the other thread is
  // handled only while this one processes messages. A wait that did not do so would leave both
  // threads stuck.
  ASSERT_TRUE(WaitForThreadEnd(sender));
  DWORD sent = 0;
  GetExitCodeThread(sender, &sent);
  CloseHandle(sender);
  EXPECT_EQ(sent, 1u);
  EXPECT_TRUE(bar.took);
  EXPECT_EQ(bar.dir, "C:\\DIR");
  EXPECT_EQ(bar.path, "C:\\DIR\\FILE.TXT");
  // The line travels in lParam; wParam packs the open flag in its low word and the wrap mode in
  // its high word.
  EXPECT_EQ(bar.lParam, 120);
  EXPECT_EQ(LOWORD(bar.wParam), 1) << "open, not only show";
  EXPECT_EQ(HIWORD(bar.wParam), 1);

  // A message that came another way has no texts to take.
  bar.SendMessage(WM_BAR_OPENPATH, 0, 0);
  EXPECT_FALSE(bar.took);

  // The bar gone: the send fails at once.
  bar.DestroyWindow();
  // The link still holds the handle of the destroyed window here; the next case clears it, and
  // both must fail.
  EXPECT_FALSE(link.SendOpenPath("C:\\", "C:\\A", 0, 0));
  link.Publish(nullptr);
  EXPECT_FALSE(link.SendOpenPath("C:\\", "C:\\A", 0, 0));
}

}  // namespace
