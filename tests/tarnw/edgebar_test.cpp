// The docking dialog under the real shell of the test system, with every toolbar message
// recorded on its way there.
#include "edgebar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "scripted_prompts.h"

using namespace EdgeGeometry;

namespace {

struct ShellCall {
  DWORD message;
  HWND hWnd;
  UINT callback;
  int edge;
  RECT rectIn;
  LPARAM lParam;
};

// The recording shell: passes every message on unless told otherwise.
struct RecordingShell {
  std::vector<ShellCall> calls;
  bool refuseAutoHide = false;
  bool scriptTaskbarState = false;
  UINT taskbarState = 0;

  std::vector<ShellCall> Of(DWORD message) const {
    std::vector<ShellCall> out;
    for (const ShellCall& c : calls)
      if (c.message == message) out.push_back(c);
    return out;
  }
};
RecordingShell g_shell;

UINT_PTR WINAPI RecordAppBarMessage(DWORD message, PAPPBARDATA data) {
  g_shell.calls.push_back({message, data->hWnd, data->uCallbackMessage,
                           static_cast<int>(data->uEdge), data->rc, data->lParam});
  if (message == ABM_SETAUTOHIDEBAR && data->lParam && g_shell.refuseAutoHide) return 0;
  if (message == ABM_GETSTATE && g_shell.scriptTaskbarState) return g_shell.taskbarState;
  return SHAppBarMessage(message, data);
}

class CDockTestDlg : public CEdgeBarDialog {
 public:
  struct Change {
    BOOL proposed;
    int state;
  };
  std::vector<Change> changes;

  CDockTestDlg() : CEdgeBarDialog(200) {}

 protected:
  void OnDockStateChanged(BOOL proposed, int state) override {
    changes.push_back({proposed, state});
  }
};

class EdgeBar : public testing::Test {
 protected:
  void SetUp() override {
    RegisterAppBarNotifyMessage();
    g_shell = RecordingShell();
    m_previousShell = SetAppBarMessageFunction(&RecordAppBarMessage);
  }
  void TearDown() override {
    if (dlg.IsWindow()) dlg.DestroyWindow();
    SetAppBarMessageFunction(m_previousShell);
  }
  // Creates the dialog set up as the bar sets itself up.
  void CreateBar() {
    ASSERT_TRUE(dlg.Create());
    dlg.SetAllowedStates(0x37);
    RECT client;
    GetClientRect(dlg.m_hWnd, &client);
    dlg.SetSizingSteps(1, client.bottom);
  }

  CDockTestDlg dlg;
  AppBarMessageFunction m_previousShell = nullptr;
};

TEST_F(EdgeBar, RecordIs48BytesWithTheDefaultsInForce) {
  EXPECT_EQ(sizeof(EdgeBarState), 48u);
  EXPECT_EQ(offsetof(EdgeBarState, dockSize), 16u);
  EXPECT_EQ(offsetof(EdgeBarState, floatRect), 32u);
  const EdgeBarState& s = dlg.GetState();
  EXPECT_EQ(s.size, 48u);
  EXPECT_EQ(s.state, ABE_BOTTOM);
  EXPECT_EQ(s.autoHide, FALSE);
  EXPECT_EQ(s.alwaysOnTop, FALSE);
  EXPECT_EQ(dlg.ProposedState(), kStateUnregistered);
  EXPECT_EQ(dlg.AllowedStates(), 0u);
  EXPECT_EQ(RegisterAppBarNotifyMessage(), RegisterWindowMessageA("AppBarNotify"));
}

TEST_F(EdgeBar, CreationRegistersAndDestructionUnregisters) {
  CreateBar();
  const auto added = g_shell.Of(ABM_NEW);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].hWnd, dlg.m_hWnd);
  EXPECT_EQ(added[0].callback, RegisterAppBarNotifyMessage());
  EXPECT_TRUE(dlg.changes.empty()) << "nothing is allowed yet when the window is created";

  dlg.DestroyWindow();
  EXPECT_EQ(g_shell.Of(ABM_REMOVE).size(), 1u);
  ASSERT_FALSE(dlg.changes.empty());
  EXPECT_EQ(dlg.changes.back().state, kStateUnregistered);
  EXPECT_EQ(dlg.GetState().state, kStateUnregistered);
}

}  // namespace
