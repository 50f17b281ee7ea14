// What the bar's in-process tests share: a bar created modeless in this process's own
// settings key, scripted prompts, and registry helpers.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "registry.h"
#include "scripted_prompts.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"

extern CTarnwApp theApp;

// A window that counts the close requests it gets and answers them as told: it stays
// (a viewer kept open by a refusal the framework did not mark), its thread ends (taken
// out of the lists), or it refuses (the framework's mark on its thread).
class CCloseProbe : public CWnd {
 public:
  enum Answer { kStays, kEnds, kRefuses };
  int closeRequests = 0;
  Answer answer = kStays;
  BOOL sessionEndAnswer = TRUE;  // to WM_QUERYENDSESSION
  int sessionEndQueries = 0;
  int sessionGoesOn = 0;         // WM_ENDSESSION with FALSE
  CWinThread* thread = nullptr;
  CBarThreadLists* lists = nullptr;

 protected:
  bool OnWndMsg(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
    if (m == WM_SYSCOMMAND && (w & 0xFFF0) == SC_CLOSE) {
      ++closeRequests;
      if (answer == kEnds && lists) lists->Remove(thread);
      if (answer == kRefuses) thread->SetCloseRefused(true);
      r = 0;
      return true;
    }
    if (m == WM_QUERYENDSESSION) {
      ++sessionEndQueries;
      r = sessionEndAnswer;
      return true;
    }
    if (m == WM_ENDSESSION && !w) ++sessionGoesOn;
    return CWnd::OnWndMsg(m, w, l, r);
  }
};

// A stand-in for a listed thread: a thread object never started, with a visible window of
// this thread as its main window, or none yet.
struct ProbeThread {
  CViewerThreadBase thread;
  CCloseProbe window;
  explicit ProbeThread(const std::string& path, bool withWindow = true) {
    thread.m_strPath = path;
    window.thread = &thread;
    if (withWindow) CreateWindowNow();
  }
  void CreateWindowNow() {
    EXPECT_TRUE(window.CreateEx(0, nullptr, "probe", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 200,
                                300, 150, nullptr, nullptr));
    thread.SetMainWnd(&window);
  }
  // Close requests are answered so, the thread leaving lists when it ends.
  void Answer(CCloseProbe::Answer answer, CBarThreadLists& lists) {
    window.answer = answer;
    window.lists = &lists;
  }
};

class BarTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the bar as it starts: constructor, window, OnInitDialog.
  CTarnwDlg& StartBar();
  // The settings key, created on demand.
  CRegKey& Key();
  void PutDword(const char* name, DWORD value);
  void PutString(const char* name, const std::string& value);
  void PutRaw(const char* name, DWORD type, const void* data, DWORD size);
  bool HasValue(const char* name);
  DWORD GetDword(const char* name);
  std::string GetString(const char* name);
  bool KeyExists();

  static std::vector<std::string> Entries(const HistoryList& list) { return {list.begin(), list.end()}; }
  static std::vector<std::string> Items(const CComboBox& box);
  static std::string CurrentDirectory();

  CScriptedPrompts m_prompts;
  std::unique_ptr<CTarnwDlg> m_bar;

 private:
  CRegKey m_key;
};
