/*
 * Runs a frame window from loading its resources to its close. LoadFrame creates the window,
 * WM_CREATE makes the view during that call, and InitialUpdateFrame then activates and shows it.
 * Commands go to the active view first, then the frame, then the application. Layout gives the
 * bars their space in list order and the rest to the main pane. A close request passes the busy
 * count and the document's question before anything is destroyed.
 */
#include "frame.h"

#include <algorithm>

#include "app.h"
#include "controlbar.h"
#include "dockmanager.h"
#include "doctemplate.h"
#include "document.h"
#include "exceptions.h"
#include "framework_res.h"
#include "thread.h"
#include "view.h"

namespace {
// A command's string resource holds the prompt and the tip around a line break: "Saves the
// file\nSave" gives "Saves the file" as prompt and "Save" as tip. Without a break the whole text
// is the prompt and the tip is empty.
std::string CommandStringField(UINT id, bool tip) {
  CWinApp* app = TheApp();
  if (!app || id == 0) return std::string();
  std::string text = app->LoadString(id);
  size_t nl = text.find('\n');
  if (tip) return nl == std::string::npos ? std::string() : text.substr(nl + 1);
  return nl == std::string::npos ? text : text.substr(0, nl);
}

HINSTANCE ResourceInstance() {
  return TheApp() ? TheApp()->m_hInstance : GetModuleHandleA(nullptr);
}
}  // namespace

std::string CommandPrompt(UINT id) { return CommandStringField(id, false); }
std::string CommandTip(UINT id) { return CommandStringField(id, true); }

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // Icons loaded without LR_SHARED belong to the frame and are not freed with the window.
  if (m_hIcon) ::DestroyIcon(m_hIcon);
  if (m_hSmallIcon) ::DestroyIcon(m_hSmallIcon);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA&) { return TRUE; }

// One resource id names the title string, menu, accelerators and icons. A missing menu,
// accelerator table or icon leaves a null handle and does not stop the creation.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* ctx) {
  m_nResourceId = resourceId;
  HINSTANCE inst = ResourceInstance();
  std::string title = TheApp() ? TheApp()->LoadString(resourceId) : std::string();
  m_strTitle = title.substr(0, title.find('\n'));
  HMENU menu = ::LoadMenuA(inst, MAKEINTRESOURCEA(resourceId));
  m_hAccelTable = ::LoadAcceleratorsA(inst, MAKEINTRESOURCEA(resourceId));
  m_hIcon = static_cast<HICON>(::LoadImageA(inst, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, 0, 0,
                                            LR_DEFAULTSIZE));
  m_hSmallIcon = static_cast<HICON>(
      ::LoadImageA(inst, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                   ::GetSystemMetrics(SM_CYSMICON), 0));

  CREATESTRUCTA cs = {};
  cs.style = style;
  cs.x = cs.y = cs.cx = cs.cy = CW_USEDEFAULT;
  cs.hwndParent = parent ? parent->m_hWnd : nullptr;
  cs.hMenu = menu;
  cs.lpszName = m_strTitle.c_str();
  cs.lpCreateParams = ctx;
  // PreCreateWindow takes cs by reference, so an override can still change the class, style or
  // position. CreateEx sends WM_CREATE before it returns, so ctx has to stay valid during this
  // call.
  if (!PreCreateWindow(cs) ||
      !CreateEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                cs.hwndParent, cs.hMenu, cs.lpCreateParams)) {
    // A menu attached to a window goes with it; one that no window holds has to be freed here.
    if (menu && !m_hWnd) ::DestroyMenu(menu);
    return FALSE;
  }
  if (m_hIcon) SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  if (m_hSmallIcon) SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));
  OnUpdateFrameTitle();
  return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCTA*, CCreateContext* ctx) {
  if (!ctx || !ctx->m_makeView) return TRUE;
  // The frame takes the view over only once its window exists. On failure the local pointer
  // deletes it, and FALSE makes OnCreate answer -1, which cancels the frame's creation.
  std::unique_ptr<CView> view = ctx->m_makeView();
  if (!view || !view->Create(this, ctx->m_pCurrentDoc, IDW_PANE_FIRST)) return FALSE;
  m_ownedView = std::move(view);
  return TRUE;
}

LRESULT CFrameWnd::OnCreate(WPARAM, LPARAM lParam) {
  CREATESTRUCTA* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
  if (Default() == -1) return -1;
  return OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)) ? 0 : -1;
}

CDocument* CFrameWnd::GetActiveDocument() const {
  if (m_pActiveView) return m_pActiveView->GetDocument();
  // Before a view is activated, the view made with the frame supplies the document.
  return m_ownedView ? m_ownedView->GetDocument() : nullptr;
}

void CFrameWnd::SetActiveView(CView* view, bool focus) {
  CView* old = m_pActiveView;
  // Set before the notifications, so a handler that asks the frame already finds the new view. The
  // old view is told first; activating the same view again only moves the focus.
  m_pActiveView = view;
  if (old && old != view) old->OnActivateView(FALSE, view, old);
  if (view && old != view) view->OnActivateView(TRUE, view, old);
  if (view && focus && view->m_hWnd) ::SetFocus(view->m_hWnd);
}

void CFrameWnd::ViewGone(CView* view) {
  // The pointer does not own the view, so it must be cleared before commands or focus could follow
  // it to a dead object.
  if (m_pActiveView == view) m_pActiveView = nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
  CView* first = nullptr;
  if (doc) {
    for (CView* v : doc->GetViews()) {
      // A document can have views in several frames; those of the others are not initialized here.
      if (v->GetParentFrame() != this) continue;
      if (!first) first = v;
      v->OnInitialUpdate();
    }
  }
  if (first && !m_pActiveView) SetActiveView(first, false);
  OnUpdateFrameTitle();
  RecalcLayout();
  if (makeVisible) {
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::UpdateWindow(m_hWnd);
    // SetActiveView was called without focus above; the view receives it once the frame is
    // visible.
    if (m_pActiveView && m_pActiveView->m_hWnd) ::SetFocus(m_pActiveView->m_hWnd);
  }
}

void CFrameWnd::OnUpdateFrameTitle() {
  if (!m_hWnd) return;
  CDocument* doc = GetActiveDocument();
  std::string caption = m_strTitle;
  // Document "notes.txt" in a frame titled "Editor" gives "notes.txt - Editor".
  if (doc) caption = m_strTitle.empty() ? doc->GetTitle() : doc->GetTitle() + " - " + m_strTitle;
  if (GetWindowText() != caption) SetWindowText(caption);
}

void CFrameWnd::AddBar(IFrameBar* bar) {
  // A bar listed twice would take its layout space twice.
  if (std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end()) m_bars.push_back(bar);
}

void CFrameWnd::RemoveBar(IFrameBar* bar) {
  m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), bar), m_bars.end());
}

void CFrameWnd::SetMessageText(const std::string& text) {
  if (m_pStatusDisplay) m_pStatusDisplay->ShowMessageText(text);
}

void CFrameWnd::ShowCommandPrompt(UINT id) {
  SetMessageText(id == 0 ? FrameworkString(IDS_FW_IDLE_MESSAGE) : CommandPrompt(id));
}

void CFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT free;
  ::GetClientRect(m_hWnd, &free);
  // Each bar cuts its part from free, so list order decides who gets the outer edge. With 400
  // pixels of height, bars of 30 and 20 leave the pane 350.
  for (IFrameBar* bar : m_bars) bar->TakeLayoutSpace(free);
  HWND pane = ::GetDlgItem(m_hWnd, IDW_PANE_FIRST);
  if (pane)
    ::MoveWindow(pane, free.left, free.top, std::max(0L, free.right - free.left),
                 std::max(0L, free.bottom - free.top), TRUE);
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  if (!m_hWnd || !::IsWindowVisible(m_hWnd)) return;
  std::vector<IFrameBar*> bars = m_bars;  // an update may add or remove a bar
  for (IFrameBar* bar : bars) bar->UpdateCommandUI(*this);
}

bool CFrameWnd::OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui) {
  if (m_pActiveView && m_pActiveView->OnCmdMsg(id, request, ui)) return true;
  if (CWnd::OnCmdMsg(id, request, ui)) return true;
  CWinApp* app = TheApp();
  return app && app->OnCmdMsg(id, request, ui);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  // Only keyboard messages can be accelerators, so others skip the table.
  if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_hAccelTable) return FALSE;
  return ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg) != 0;
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Every close request starts without the refusal of the previous one.
  if (message == WM_CLOSE) {
    if (CWinThread* thread = CWinThread::Current()) thread->SetCloseRefused(false);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::RefuseClose() {
  // OnClose answers 0 whether or not the frame closes, so a refusal is recorded on the thread
  // instead.
  if (CWinThread* thread = CWinThread::Current()) thread->SetCloseRefused(true);
}

LRESULT CFrameWnd::OnClose(WPARAM, LPARAM) {
  if (m_nBusy > 0) {
    // A close during busy work is postponed, not refused: the last CBusyGuard to go posts it
    // again.
    m_bClosePending = true;
    return 0;
  }
  CDocument* doc = GetActiveDocument();
  if (doc && !doc->CanCloseFrame(this)) {
    RefuseClose();
    return 0;
  }
  if (doc && doc->IsLastFrame(this)) {
    // The document goes with its last frame; the template owns it.
    if (CSingleDocTemplate* owner = doc->GetDocTemplate())
      owner->CloseDocument(doc);
    else
      doc->OnCloseDocument();
    // Closing the document destroys this frame, which may delete the object in PostNcDestroy, so
    // no member may be used from here on.
    return 0;
  }
  DestroyWindow();
  return 0;
}

LRESULT CFrameWnd::OnSize(WPARAM wParam, LPARAM) {
  // A minimized frame has no useful client area, and a layout would shrink the pane to nothing.
  if (wParam != SIZE_MINIMIZED) RecalcLayout();
  return 0;
}

LRESULT CFrameWnd::OnSetFocus(WPARAM, LPARAM) {
  if (m_pActiveView && m_pActiveView->m_hWnd) ::SetFocus(m_pActiveView->m_hWnd);
  return 0;
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(lParam)) return Default();  // the system menu
  HMENU menu = reinterpret_cast<HMENU>(wParam);
  int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    UINT id = ::GetMenuItemID(menu, i);
    if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separator or pop-up
    CCmdUI ui;
    ui.m_nID = id;
    ui.m_nIndex = static_cast<UINT>(i);
    ui.m_hMenu = menu;
    ui.DoUpdate(this, true);
  }
  return 0;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  UINT flags = HIWORD(wParam);
  // Tested first because 0xFFFF also contains the separator and pop-up bits.
  if (flags == 0xFFFF && lParam == 0)
    ShowCommandPrompt(0);  // the menu closed
  else if (flags & (MF_SEPARATOR | MF_POPUP))
    SetMessageText(std::string());
  else
    SetMessageText(CommandPrompt(id));
  return 0;
}

LRESULT CFrameWnd::OnEnterIdle(WPARAM, LPARAM) {
  // Menus and modal dialogs run their own message loops; this message keeps the bars' command
  // states current meanwhile.
  OnIdleUpdateCmdUI();
  return Default();
}

LRESULT CFrameWnd::OnDestroy(WPARAM, LPARAM) {
  // WM_DESTROY reaches the frame before its child windows, so these pointers are dropped while the
  // bars still exist.
  m_bars.clear();
  m_pStatusDisplay = nullptr;
  return Default();
}

bool CFrameWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CFrameWnd> map[] = {
      OnMessage(WM_CREATE, &CFrameWnd::OnCreate),
      OnMessage(WM_CLOSE, &CFrameWnd::OnClose),
      OnMessage(WM_SIZE, &CFrameWnd::OnSize),
      OnMessage(WM_SETFOCUS, &CFrameWnd::OnSetFocus),
      OnMessage(WM_INITMENUPOPUP, &CFrameWnd::OnInitMenuPopup),
      OnMessage(WM_MENUSELECT, &CFrameWnd::OnMenuSelect),
      OnMessage(WM_ENTERIDLE, &CFrameWnd::OnEnterIdle),
      OnMessage(WM_DESTROY, &CFrameWnd::OnDestroy),
      OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck),
      OnUpdateRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}

void CFrameWnd::PostNcDestroy() {
  // Has to remain the last step, as nothing of the object may be touched after it.
  if (m_bAutoDelete) delete this;
}

CBusyGuard::CBusyGuard(CFrameWnd& frame) : m_frame(frame) { ++m_frame.m_nBusy; }

CBusyGuard::~CBusyGuard() {
  // Guards nest: with two alive, the first to go lowers the count to 1 and returns, and the second
  // reaches 0 and releases the waiting close.
  if (--m_frame.m_nBusy > 0 || !m_frame.m_bClosePending) return;
  m_frame.m_bClosePending = false;
  // Posted rather than sent, so the code around the guard can finish before the frame is
  // destroyed.
  if (m_frame.m_hWnd) m_frame.PostMessage(WM_CLOSE);
}
