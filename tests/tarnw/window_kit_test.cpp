// Find and Grep windows that outlive the bar's object, as after a session end that did not
// wait for them: an open request finds the link withdrawn and is refused, and nothing of
// the gone bar is touched. The bar lives on pages of its own that are released with it, so
// that a touch of its memory faults at once instead of reading what came there since (the
// fault ends the call on the window's thread before it gives its answer).
#include <gtest/gtest.h>
#include <windows.h>

#include <new>

#include "bar_messages.h"
#include "find_resource.h"
#include "find_thread.h"
#include "find_view.h"
#include "grep_resource.h"
#include "grep_thread.h"
#include "grep_view.h"
#include "scripted_prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"
#include "text.h"
#include "window_harness.h"

CTarnwApp theApp;

namespace {

// The bar's window as far as open requests go: counts them.
class COpenCounter : public CWnd {
 public:
  CBarLink* link = nullptr;
  int requests = 0;

 protected:
  bool OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT& result) override {
    if (message != WM_BAR_OPENPATH) return CWnd::OnWndMsg(message, w, l, result);
    std::string dir, path;
    link->TakeOpenPathTexts(dir, path);
    ++requests;
    result = 0;
    return true;
  }
};

// A bar object on committed pages of its own; Release destroys it and gives the pages back.
class CReleasedBar {
 public:
  CReleasedBar()
      : m_pages(::VirtualAlloc(nullptr, sizeof(CTarnwDlg), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)),
        m_bar(new (m_pages) CTarnwDlg) {}
  ~CReleasedBar() { Release(); }
  CTarnwDlg& operator*() const { return *m_bar; }
  CTarnwDlg* operator->() const { return m_bar; }
  void Release() {
    if (!m_bar) return;
    m_bar->~CTarnwDlg();
    m_bar = nullptr;
    ::VirtualFree(m_pages, 0, MEM_RELEASE);
  }

 private:
  void* m_pages;
  CTarnwDlg* m_bar;
};

// A window thread started as the bar starts it; its frame, the view's form, the thread's
// handle (valid after the thread object has gone).
struct StartedWindow {
  HWND frame = nullptr;
  HANDLE thread = nullptr;
};

StartedWindow StartListed(CWinThread* thread, CBarThreadLists& lists, bool grep) {
  if (grep)
    lists.AddGrep(thread);
  else
    lists.AddFind(thread);
  StartedWindow started;
  started.frame = StartUiThreadAndWait(thread);
  if (started.frame)
    DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &started.thread, 0,
                    FALSE, DUPLICATE_SAME_ACCESS);
  return started;
}

CView* ActiveView(HWND frame) {
  CView* view = nullptr;
  RunOnWindowThread(frame, [&] { view = static_cast<CFrameWnd*>(CWnd::FromHandle(frame))->GetActiveView(); });
  return view;
}

TEST(WindowsAfterTheBar, OpenRequestsOfFindAndGrepAreRefusedOnceTheBarIsGone) {
  CScriptedPrompts prompts;
  prompts.SetStrict();
  const std::string dir = ToUpper(MakeTestDir());
  WriteTestFile(dir, "A.TXT", "needle\n");

  CReleasedBar bar;
  COpenCounter counter;
  counter.link = &bar->m_link;
  ASSERT_TRUE(counter.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  bar->m_link.Publish(counter.m_hWnd);
  std::shared_ptr<CBarThreadLists> lists = bar->ContextForWindows().lists;

  StartedWindow find = StartListed(CreateFindThread(bar->ContextForWindows()), *lists, false);
  ASSERT_NE(find.frame, nullptr);
  StartedWindow grep = StartListed(CreateGrepThread(bar->ContextForWindows()), *lists, true);
  ASSERT_NE(grep.frame, nullptr);
  auto* findView = dynamic_cast<CFindView*>(ActiveView(find.frame));
  auto* grepView = dynamic_cast<CGrepView*>(ActiveView(grep.frame));
  ASSERT_NE(findView, nullptr);
  ASSERT_NE(grepView, nullptr);

  // One row in each window.
  RunOnWindowThread(find.frame, [&] {
    findView->m_dirList.Clear();
    findView->m_dirList.AddEntry(dir);
    SetDlgItemTextA(findView->m_hWnd, IDC_FIND_SPECS, "*.TXT");
    findView->SendMessage(WM_COMMAND, IDC_FIND_SEARCH);
  });
  RunOnWindowThread(grep.frame, [&] {
    HWND form = grepView->m_hWnd;
    SendDlgItemMessageA(form, IDC_GREP_DIRS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dir.c_str()));
    SetDlgItemTextA(form, IDC_GREP_SPEC, "*.TXT");
    SetDlgItemTextA(form, IDC_GREP_PATTERN, "needle");
    grepView->SendMessage(WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(form, IDOK)));
  });
  bool findOpened = false, grepOpened = false;
  RunOnWindowThread(find.frame, [&] { findOpened = findView->OpenRow(0); });
  RunOnWindowThread(grep.frame, [&] { grepOpened = grepView->OpenRow(0); });
  EXPECT_TRUE(findOpened);
  EXPECT_TRUE(grepOpened);
  EXPECT_EQ(counter.requests, 2);

  // The bar goes without waiting for its windows; they open nothing any more.
  bar.Release();
  int findAnswer = -1, grepAnswer = -1;  // stays -1 when the call did not return
  RunOnWindowThread(find.frame, [&] { findAnswer = findView->OpenRow(0); });
  RunOnWindowThread(grep.frame, [&] { grepAnswer = grepView->OpenRow(0); });
  EXPECT_EQ(findAnswer, 0);
  EXPECT_EQ(grepAnswer, 0);
  EXPECT_EQ(counter.requests, 2);

  // Closed, both leave the lists, which outlived the bar too.
  for (const StartedWindow& w : {find, grep}) {
    PostMessageA(w.frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitForThreadEnd(w.thread));
    CloseHandle(w.thread);
  }
  EXPECT_EQ(lists->SnapshotAll().size(), 0u);
  EXPECT_TRUE(prompts.MessageTexts().empty());
  counter.DestroyWindow();
}

}  // namespace
