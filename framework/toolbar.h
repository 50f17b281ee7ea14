// A toolbar over the common toolbar control: buttons made from one bitmap of images and an
// array of command ids (0 = separator); a separator can be widened to hold a combo box or
// another control, a child of the bar with the separator's id. Clicks go to the frame as
// commands; tool tips and fly-by prompts, of buttons and controls, come from the ids'
// "prompt\ntip" strings. Laid horizontally it is one row; laid vertically
// (docked left or right) one button under the other, without separators and their controls.
// Floating with CBRS_SIZE_DYNAMIC it can be given several rows (toolbar_rows.h), which it
// keeps while it floats; controls move with their separators.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "controlbar.h"
#include "toolbar_rows.h"

// Toolbar resources (type 241), the companions of the bitmap of the same id: WORDs version 1,
// image width, image height, count, then count command ids.
constexpr WORD kToolBarResourceType = 241;

// Button styles of SetButtonInfo.
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;

class CToolBar : public CControlBar {
 public:
  CToolBar() = default;
  ~CToolBar() override;

  BOOL Create(CFrameWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
              UINT id = AFX_IDW_TOOLBAR);
  // The bitmap and the toolbar resource of one id.
  BOOL LoadToolBar(UINT id);
  // The images, size as set by SetSizes (16 x 15 unless changed).
  BOOL LoadBitmap(UINT bitmapId);
  void SetSizes(SIZE button, SIZE image);
  // Replaces every button: ids[i] 0 is a separator; the others take the images in order.
  BOOL SetButtons(const UINT* ids, int count);

  int GetCount() const;
  UINT GetItemID(int index) const;
  int CommandToIndex(UINT id) const;  // -1 if not there
  // The button's rectangle in the toolbar's client coordinates, as laid out now.
  void GetItemRect(int index, RECT* rect) const;
  // Turns a button into another: TBBS_SEPARATOR with image the separator's width in pixels.
  void SetButtonInfo(int index, UINT id, UINT style, int image);

  SIZE CalcFixedLayout(bool horizontal) override;
  void SetOrientation(bool horizontal) override;
  SIZE CalcDynamicLayout(int length, bool byWidth) override;
  void SetFloatingLayout(bool floating) override;
  void OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler) override;
  void UpdateCommandUI(CFrameWnd& frame) override { OnUpdateCmdUI(frame, true); }

  BOOL PreTranslateMessage(MSG* msg) override;

  // The control's button state bits (TBSTATE_*) of a button.
  UINT GetButtonState(int index) const;
  void SetButtonState(int index, UINT state);

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  struct Button {
    UINT id;
    UINT style;  // TBSTYLE_*
    int image;   // image index, or a separator's width (0: the control's default)
  };
  // Puts m_buttons into the control, laid the current way.
  void Rebuild();
  // The same for a change between one row and several: controls keep their place over
  // their separators.
  void RebuildKeepingControls();
  bool InRows() const;
  TBBUTTON ControlButton(size_t index) const;
  // The button or control under a point in client coordinates of the toolbar; 0 if none.
  UINT CommandAt(HWND hit, POINT screen) const;
  bool OnButtonAt(POINT client) const;
  void ShowControls(bool show) const;
  // Gives a control over a separator (and its children) tool tips the first time the mouse
  // is over it.
  void AddControlToolTip(HWND control);
  void OnFlyByTimer();
  void StopFlyBy();

  std::vector<Button> m_buttons;
  SIZE m_buttonSize{23, 22};
  SIZE m_imageSize{16, 15};
  HBITMAP m_hBitmap = nullptr;  // owned; the control holds it while it lives
  bool m_horizontal = true;
  bool m_floatingLayout = false;
  ToolbarRows::Rows m_rows;  // of the floating layout; none until its user sizes it
  SIZE m_size[2]{};  // [horizontal]; cx 0 when not yet measured
  UINT m_flyById = 0;
  std::string m_tip;
  std::wstring m_tipWide;
  std::vector<HWND> m_tippedControls;
};
