// Frame windows: the top-level window of a document, with its menu, accelerators and icon
// (all by one resource id), its view, its control bars and its status display.
//
// Control bars plug in through two small interfaces:
//  - IFrameBar: a bar the frame lays out and updates. RecalcLayout (on every WM_SIZE and
//    whenever a bar asks) starts from the frame's client rectangle and lets each added
//    bar, in the order added, take its edge of what is still free; the view gets the
//    rest. The first idle pass after any message (CWinThread::OnIdle) calls every bar's
//    UpdateCommandUI, which runs CCmdUI::DoUpdate for its buttons or panes with the
//    frame as target: the frame routes to the active view, its document, itself and
//    the application, as for commands. While a modal dialog, message box or menu of the
//    frame runs its own loop, the frame does the same each time that loop goes idle
//    (WM_ENTERIDLE), so its buttons and panes keep following the handlers meanwhile.
//  - IStatusDisplay: where the frame shows its message text: a command's prompt while a
//    menu item is selected (ShowCommandPrompt, which bars also call for their buttons),
//    the idle message "Ready" otherwise.
// Bars are owned by whoever made them (usually members of the derived frame); they must
// be removed (or the frame destroyed) before they go.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "wnd.h"

class CControlBar;
class CDockManager;
class CDocument;
class CView;
class CFrameWnd;

class IFrameBar {
 public:
  virtual ~IFrameBar() = default;
  // Takes the part of free (frame client coordinates) the bar needs at its edge, moves
  // the bar's window there and shrinks free by it. A hidden bar takes nothing.
  virtual void TakeLayoutSpace(RECT& free) = 0;
  // Updates the bar's elements through the frame's command route.
  virtual void UpdateCommandUI(CFrameWnd& frame) = 0;
};

class IStatusDisplay {
 public:
  virtual ~IStatusDisplay() = default;
  virtual void ShowMessageText(const std::string& text) = 0;
};

// What the frame needs to make its view while it is created.
struct CCreateContext {
  CDocument* m_pCurrentDoc = nullptr;
  std::function<std::unique_ptr<CView>()> m_makeView;
};

// The prompt of a command (its string resource up to the first '\n') and its tool tip
// (what follows the '\n'); "" when the string is missing.
std::string CommandPrompt(UINT id);
std::string CommandTip(UINT id);

class CFrameWnd : public CWnd {
 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame with the menu, accelerators and icon of resourceId (each where it
  // exists) and the first field of string resourceId as its title; ctx makes the view.
  BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                 CCreateContext* ctx = nullptr);
  // Adjusts the creation (size, style) before the window is made.
  virtual BOOL PreCreateWindow(CREATESTRUCTA& cs);

  CView* GetActiveView() const { return m_pActiveView; }
  void SetActiveView(CView* view, bool focus = true);
  CDocument* GetActiveDocument() const;
  // Runs the initial update of the frame's views, makes the first active and shows the
  // frame when makeVisible.
  void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);

  // The caption: the document's title, " - ", then the frame's title.
  virtual void OnUpdateFrameTitle();
  const std::string& GetTitle() const { return m_strTitle; }
  void SetTitle(const std::string& title) { m_strTitle = title; }

  void AddBar(IFrameBar* bar);
  void RemoveBar(IFrameBar* bar);
  void SetStatusDisplay(IStatusDisplay* display) { m_pStatusDisplay = display; }
  IStatusDisplay* GetStatusDisplay() const { return m_pStatusDisplay; }
  void SetMessageText(const std::string& text);
  // The prompt of command id in the status display; 0 shows the idle message.
  void ShowCommandPrompt(UINT id);
  virtual void RecalcLayout();
  bool IsFrameWnd() const override { return true; }
  // The idle pass: every bar's UpdateCommandUI.
  void OnIdleUpdateCmdUI() override;

  // Bars that dock on the sides of alignMask (CBRS_ALIGN_*), float, and are dragged
  // between them (framebars.cpp, dockmanager.h).
  void EnableDocking(DWORD alignMask);
  // In the dock area dockBarId (AFX_IDW_DOCKBAR_*; 0: the bar's own alignment), where rect
  // (screen coordinates) lies if given.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
  void FloatControlBar(CControlBar* bar, POINT screen);
  void ShowControlBar(CControlBar* bar, BOOL show);
  // The bar with window id, docked, floating or fixed; null if none.
  CControlBar* GetControlBar(UINT id) const;

  // Routes a command: the active view (and its document), the frame, the application.
  bool OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui) override;
  // The frame's accelerators.
  BOOL PreTranslateMessage(MSG* msg) override;

  // Frames made by LoadFrame delete themselves after their last message.
  bool m_bAutoDelete = true;
  HACCEL m_hAccelTable = nullptr;

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  // Makes the view from the context; the default of WM_CREATE.
  virtual BOOL OnCreateClient(CREATESTRUCTA* cs, CCreateContext* ctx);
  // The framework's handlers, for derived handlers to call: WM_CREATE makes the view;
  // WM_CLOSE asks the document (the save-changes question) and closes it with its last
  // frame, or destroys the frame.
  LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  // For derived close handlers whose view says no: marks the thread's refusal.
  void RefuseClose();

 private:
  friend class CBusyGuard;
  friend class CView;
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnSetFocus(WPARAM, LPARAM);
  LRESULT OnInitMenuPopup(WPARAM, LPARAM);
  LRESULT OnMenuSelect(WPARAM, LPARAM);
  LRESULT OnEnterIdle(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);
  void ViewGone(CView* view);
  // The View menu's toggles of the bars whose window ids are their command ids.
  void OnBarCheck(UINT id);
  void OnUpdateControlBarMenu(CCmdUI* ui);

  std::string m_strTitle;
  UINT m_nResourceId = 0;
  HICON m_hIcon = nullptr;
  HICON m_hSmallIcon = nullptr;
  CView* m_pActiveView = nullptr;
  std::unique_ptr<CView> m_ownedView;
  std::vector<IFrameBar*> m_bars;
  IStatusDisplay* m_pStatusDisplay = nullptr;
  std::unique_ptr<CDockManager> m_pDockManager;
  int m_nBusy = 0;
  bool m_bClosePending = false;
};

// Held by a long command of a frame (a search that pumps messages): a close request that
// arrives meanwhile is carried out once the outermost guard ends.
class CBusyGuard {
 public:
  explicit CBusyGuard(CFrameWnd& frame);
  ~CBusyGuard();
  CBusyGuard(const CBusyGuard&) = delete;
  CBusyGuard& operator=(const CBusyGuard&) = delete;

 private:
  CFrameWnd& m_frame;
};
