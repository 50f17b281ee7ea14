#include "statusbar.h"

#include <algorithm>

#include "app.h"
#include "framework_res.h"

namespace {
// Room around a pane's text: the pane's edges and a little air.
int PanePadding() { return 2 * GetSystemMetrics(SM_CXEDGE) + 6; }

// The element of a status bar's update pass: a pane's text and enabled state.
class CStatusCmdUI : public CCmdUI {
 public:
  explicit CStatusCmdUI(CStatusBar& bar) : m_bar(bar) {}
  // Disabling only sets a style bit: ShowPane then sends an empty text, while the stored text
  // stays for the next enable.
  void Enable(BOOL on) override {
    m_bEnableChanged = true;
    Change(SBPS_DISABLED, on ? 0 : SBPS_DISABLED);
  }
  void SetCheck(int check) override { Change(SBPS_POPOUT, check ? SBPS_POPOUT : 0); }
  void SetText(const std::string& text) override {
    // Update passes repeat often, so an unchanged text is not sent again and the pane does not
    // repaint.
    if (m_bar.GetPaneText(static_cast<int>(m_nIndex)) != text)
      m_bar.SetPaneText(static_cast<int>(m_nIndex), text);
  }

 private:
  // Replaces only the bits in mask and keeps the rest: a popped-out pane that is disabled stays
  // SBPS_POPOUT. An equal result is dropped, again to avoid a repaint.
  void Change(UINT mask, UINT bits) {
    int index = static_cast<int>(m_nIndex);
    UINT old = m_bar.GetPaneStyle(index);
    UINT style = (old & ~mask) | bits;
    if (style != old) m_bar.SetPaneStyle(index, style);
  }
  CStatusBar& m_bar;
};

// The toggle key an indicator follows, or 0 for every other id; 0 is no virtual key, so the caller
// can test it as "none".
int LockKeyOf(UINT id) {
  switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    case ID_INDICATOR_SCRL: return VK_SCROLL;
  }
  return 0;
}
}  // namespace

CStatusBar::~CStatusBar() {
  // The frame holds a pointer to its status display. It is cleared only if it still names this
  // bar, since another may have taken its place.
  if (m_pDockSite && m_pDockSite->GetStatusDisplay() == this) m_pDockSite->SetStatusDisplay(nullptr);
  if (IsWindow()) DestroyWindow();
}

BOOL CStatusBar::Create(CFrameWnd* parent, DWORD style, UINT id) {
  // These styles stop the control from placing and sizing itself along its parent's edge. The grip
  // is added only for a parent with a sizing border.
  DWORD control = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (GetWindowLongA(parent->m_hWnd, GWL_STYLE) & WS_THICKFRAME) control |= SBARS_SIZEGRIP;
  if (!CreateBar(STATUSCLASSNAME, parent, style, control, id)) return FALSE;
  parent->SetStatusDisplay(this);
  return TRUE;
}

int CStatusBar::TextWidth(const std::string& text) const {
  HDC dc = GetDC(m_hWnd);
  // WM_GETFONT answers null while the control uses the system font; the default GUI font is
  // measured then.
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  for (int i = 0; i < count; ++i) {
    if (ids[i] == ID_SEPARATOR) {
      // The width stays 0 because UpdateParts works out a stretching pane's share itself.
      m_panes.push_back({ID_SEPARATOR, SBPS_NOBORDERS | SBPS_STRETCH, 0, std::string()});
      continue;
    }
    std::string text = TheApp()->LoadString(ids[i]);
    if (text.empty()) return FALSE;
    m_panes.push_back({ids[i], SBPS_NORMAL, TextWidth(text), text});
  }
  UpdateParts();
  // The rebuilt message pane is empty, so the frame, if this bar is its display, is asked to show
  // its prompt again.
  if (m_pDockSite && m_pDockSite->GetStatusDisplay() == this) m_pDockSite->ShowCommandPrompt(0);
  return TRUE;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].id : 0;
}

int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[i].id == id) return i;
  return -1;
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  if (index < 0 || index >= GetCount()) return;
  // XOR leaves the bits that differ. Only the stretch bit moves pane edges; any other change needs
  // just this pane redrawn.
  bool widthChanges = (m_panes[index].style ^ style) & SBPS_STRETCH;
  m_panes[index].style = style;
  if (widthChanges)
    UpdateParts();
  else
    ShowPane(index);
}

BOOL CStatusBar::SetPaneText(int index, const std::string& text) {
  if (index < 0 || index >= GetCount()) return FALSE;
  m_panes[index].text = text;
  // The pane keeps its width: a longer text does not lay the panes out again.
  ShowPane(index);
  return TRUE;
}

std::string CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[index].text : std::string();
}

// The index must be valid; the callers check it.
void CStatusBar::ShowPane(int index) const {
  if (!m_hWnd) return;
  const Pane& p = m_panes[index];
  const char* text = (p.style & SBPS_DISABLED) ? "" : p.text.c_str();
  // SB_SETTEXT takes the part index and the drawing type in one word. The mask keeps SBPS_DISABLED
  // and SBPS_STRETCH, which the control does not know, out of it.
  SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index) | (p.style & (SBT_NOBORDERS | SBT_POPOUT)),
              reinterpret_cast<LPARAM>(text));
}

// Fixed panes take their text width plus padding and stretching panes share the rest. With 400
// pixels, no grip, a padding of 10 and panes of stretch, 30 and 40: fixed is 90, spare 310, and
// the edges are 310, 350 and 400, the last sent as -1.
void CStatusBar::UpdateParts() {
  if (!m_hWnd || m_panes.empty()) return;
  RECT client;
  GetClientRect(m_hWnd, &client);
  int right = client.right;
  if (GetWindowLongA(m_hWnd, GWL_STYLE) & SBARS_SIZEGRIP) right -= GetSystemMetrics(SM_CXVSCROLL);
  int fixed = 0, stretching = 0;
  for (const Pane& p : m_panes) {
    if (p.style & SBPS_STRETCH)
      ++stretching;
    else
      fixed += p.width + PanePadding();
  }
  // When the fixed panes alone are too wide, stretching panes shrink to nothing rather than get a
  // negative width.
  int spare = std::max(0, right - fixed);
  std::vector<int> edges;
  int x = 0;
  for (const Pane& p : m_panes) {
    x += (p.style & SBPS_STRETCH) ? spare / std::max(stretching, 1) : p.width + PanePadding();
    edges.push_back(x);
  }
  edges.back() = -1;  // the last pane reaches the edge, under the size grip
  SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
  for (int i = 0; i < GetCount(); ++i) ShowPane(i);
}

SIZE CStatusBar::CalcFixedLayout(bool) {
  HDC dc = GetDC(m_hWnd);
  HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
  HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(m_hWnd, dc);
  RECT parent = {};
  if (m_pDockSite) GetClientRect(m_pDockSite->m_hWnd, &parent);
  // The parent's client width, or 0 without a frame, and a height from the font: a 13-pixel font
  // with 1-pixel borders gives 13 + 4 + 4 = 21.
  return SIZE{parent.right, tm.tmHeight + 4 * GetSystemMetrics(SM_CYBORDER) + 4};
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler) {
  CStatusCmdUI ui(*this);
  for (int i = 0; i < GetCount(); ++i) {
    if (m_panes[i].id == ID_SEPARATOR) continue;
    ui.m_nID = m_panes[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    // One object serves all panes, so the flag left by the previous pane must be cleared.
    ui.m_bEnableChanged = false;
    bool handled = ui.DoUpdate(&target, disableIfNoHandler);
    // The low bit of GetKeyState is the toggle state; the "held down" bit is masked off. A
    // handler, where there is one, takes precedence.
    if (int key = LockKeyOf(m_panes[i].id); key && !handled) ui.Enable(GetKeyState(key) & 1);
  }
}

bool CStatusBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_SIZE) {
    // The control must take its new size first, as UpdateParts reads the client width.
    result = DefWindowProc(message, wParam, lParam);
    UpdateParts();
    return true;
  }
  return CControlBar::OnWndMsg(message, wParam, lParam, result);
}
