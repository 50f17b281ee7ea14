/*
 * Runs the bar's window: it measures the dialog as created, restores docking and histories, and
 * turns buttons, menu commands, tray clicks and session messages into launches, dialogs and close
 * requests. The measuring has to come first, because the fallback docking, the sizing steps and
 * the test of a stored docking are built on it. Docking commands take one path: GetState gives a
 * record, the handler changes it, SetState puts it in force. Leaving goes through OnCancel, where
 * m_bExiting marks a running wait for the windows and m_bEndingSession lets the end of the session
 * cut that wait short.
 */
#include "tarnwdlg.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "about_dlg.h"
#include "active_viewers_dlg.h"
#include "bar_layout.h"
#include "bar_menu.h"
#include "browse_filter_dlg.h"
#include "ddx.h"
#include "framework_res.h"
#include "options_sheet.h"
#include "prompts.h"
#include "pump.h"
#include "resource.h"
#include "tarnwapp.h"
#include "text.h"

const char CTarnwDlg::kExitQuestion[] = "Are you SURE you want to EXIT Tarnwick ?";

// Counts a dialog of the bar's own as open for its lifetime.
class CBarOwnedDialog {
 public:
  // The count goes up before the dialog opens and comes down on every way out of the scope, early
  // returns and exceptions included. Dialogs open at the same time add up: two give 2.
  explicit CBarOwnedDialog(CTarnwDlg& bar) : m_bar(bar) { ++m_bar.m_nOwnedDialogs; }
  ~CBarOwnedDialog() { --m_bar.m_nOwnedDialogs; }
  // A copy would lower the count a second time for a single raise.
  CBarOwnedDialog(const CBarOwnedDialog&) = delete;
  CBarOwnedDialog& operator=(const CBarOwnedDialog&) = delete;

 private:
  CTarnwDlg& m_bar;
};

// Allowed docking states of the bar: both edge pairs, floating, auto-hide, always on top.
constexpr UINT kBarAllowedStates =
    EdgeGeometry::kAllowLeftRight | EdgeGeometry::kAllowTopBottom | EdgeGeometry::kAllowFloat |
    EdgeGeometry::kAllowAutoHide | EdgeGeometry::kAllowAlwaysOnTop;

CTarnwDlg::CTarnwDlg() : CEdgeBarDialog(IDD_TARNW_DIALOG), m_trayIcon(IDI_TARNW, this) {
  // Makes the bar reachable for code that goes through the application, such as the options page.
  if (CTarnwApp* app = TheTarnwApp()) app->m_pBarDlg = this;
  m_hIcon = TheApp()->LoadIcon(IDI_TARNW);
}

CTarnwDlg::~CTarnwDlg() {
  m_link.Publish(nullptr);
  CTarnwApp* app = TheTarnwApp();
  // Only this bar's own registration is withdrawn; a pointer set by another bar stays.
  if (app && app->m_pBarDlg == this) app->m_pBarDlg = nullptr;
}

// Attaches the controls to their members. OnSize takes an attached m_dirCombo as the sign that
// this has happened.
void CTarnwDlg::DoDataExchange(CDataExchange* dx) {
  CEdgeBarDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_CURDIR, m_btnCurDir);
  DDX_Control(dx, IDC_VIEW, m_btnView);
  DDX_Control(dx, IDC_VIEWERS, m_btnViewers);
  DDX_Control(dx, IDC_FIND, m_btnFind);
  DDX_Control(dx, IDC_BROWSE, m_btnBrowse);
  DDX_Control(dx, IDC_GREP, m_btnGrep);
  DDX_Control(dx, IDC_DIR_COMBO, m_dirCombo);
  DDX_Control(dx, IDC_PATH_COMBO, m_pathCombo);
  DDX_CBString(dx, IDC_DIR_COMBO, m_strDirText);
  DDX_CBString(dx, IDC_PATH_COMBO, m_strPathText);
}

// Has to run after the controls are attached and before the first SetState, while the window still
// has the size it was created with: the client size taken here becomes the bar's minimum.
void CTarnwDlg::MeasureBar() {
  RECT r;
  ::GetWindowRect(m_btnBrowse.m_hWnd, &r);
  m_buttonSize = {r.right - r.left, r.bottom - r.top};
  ::GetClientRect(m_hWnd, &r);
  m_minClientSize = {r.right - r.left, r.bottom - r.top};
  // Kept because it cannot be measured again once the bar has docked; OnInitDialog falls back on
  // it and OnForceRedraw returns to it.
  m_firstStartRecord = DefaultDockingRecord();
  ApplyMeasures();
}

EdgeGeometry::UsableDocking CTarnwDlg::UsableBarDocking() const {
  // Two rows at the top or bottom; at a side, the two columns of buttons of the tall layout.
  const int frameWidth = m_firstStartRecord.dockSize[ABE_LEFT] - m_minClientSize.cx;
  // The docked width is the client width plus the frame, so the subtraction above leaves the frame
  // alone. With a client of 300, a docked width of 306, buttons 75 wide and a scroll bar of 16,
  // the side bar needs 6 + 150 + 16 = 172.
  const int columns = 2 * m_buttonSize.cx + ::GetSystemMetrics(SM_CXVSCROLL);
  return {frameWidth + columns, m_firstStartRecord.dockSize[ABE_TOP],
          {m_buttonSize.cx, ::GetSystemMetrics(SM_CYCAPTION)}};
}

Geometry::Rect CTarnwDlg::VirtualScreen() {
  // Every monitor's bounds where the system knows several (Windows 98 and NT 5 on); the
  // screen elsewhere, where these metrics answer 0.
  enum { kXVirtualScreen = 76, kYVirtualScreen = 77, kCxVirtualScreen = 78, kCyVirtualScreen = 79 };
  const int cx = ::GetSystemMetrics(kCxVirtualScreen), cy = ::GetSystemMetrics(kCyVirtualScreen);
  // The size is tested and not the origin, because an origin of 0 or below is valid. With two
  // screens 1024 wide, the second left of the primary one, x is -1024, cx is 2048 and the right
  // edge comes to 1024.
  if (cx > 0 && cy > 0) {
    const int x = ::GetSystemMetrics(kXVirtualScreen), y = ::GetSystemMetrics(kYVirtualScreen);
    return {x, y, x + cx, y + cy};
  }
  return {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void CTarnwDlg::ApplyMeasures() {
  SetAllowedStates(kBarAllowedStates);
  // The step is the client height MeasureBar took, so the measuring must precede this call.
  SetSizingSteps(1, m_minClientSize.cy);
}

EdgeBarState CTarnwDlg::DefaultDockingRecord() const {
  EdgeBarState record = {};
  record.size = sizeof(EdgeBarState);
  record.state = ABE_TOP;
  record.autoHide = 0;
  record.alwaysOnTop = 1;
  // Docked, the bar has no caption: its thickness is the client area with the bare frame.
  RECT frame;
  ::GetClientRect(m_hWnd, &frame);
  // Only this local copy loses the caption bits; the window's own style changes in
  // OnDockStateChanged.
  DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)) & ~(WS_CAPTION | WS_SYSMENU);
  DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
  ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  // AdjustWindowRectEx grows the client rectangle outwards, so left and top become negative and
  // the differences have to be used: a client of 0 to 300 with borders of 3 becomes -3 to 303,
  // which is 306 wide.
  record.dockSize[ABE_LEFT] = record.dockSize[ABE_RIGHT] = frame.right - frame.left;
  record.dockSize[ABE_TOP] = record.dockSize[ABE_BOTTOM] = frame.bottom - frame.top;
  RECT window;
  ::GetWindowRect(m_hWnd, &window);
  // Doubles the width for floating and leaves the top left corner in place: a window from 100 to
  // 400 gets the right edge 700.
  window.right = 2 * window.right - window.left;
  record.floatRect = window;
  return record;
}

BOOL CTarnwDlg::OnInitDialog() {
  CEdgeBarDialog::OnInitDialog();
  m_link.Publish(m_hWnd);
  SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
  MeasureBar();
  // Loading starts from the first-start record, so a field that LoadBarState leaves alone keeps
  // its default.
  EdgeBarState record = m_firstStartRecord;

  LoadOptions();
  LoadBarState(record);
  // A stored docking may stem from another screen arrangement. One that fails the test is replaced
  // as a whole, so stored and default fields are never mixed by this step.
  if (!StoredDockingUsable(record.state, record.dockSize, Geometry::Rect{record.floatRect.left, record.floatRect.top,
                                                                        record.floatRect.right, record.floatRect.bottom},
                           UsableBarDocking(), VirtualScreen()))
    record = m_firstStartRecord;
  SetState(record);

  if (!m_dirHistory.empty()) {
    m_dirCombo.SetCurSel(0);
    m_strCurDir = m_dirHistory.front();
  }
  if (!m_pathHistory.empty()) m_pathCombo.SetCurSel(0);
  // The front entry also becomes the directory of the process. With no history, or when that
  // folder cannot be entered, the directory the process already has takes its place.
  if (m_dirHistory.empty() || !::SetCurrentDirectoryA(m_dirHistory.front().c_str())) {
    char cwd[2048] = {};
    DWORD n = ::GetCurrentDirectoryA(sizeof(cwd), cwd);
    // For a buffer that is too small the call returns the size it needs, so only n below 2048
    // means a complete text. A path of 30 characters returns 30 and is taken; 2500 gives an empty
    // string, and so does a failure, which returns 0.
    m_strCurDir = n < sizeof(cwd) ? std::string(cwd, n) : std::string();
    AppendToHistory(m_dirHistory, m_dirCombo, m_strCurDir);
    m_dirCombo.SetCurSel(0);
  }

  // OnCreate has shown the icon before the options were loaded, so an icon switched off there is
  // removed only now.
  if (!m_bSystemTray) m_trayIcon.SetIcon(0u);

  ::SetFocus(m_pathCombo.m_hWnd);
  // FALSE tells the dialog manager to leave the focus where the line above put it.
  return FALSE;
}


void CTarnwDlg::ClearHistories() {
  m_dirHistory.clear();
  m_pathHistory.clear();
  m_dirCombo.ResetContent();
  m_pathCombo.ResetContent();
}

// Asks the windows of the listed threads to close and waits for them, handling messages meanwhile
// so that the bar stays alive. A new snapshot on each pass drops threads that have ended and picks
// up those that appeared during the wait.
bool CTarnwDlg::CloseThreadsAndWait() {
  m_bExiting = true;
  // Threads whose request was accepted. They are not asked again on later passes, which would
  // otherwise repeat the request about every 50 milliseconds.
  std::set<const CWinThread*> asked;
  bool refused = false;
  for (;;) {
    bool waiting = false;
    // Both marks describe the latest snapshot only, so a refusal counts only while its thread is
    // still listed with it.
    refused = false;
    for (const CBarThreadLists::Entry& e : m_threads.SnapshotAll()) {
      if (!asked.count(e.thread)) {
        // A window that does not exist yet gets the request when it does.
        if (m_threads.RequestClose(e.thread)) asked.insert(e.thread);
        waiting = true;
      } else if (e.closeRefused) {
        refused = true;
      } else {
        waiting = true;
      }
    }
    // A refusal does not end the wait while others are still closing. With one thread refusing and
    // one closing, waiting stays true; when the second has left the list, the loop ends and the
    // result is false. The wait below has a time limit because a change in the lists need not
    // bring the bar a message.
    if (!waiting || m_bEndingSession) break;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    if (!PumpLongOperationMessages()) break;  // a quit: the program ends anyway
  }
  m_bExiting = false;
  return !refused || m_bEndingSession;
}

void CTarnwDlg::OnCancel() {
  // The wait in CloseThreadsAndWait handles messages, so this routine can be entered again from
  // inside itself.
  if (m_bExiting) return;  // a second Exit while the first waits
  if (AppMessageBox(kExitQuestion, MB_YESNO | MB_ICONQUESTION, m_hWnd) != IDYES) return;
  // Both are stored while the histories still have their entries; after ClearHistories there would
  // be only empty lists to save.
  SaveOptions();
  SaveBarState();
  // A window that keeps unsaved edits or a search refuses: the bar stays with its histories,
  // and a later exit stores them again.
  if (m_bEndingSession)
    m_threads.CloseAll();
  else if (!CloseThreadsAndWait())
    return;
  ClearHistories();
  // The help window has nothing to ask.
  TheApp()->WinHelp(m_hWnd, HELP_QUIT, 0);
  // Comes last because it closes the dialog; each return above leaves the bar running.
  CEdgeBarDialog::OnCancel();
}

void CTarnwDlg::OnDockStateChanged(BOOL proposed, int state) {
  DWORD style = static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
  DWORD wanted = style;
  // The edges ABE_LEFT to ABE_BOTTOM are the numbers 0 to 3, so the range covers all four. A state
  // that is neither an edge nor floating leaves the style as it is.
  if (state >= ABE_LEFT && state <= ABE_BOTTOM)
    wanted &= ~(WS_CAPTION | WS_SYSMENU);
  else if (state == EdgeGeometry::kStateFloating)
    wanted |= WS_CAPTION | WS_SYSMENU;
  // An unchanged style needs no new frame. After a change SWP_FRAMECHANGED is required, because
  // Windows keeps using the frame it has computed until it is told to measure again.
  if (wanted == style) return;
  ::SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(wanted));
  ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CTarnwDlg::RecordDirectory(const std::string& dir) {
  RecordInHistory(m_dirHistory, m_dirCombo, dir, m_nDirMaxHistory);
  m_strCurDir = dir;
}

void CTarnwDlg::RecordPath(const std::string& path) {
  RecordInHistory(m_pathHistory, m_pathCombo, path, m_nPathMaxHistory);
}

// The leading :: in the call picks the free function of the same name; without it the lookup would
// stop at this member.
void CTarnwDlg::RecordAssociatedPath(const std::string& path) {
  ::RecordAssociatedPath(m_pathHistory, m_pathCombo, path);
}

bool CTarnwDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CTarnwDlg> map[] = {
      OnCommand(IDC_CURDIR, &CTarnwDlg::OnCurDir),
      OnCommand(IDC_VIEW, &CTarnwDlg::OnView),
      OnCommand(IDC_FIND, &CTarnwDlg::OnFind),
      OnControl(IDC_DIR_COMBO, CBN_KILLFOCUS, &CTarnwDlg::OnDirComboKillFocus),
      OnControl(IDC_DIR_COMBO, CBN_DBLCLK, &CTarnwDlg::OnDirComboDblClk),
      OnCommand(IDC_BROWSE, &CTarnwDlg::OnBrowse),
      OnControl(IDC_PATH_COMBO, CBN_DBLCLK, &CTarnwDlg::OnPathComboDblClk),
      OnCommand(IDC_GREP, &CTarnwDlg::OnGrep),
      OnCommand(ID_ALWAYS_ON_TOP, &CTarnwDlg::OnAlwaysOnTop),
      OnCommand(ID_AUTO_HIDE, &CTarnwDlg::OnAutoHide),
      OnCommand(IDC_VIEWERS, &CTarnwDlg::OnViewers),
      OnCommand(ID_PROPERTIES, &CTarnwDlg::OnProperties),
      OnCommand(ID_BROWSE_FILTER, &CTarnwDlg::OnBrowseFilter),
      OnCommand(ID_HELP, &CTarnwDlg::OnHelp),
      OnCommand(ID_APP_EXIT, &CTarnwDlg::OnExit),
      OnCommand(ID_HELP_CONTENTS, &CTarnwDlg::OnHelpContents),
      OnCommand(ID_FORCE_REDRAW, &CTarnwDlg::OnForceRedraw),
      OnCommand(ID_APP_ABOUT, &CTarnwDlg::OnAppAbout),
      OnMessage(WM_CREATE, &CTarnwDlg::OnCreate),
      OnMessage(WM_DESTROY, &CTarnwDlg::OnDestroy),
      OnMessage(WM_BAR_TRAYNOTIFY, &CTarnwDlg::OnTrayNotify),
      OnMessage(WM_SIZE, &CTarnwDlg::OnSize),
      OnMessage(WM_GETMINMAXINFO, &CTarnwDlg::OnGetMinMaxInfo),
      OnMessage(WM_PAINT, &CTarnwDlg::OnPaint),
      OnMessage(WM_QUERYDRAGICON, &CTarnwDlg::OnQueryDragIcon),
      OnMessage(WM_SYSCOMMAND, &CTarnwDlg::OnSysCommand),
      OnMessage(WM_QUERYENDSESSION, &CTarnwDlg::OnQueryEndSession),
      OnMessage(WM_CONTEXTMENU, &CTarnwDlg::OnContextMenu),
      OnMessage(WM_BAR_OPENPATH, &CTarnwDlg::OnOpenPath),
  };
  // A message handled through the table does not reach the base class by itself, which is why
  // OnCreate and OnDestroy call their base versions and other handlers use Default().
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CEdgeBarDialog::OnWndMsg(message, wParam, lParam, result);
}

void CTarnwDlg::OnCurDir() { ChangeDir(std::string()); }

void CTarnwDlg::OnView() {
  m_bFromBrowse = 0;
  HWND focus = ::GetFocus();
  // The focus can be on the combo box or on the edit field inside it, whose parent is the combo
  // box; both count as the directory box. A mouse click moves the focus to the button first, so
  // the directory case belongs to the keyboard.
  bool inDirCombo = focus && (focus == m_dirCombo.m_hWnd ||
                              (::GetParent(focus) == m_dirCombo.m_hWnd &&
                               ::GetDlgCtrlID(focus) == IDC_COMBO_EDIT));
  if (!inDirCombo) {
    LaunchPath(std::string(), 0, m_bWordWrap ? 1 : 0);
    return;
  }
  ChangeDir(m_dirCombo.GetWindowText());
  ::SetFocus(m_pathCombo.m_hWnd);
}

void CTarnwDlg::OnDirComboKillFocus() {
  // ChangeDir's own error box takes the focus away: that must not ask a second time.
  if (m_bInChangeDir) return;
  ChangeDir(m_dirCombo.GetWindowText());
}

void CTarnwDlg::OnDirComboDblClk() { ChangeDir(m_dirCombo.GetWindowText()); }

// The options page sends this command when its box and the bar disagree, and depends on it being a
// plain toggle.
void CTarnwDlg::OnAlwaysOnTop() {
  EdgeBarState record = GetState();
  record.alwaysOnTop = !record.alwaysOnTop;
  SetState(record);
}

void CTarnwDlg::OnAutoHide() {
  EdgeBarState record = GetState();
  record.autoHide = !record.autoHide;
  // Switching auto-hide on brings always on top with it, but switching it off does not take that
  // back: from hide 0 and top 0, two calls lead to 1 and 1, then to 0 and 1.
  if (record.autoHide) record.alwaysOnTop = 1;
  SetState(record);
}

void CTarnwDlg::OnViewers() {
  if (RefusesNewWindows()) return;
  // Stands after the refusal, so a refused command is not counted, and before the dialog, so that
  // it is destroyed last and the count drops only once the dialog object is gone. The other
  // handlers that open dialogs keep the same order.
  CBarOwnedDialog owned(*this);
  CActiveViewersDlg dialog(m_threads, this);
  dialog.DoModal();
}

void CTarnwDlg::OnProperties() {
  if (RefusesNewWindows()) return;
  CBarOwnedDialog owned(*this);
  COptionsSheet sheet(this);
  sheet.DoModal();
}

void CTarnwDlg::OnBrowseFilter() {
  if (RefusesNewWindows()) return;
  CBarOwnedDialog owned(*this);
  CBrowseFilterDlg dialog(m_strBrowseFilter, this);
  if (dialog.DoModal() == IDOK) m_strBrowseFilter = dialog.m_strResult;
}

void CTarnwDlg::OnHelp() { TheTarnwApp()->OnHelp(); }

// Unlike the close box, which goes straight to OnCancel, this command does nothing while new
// windows are refused.
void CTarnwDlg::OnExit() {
  if (RefusesNewWindows()) return;
  OnCancel();
}

void CTarnwDlg::OnHelpContents() { TheApp()->WinHelp(m_hWnd, HELP_FINDER, 0); }

// The bar of a first start: measured from the window's present size, a side-docked bar
// would give a tall top bar whose sizing step is the screen's height.
void CTarnwDlg::OnForceRedraw() {
  ApplyMeasures();
  SetState(m_firstStartRecord);
}

void CTarnwDlg::LayOut(int clientWidth) {
  const BarLayout layout = ComputeBarLayout(EffectiveState(), m_buttonSize.cx, m_buttonSize.cy,
                                            ::GetSystemMetrics(SM_CXVSCROLL), clientWidth);
  // The rows hold references to the controls and to the places inside layout, so the table must
  // not outlive this call.
  const struct {
    CWnd& control;
    const BarControlPlace& place;
  } controls[] = {
      {m_btnCurDir, layout.curDir}, {m_dirCombo, layout.dirCombo},   {m_btnViewers, layout.viewers},
      {m_btnFind, layout.find},     {m_btnView, layout.view},        {m_pathCombo, layout.pathCombo},
      {m_btnBrowse, layout.browse}, {m_btnGrep, layout.grep},
  };
  for (const auto& c : controls)
    ::SetWindowPos(c.control.m_hWnd, nullptr, c.place.x, c.place.y, c.place.width,
                   c.place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CTarnwDlg::OnSize(WPARAM, LPARAM lParam) {
  LRESULT r = Default();
  // WM_SIZE also arrives while the window is being created, before there are controls to place.
  // The low word is the new client width.
  if (m_dirCombo.m_hWnd) LayOut(LOWORD(lParam));
  return r;
}

LRESULT CTarnwDlg::OnGetMinMaxInfo(WPARAM, LPARAM lParam) {
  MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(lParam);
  const int state = EffectiveState();
  // Growing an empty rectangle yields the frame alone: borders of 3 give -3 to 3, a width of 6.
  // The window's present style is used, so a floating bar's caption is included.
  RECT frame = {0, 0, 0, 0};
  ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
  BarSize minTrack;
  // When this returns false no minimum is set and the value the system supplied stays.
  if (BarMinTrackSize(state, {m_minClientSize.cx, m_minClientSize.cy},
                      {frame.right - frame.left, frame.bottom - frame.top}, minTrack))
    info->ptMinTrackSize = {minTrack.width, minTrack.height};
  BarSize maxTrack = BarMaxTrackSize(state, ::GetSystemMetrics(SM_CXSCREEN),
                                     ::GetSystemMetrics(SM_CYSCREEN));
  info->ptMaxTrackSize = {maxTrack.width, maxTrack.height};
  return Default();
}

LRESULT CTarnwDlg::OnPaint(WPARAM, LPARAM) {
  // Only a minimized bar draws itself, as its icon; otherwise the default handling paints.
  if (!::IsIconic(m_hWnd)) return Default();
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  RECT r;
  ::GetClientRect(m_hWnd, &r);
  // The added 1 rounds half pixels up: a client width of 36 with an icon of 32 gives 5 / 2 = 2, a
  // width of 37 gives 6 / 2 = 3.
  int x = (r.right - r.left - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
  int y = (r.bottom - r.top - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
  ::DrawIcon(dc, x, y, m_hIcon);
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CTarnwDlg::OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }

// Windows uses the low four bits of the command itself, so they are masked off before the
// comparison: 0xF063 becomes 0xF060, which is SC_CLOSE.
LRESULT CTarnwDlg::OnSysCommand(WPARAM wParam, LPARAM) {
  // The close box is the exit routine itself; passed on, the default handling would
  // close through Cancel and ask a second time.
  if ((wParam & 0xFFF0) == SC_CLOSE) {
    OnCancel();
    return 0;
  }
  return Default();
}

bool CTarnwDlg::ViewersAgreeToEndSession(WPARAM wParam, LPARAM lParam) {
  std::vector<HWND> asked;
  for (const CBarThreadLists::Entry& e : m_threads.Snapshot(CBarThreadLists::kViewers)) {
    // A viewer whose window does not exist yet, or no longer exists, has no say.
    if (!e.hWnd || !::IsWindow(e.hWnd)) continue;
    // Entered before the question is put, so the viewer that refuses is also told that the session
    // goes on.
    asked.push_back(e.hWnd);
    if (!::SendMessageA(e.hWnd, WM_QUERYENDSESSION, wParam, lParam)) {
      // Those that agreed learn that the session goes on.
      for (HWND h : asked) ::SendMessageA(h, WM_ENDSESSION, FALSE, lParam);
      return false;
    }
  }
  return true;
}

LRESULT CTarnwDlg::OnQueryEndSession(WPARAM wParam, LPARAM lParam) {
  // A refusal by the default handling settles the matter before a viewer is asked.
  if (!Default()) return FALSE;
  // Each viewer with unsaved edits asks its question before the bar ends them all; one
  // kept open keeps the session.
  if (!m_bExiting && !ViewersAgreeToEndSession(wParam, lParam)) return FALSE;
  // The session does not wait for the windows: an exit already waiting stops waiting.
  m_bEndingSession = true;
  // This message was then handled inside the waiting loop of CloseThreadsAndWait. The flag must
  // stay set on this path: the loop sees it, stops waiting and lets the first OnCancel finish.
  if (m_bExiting) return TRUE;
  OnCancel();
  m_bEndingSession = false;  // answered No, or another program kept the session
  return TRUE;
}

// The popup belongs to the loaded menu, so the menu's handle has to live until TrackPopupMenu
// returns. The screen coordinates are read as signed numbers, because a point left of or above the
// primary screen is negative: 0xFFF6 means -10, not 65526.
LRESULT CTarnwDlg::OnContextMenu(WPARAM, LPARAM lParam) {
  MenuHandle menu = LoadBarMenu(GetState());
  HMENU popup = menu ? ::GetSubMenu(menu.get(), 0) : nullptr;
  if (!popup) return 0;
  ::TrackPopupMenu(popup, 0, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                   0, m_hWnd, nullptr);
  return 0;
}

void CTarnwDlg::OnAppAbout() {
  if (RefusesNewWindows()) return;
  CBarOwnedDialog owned(*this);
  CAboutDlg about(TheTarnwApp()->m_strVersion, this);
  about.DoModal();
}

LRESULT CTarnwDlg::OnCreate(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CEdgeBarDialog::OnCreate(wParam, lParam);
  // -1 makes Windows give the window up, so no icon is put up for it.
  if (result == -1) return result;
  // The receiver is set before the icon appears, so that its first click already has a window to
  // go to.
  m_trayIcon.SetNotificationWnd(this, WM_BAR_TRAYNOTIFY);
  m_trayIcon.SetIcon(IDI_TARNW);
  return result;
}

LRESULT CTarnwDlg::OnDestroy(WPARAM wParam, LPARAM lParam) {
  // Removed while the window handle still exists; an icon left behind would stay in the tray
  // without an owner.
  m_trayIcon.SetIcon(0u);
  return CEdgeBarDialog::OnDestroy(wParam, lParam);
}

LRESULT CTarnwDlg::OnTrayNotify(WPARAM wParam, LPARAM lParam) {
  if (static_cast<UINT>(lParam) == WM_LBUTTONUP) {
    // A click on the icon also ends auto-hide, so that the bar stays in view after it has come to
    // the front. Always on top keeps its value.
    if (GetState().autoHide) {
      EdgeBarState record = GetState();
      record.autoHide = FALSE;
      SetState(record);
    }
    ::SetForegroundWindow(m_hWnd);
  }
  // The left click handled above is passed on to the icon as well, like every other notification.
  return m_trayIcon.OnTrayNotification(wParam, lParam);
}
