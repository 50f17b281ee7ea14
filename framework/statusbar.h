// A status bar over the common status control: panes by id, in order. The message pane
// (ID_SEPARATOR, first) takes what the others leave and shows the frame's message text;
// every other pane is as wide as its id's string, which is also its first text: the lock-key
// indicators ("CAP", "NUM", "SCRL") show it while their key is on, and other panes get their
// text from the frame's update handlers when the thread is idle.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "controlbar.h"

// Pane styles.
constexpr UINT SBPS_NORMAL = 0;
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_POPOUT = SBT_POPOUT;
constexpr UINT SBPS_DISABLED = 0x04000000;  // the pane shows no text
constexpr UINT SBPS_STRETCH = 0x08000000;   // the pane takes the room the others leave

class CStatusBar : public CControlBar, public IStatusDisplay {
 public:
  ~CStatusBar() override;

  // Creates the bar and makes it the frame's status display.
  BOOL Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
              UINT id = AFX_IDW_STATUS_BAR);
  BOOL SetIndicators(const UINT* ids, int count);

  int GetCount() const { return static_cast<int>(m_panes.size()); }
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;  // -1 if not there
  UINT GetPaneStyle(int index) const;
  void SetPaneStyle(int index, UINT style);
  // The pane's text, shown unless the pane is disabled.
  BOOL SetPaneText(int index, const std::string& text);
  std::string GetPaneText(int index) const;

  SIZE CalcFixedLayout(bool horizontal) override;
  // Each pane's update handler; a lock-key indicator without one follows its key.
  void OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler) override;
  void UpdateCommandUI(CFrameWnd& frame) override { OnUpdateCmdUI(frame, false); }
  void ShowMessageText(const std::string& text) override { SetPaneText(0, text); }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct Pane {
    UINT id;
    UINT style;
    int width;  // of the text, without the pane's edges
    std::string text;
  };
  int TextWidth(const std::string& text) const;
  // Gives the control the panes' right edges, and every pane its text.
  void UpdateParts();
  void ShowPane(int index) const;

  std::vector<Pane> m_panes;
};
