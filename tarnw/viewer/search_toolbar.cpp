#include "search_toolbar.h"

#include <iterator>

#include "app.h"
#include "framework_res.h"
#include "search_toolbar_rules.h"
#include "viewer_resource.h"
#include "viewer_text.h"
#include "viewer_view.h"

namespace {
// Find Next, Find, Replace, Goto Line in Toolbar, Goto Line...; 0 are separators, the first
// and the eighth widened to hold the combo boxes.
constexpr UINT kButtons[] = {0, 0, IDC_FW_EDIT_REPEAT, 0, IDC_FW_EDIT_FIND, IDC_FW_EDIT_REPLACE, 0, 0, 0,
                             ID_VIEWER_GOTO_LINE_TOOLBAR, 0, ID_VIEWER_GOTO_LINE};
// Indexes into kButtons, counted from 0 with the separators included; a change to that table must
// keep them in step.
constexpr int kFindComboButton = 0, kLineComboButton = 7;
constexpr int kComboTop = 3, kComboBottom = 103;  // the drop-down list's height
}  // namespace

BOOL CSearchToolBar::Create(CFrameWnd* frame, DWORD style) {
  if (!CToolBar::Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY,
                        ID_VIEWER_SEARCH_TOOLBAR) ||
      !LoadBitmap(IDB_VIEWER_SEARCH) || !SetButtons(kButtons, static_cast<int>(std::size(kButtons))))
    return FALSE;
  SetBarStyle(style | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  EnableDocking(CBRS_ALIGN_ANY);
  // For a separator the last argument is its width, not an image. The widths must be set before
  // CreateCombo runs, since it takes each box's left and right edges from the separator's
  // rectangle.
  SetButtonInfo(kFindComboButton, IDC_VIEWER_FIND_COMBO, TBBS_SEPARATOR, 100);
  SetButtonInfo(kLineComboButton, IDC_VIEWER_LINE_COMBO, TBBS_SEPARATOR, 70);
  SetButtonInfo(1, ID_SEPARATOR, TBBS_SEPARATOR, 12);
  SetButtonInfo(8, ID_SEPARATOR, TBBS_SEPARATOR, 12);
  if (!CreateCombo(m_findCombo, kFindComboButton, IDC_VIEWER_FIND_COMBO) ||
      !CreateCombo(m_lineCombo, kLineComboButton, IDC_VIEWER_LINE_COMBO))
    return FALSE;
  HFONT font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  // On a double-byte system the stock font stays, as the face loaded below is meant for the
  // others.
  if (!::GetSystemMetrics(SM_DBCSENABLED)) {
    LOGFONTA lf = {};
    // A negative height asks for the character height without the internal leading, here 12 units.
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    lstrcpynA(lf.lfFaceName, TheApp()->LoadString(IDS_VIEWER_SEARCH_FONT).c_str(), LF_FACESIZE);
    // WM_SETFONT does not hand the font over to the control, so m_font has to keep it as long as
    // the boxes use it. If creation fails, the stock font chosen above is used.
    m_font.Reset(::CreateFontIndirectA(&lf));
    if (m_font) font = m_font.Get();
  }
  m_findCombo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  m_lineCombo.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return TRUE;
}

// The separator gives the horizontal place only. Top and bottom are fixed because a combo box's
// creation height includes its dropped list: 3 to 103 leaves 100 pixels for both.
BOOL CSearchToolBar::CreateCombo(CNotifyComboBox& combo, int buttonIndex, UINT id) {
  RECT rect;
  GetItemRect(buttonIndex, &rect);
  rect.top = kComboTop;
  rect.bottom = kComboBottom;
  return combo.Create(WS_VISIBLE | CBS_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, rect, m_hWnd, id);
}

// The docking frame is asked first and the parent frame only when there is none. A failed lookup
// is not remembered, so the next call tries again; a view once found is kept in m_pView and not
// looked up afresh.
CViewerView* CSearchToolBar::View() {
  if (!m_pView) {
    CFrameWnd* frame = GetDockingFrame();
    if (!frame) frame = GetParentFrame();
    m_pView = frame ? dynamic_cast<CViewerView*>(frame->GetActiveView()) : nullptr;
  }
  return m_pView;
}

// Returning 0 lets the edit field have the key, 1 consumes it. Without a view even the keys that
// would beep go through to the field.
LRESULT CSearchToolBar::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  CViewerView* view = View();
  if (!view) return 0;
  auto* combo = reinterpret_cast<CNotifyComboBox*>(wParam);
  const UINT key = reinterpret_cast<const CbeKeyInfo*>(lParam)->nChar;
  // A box other than the find box is taken for the line box, so a third box would need its own
  // test here.
  const SearchKeyAction action = combo == &m_findCombo ? FindComboKey(key) : LineComboKey(key);
  switch (action) {
    case SearchKeyAction::kNormal: return 0;
    case SearchKeyAction::kSearch: view->SearchText(combo->GetWindowText()); return 1;
    case SearchKeyAction::kGotoLine:
      // The line is read and gone to before the focus moves, because losing the focus makes the
      // box run OnKillFocus.
      view->GotoLine(GotoLineNumber(combo->GetWindowText().c_str()));
      ::SetFocus(view->m_hWnd);
      return 1;
    case SearchKeyAction::kFocusView: ::SetFocus(view->m_hWnd); return 1;
    case SearchKeyAction::kBeep: ::MessageBeep(0); return 1;
  }
  return 0;
}

// Serves both focus messages of either box. The find box is refilled with the view's last search
// text, while the line box keeps what it held.
LRESULT CSearchToolBar::OnFocus(WPARAM wParam, LPARAM) {
  CViewerView* view = View();
  if (!view) return 0;
  auto* combo = reinterpret_cast<CNotifyComboBox*>(wParam);
  if (combo->IsEditAttached()) {
    if (combo == &m_findCombo) combo->SetWindowText(view->m_strLastFind);
    // 0 to -1 selects the whole text, so the first key typed replaces it.
    combo->Edit().SendMessage(EM_SETSEL, 0, -1);
    combo->Edit().SendMessage(EM_SCROLLCARET);
  }
  // An empty list is not dropped down.
  if (combo->GetCount() > 0) combo->SendMessage(CB_SHOWDROPDOWN, TRUE);
  return 1;
}

LRESULT CSearchToolBar::OnKillFocus(WPARAM wParam, LPARAM) {
  if (!View()) return 0;
  reinterpret_cast<CNotifyComboBox*>(wParam)->SendMessage(CB_SHOWDROPDOWN, FALSE);
  return 0;
}

bool CSearchToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using B = CSearchToolBar;
  static const MessageMapEntry<B> map[] = {
      OnMessage(WM_CBE_KEYDOWN, &B::OnKeyDown),
      OnMessage(WM_CBE_SETFOCUS, &B::OnFocus),
      OnMessage(WM_CBE_COMBOFOCUS, &B::OnFocus),
      OnMessage(WM_CBE_KILLFOCUS, &B::OnKillFocus),
      OnControl(IDC_VIEWER_FIND_COMBO, CBN_SETFOCUS, &B::OnFindComboFocus),
      OnControl(IDC_VIEWER_LINE_COMBO, CBN_SETFOCUS, &B::OnLineComboFocus),
  };
  // The table is tried first; CToolBar gets only the messages that it leaves unhandled.
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CToolBar::OnWndMsg(message, wParam, lParam, result);
}
