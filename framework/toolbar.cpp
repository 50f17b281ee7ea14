#include "toolbar.h"

#include <commctrl.h>

#include <algorithm>

#include "app.h"
#include "dockmanager.h"
#include "frame.h"

namespace {
// The bar's own edge around the buttons, where a drag can start.
constexpr int kBorder = 2;
// Checks whether the cursor has left the bar while its fly-by prompt shows.
constexpr UINT_PTR kFlyByTimer = 0xE0F1;
// Milliseconds. Once the cursor is over another window the bar gets no more mouse moves, so
// polling is what ends the prompt.
constexpr UINT kFlyByInterval = 200;

// True for plain separators and for those that hold a control; the two differ by id, which is
// ID_SEPARATOR for the plain ones.
bool IsSeparator(UINT style) { return (style & TBSTYLE_SEP) != 0; }

// The element of a toolbar's update pass: a button's enabled and checked states.
class CToolCmdUI : public CCmdUI {
 public:
  explicit CToolCmdUI(CToolBar& bar) : m_bar(bar) {}
  void Enable(BOOL on) override {
    m_bEnableChanged = true;
    Change(TBSTATE_ENABLED, on ? TBSTATE_ENABLED : 0);
  }
  void SetCheck(int check) override {
    // Both bits are in the mask so that one state replaces the other; a check other than 1 or 2
    // clears both.
    Change(TBSTATE_CHECKED | TBSTATE_INDETERMINATE,
           check == 1 ? TBSTATE_CHECKED : check == 2 ? TBSTATE_INDETERMINATE : 0);
  }
  void SetText(const std::string&) override {}

 private:
  // Replaces the bits in mask and leaves the rest: enabled and checked is 4 + 1 = 5, and disabling
  // it gives 5 & ~4 = 1. The control is written to only on a difference, so an update pass that
  // changes nothing repaints nothing.
  void Change(UINT mask, UINT bits) {
    int index = static_cast<int>(m_nIndex);
    UINT old = m_bar.GetButtonState(index);
    UINT state = (old & ~mask) | bits;
    if (state != old) m_bar.SetButtonState(index, state);
  }
  CToolBar& m_bar;
};
}  // namespace

CToolBar::~CToolBar() {
  // The window goes before the bitmap it draws from. Destroyed here, while the object is still a
  // CToolBar, it also gets its WM_DESTROY handled by this class's OnWndMsg.
  if (IsWindow()) DestroyWindow();
  if (m_hBitmap) DeleteObject(m_hBitmap);
}

BOOL CToolBar::Create(CFrameWnd* parent, DWORD style, UINT id) {
  // Without these styles the control would move itself to an edge of its parent, choose its own
  // size and draw a divider line.
  DWORD control = CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER;
  if (style & CBRS_TOOLTIPS) control |= TBSTYLE_TOOLTIPS;
  if (!CreateBar(TOOLBARCLASSNAME, parent, style, control, id)) return FALSE;
  // Must precede the first button: the structure's size tells the control which version of
  // TBBUTTON it will be given.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  SetSizes(m_buttonSize, m_imageSize);
  return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id) {
  HINSTANCE instance = TheApp()->m_hInstance;
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(kToolBarResourceType));
  HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
  const WORD* data = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
  DWORD bytes = found ? SizeofResource(instance, found) : 0;
  // The header is four WORDs, so 8 bytes are needed before data[0] and data[3] may be read. The
  // ids must fit too: a count of 5 needs 8 + 2 * 5 = 18 bytes.
  if (!data || bytes < 8 || data[0] != 1 || bytes < 8u + 2u * data[3]) return FALSE;
  SIZE image{data[1], data[2]};
  SetSizes({image.cx + 7, image.cy + 7}, image);
  std::vector<UINT> ids(data + 4, data + 4 + data[3]);
  // The bitmap is tried first, so the old buttons stay when it fails.
  return LoadBitmap(id) && SetButtons(ids.data(), static_cast<int>(ids.size()));
}

BOOL CToolBar::LoadBitmap(UINT bitmapId) {
  if (m_hBitmap) return FALSE;  // the images of a bar are loaded once
  // The standard button grays take the user's colours.
  m_hBitmap = CreateMappedBitmap(TheApp()->m_hInstance, bitmapId, 0, nullptr, 0);
  if (!m_hBitmap) return FALSE;
  BITMAP info = {};
  GetObjectA(m_hBitmap, sizeof(info), &info);
  // A null instance makes the second member a bitmap handle instead of a resource id.
  TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(m_hBitmap)};
  // A strip 160 pixels wide with images of 16 holds 10. The test avoids dividing by a zero width.
  int images = m_imageSize.cx > 0 ? info.bmWidth / m_imageSize.cx : 0;
  // The result is the index of the first new image, so 0 is a success and only -1 a failure.
  return SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add)) !=
         static_cast<LRESULT>(-1);
}

void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_buttonSize = button;
  m_imageSize = image;
  // Before the window exists the sizes are only stored; Create sends them.
  if (!m_hWnd) return;
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(image.cx, image.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(button.cx, button.cy));
  // A cx of 0 makes CalcFixedLayout measure again.
  m_size[0] = m_size[1] = SIZE{};
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  // New buttons start enabled, whatever the old ones were.
  for (int n = m_hWnd ? GetCount() : 0; n > 0; --n)
    SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(n - 1));
  m_buttons.clear();
  int image = 0;
  for (int i = 0; i < count; ++i) {
    // Separators use up no image: ids 10, 0, 11 give image 0 to command 10 and image 1 to command
    // 11.
    if (ids[i] == ID_SEPARATOR)
      m_buttons.push_back({ID_SEPARATOR, TBSTYLE_SEP, 0});
    else
      m_buttons.push_back({ids[i], TBSTYLE_BUTTON, image++});
  }
  // The control is empty by now, so Rebuild finds no old states to carry over.
  Rebuild();
  m_size[0] = m_size[1] = SIZE{};
  return TRUE;
}

bool CToolBar::InRows() const {
  // Empty m_rows therefore mean one row. The size test also keeps ControlButton's indexing into
  // m_rows within range.
  return m_horizontal && m_floatingLayout && m_rows.wrapAfter.size() == m_buttons.size();
}

TBBUTTON CToolBar::ControlButton(size_t index) const {
  const Button& b = m_buttons[index];
  TBBUTTON tb = {};
  tb.iBitmap = b.image;
  tb.idCommand = static_cast<int>(b.id);
  tb.fsStyle = static_cast<BYTE>(b.style);
  tb.fsState = TBSTATE_ENABLED;
  // Vertically each button ends its own row, which stacks them one under another.
  if (!m_horizontal) tb.fsState |= IsSeparator(b.style) ? TBSTATE_HIDDEN : TBSTATE_WRAP;
  if (InRows()) {
    if (m_rows.hidden[index]) tb.fsState |= TBSTATE_HIDDEN;
    if (m_rows.wrapAfter[index]) tb.fsState |= TBSTATE_WRAP;
  }
  return tb;
}

void CToolBar::Rebuild() {
  if (!m_hWnd) return;
  // The control lays its buttons out again only when they are added, so they all are,
  // keeping their enabled and checked states.
  std::vector<UINT> states;
  int count = GetCount();
  for (int i = 0; i < count; ++i) states.push_back(GetButtonState(i));
  // Deleting from the end keeps the remaining indexes valid.
  for (int n = count; n > 0; --n) SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(n - 1));
  std::vector<TBBUTTON> buttons;
  const UINT layoutBits = TBSTATE_WRAP | TBSTATE_HIDDEN;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    buttons.push_back(ControlButton(i));
    // States are matched by index, so m_buttons must have kept its order since the control was
    // filled. The wrap and hidden bits come from the new layout, the others from the control: an
    // old state of 0x25 (wrap, enabled, checked) becomes 0x05 when the button no longer ends a
    // row.
    if (i < states.size() && !IsSeparator(m_buttons[i].style))
      buttons.back().fsState = static_cast<BYTE>((states[i] & ~layoutBits) |
                                                 (buttons.back().fsState & layoutBits));
  }
  if (!buttons.empty())
    SendMessage(TB_ADDBUTTONS, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

int CToolBar::GetCount() const {
  return m_hWnd ? static_cast<int>(SendMessage(TB_BUTTONCOUNT)) : static_cast<int>(m_buttons.size());
}

// An index out of range gives 0, which is also a plain separator's id.
UINT CToolBar::GetItemID(int index) const {
  return index >= 0 && index < static_cast<int>(m_buttons.size()) ? m_buttons[index].id : 0;
}

int CToolBar::CommandToIndex(UINT id) const {
  for (size_t i = 0; i < m_buttons.size(); ++i)
    if (m_buttons[i].id == id) return static_cast<int>(i);
  return -1;
}

void CToolBar::GetItemRect(int index, RECT* rect) const {
  *rect = RECT{};
  SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int image) {
  if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
  // Read before the deletion, after which the control no longer has it.
  UINT state = GetButtonState(index);
  m_buttons[index] = {id, style, image};
  m_rows = ToolbarRows::Rows();  // for other buttons
  // Before comctl32 4.71 a button cannot be changed in place: it is replaced.
  SendMessage(TB_DELETEBUTTON, static_cast<WPARAM>(index));
  TBBUTTON tb = ControlButton(static_cast<size_t>(index));
  if (!IsSeparator(style)) tb.fsState = static_cast<BYTE>(state);
  SendMessage(TB_INSERTBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tb));
  m_size[0] = m_size[1] = SIZE{};
}

// Gives 0 when the control has no such button, which reads as disabled, unchecked and not hidden.
UINT CToolBar::GetButtonState(int index) const {
  TBBUTTON tb = {};
  if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tb)))
    return 0;
  return tb.fsState;
}

void CToolBar::SetButtonState(int index, UINT state) {
  // The control finds the button by command id here, not by index. The state replaces all the old
  // bits, so callers pass the complete set.
  SendMessage(TB_SETSTATE, GetItemID(index), MAKELPARAM(state, 0));
}

void CToolBar::AddControlToolTip(HWND control) {
  HWND tips = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS));
  if (!tips || !control) return;
  // PreTranslateMessage calls this for each mouse move over a control; after the first one the
  // call ends here.
  if (std::find(m_tippedControls.begin(), m_tippedControls.end(), control) !=
      m_tippedControls.end())
    return;
  m_tippedControls.push_back(control);
  // The Windows 95 record: later comctl32 versions take it too.
  auto add = [&](HWND tool) {
    TOOLINFOA ti = {};
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    // The id is a window, whose mouse messages the tip window watches by subclassing it. The
    // callback text makes it ask the bar with TTN_NEEDTEXT, answered in OnWndMsg.
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = m_hWnd;
    ti.uId = reinterpret_cast<UINT_PTR>(tool);
    ti.lpszText = LPSTR_TEXTCALLBACKA;
    ::SendMessageA(tips, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
  };
  add(control);
  // A child, such as the edit field of a combo box, gets the mouse messages itself, so it needs
  // its own entry.
  for (HWND child = GetWindow(control, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    add(child);
}

void CToolBar::ShowControls(bool show) const {
  for (const Button& b : m_buttons) {
    if (!IsSeparator(b.style) || b.id == ID_SEPARATOR) continue;
    HWND control = GetDlgItem(static_cast<int>(b.id));
    if (control) ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
  }
}

void CToolBar::SetOrientation(bool horizontal) {
  if (horizontal == m_horizontal) return;
  m_horizontal = horizontal;
  Rebuild();
  // A vertical bar hides its separators, so the controls over them have no place to stand.
  ShowControls(horizontal);
}

void CToolBar::RebuildKeepingControls() {
  struct Placed {
    HWND control;
    int index;
    POINT offset;  // from its separator's top left
  };
  // Offsets are taken before the rebuild moves the separators. A control at 104 over a separator
  // at 100 has offset 4; if the separator lands at 30, the control goes to 34.
  std::vector<Placed> placed;
  for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
    const Button& b = m_buttons[static_cast<size_t>(i)];
    if (!IsSeparator(b.style) || b.id == ID_SEPARATOR) continue;
    HWND control = GetDlgItem(static_cast<int>(b.id));
    if (!control) continue;
    RECT item, at;
    GetItemRect(i, &item);
    GetWindowRect(control, &at);
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&at), 2);
    placed.push_back({control, i, {at.left - item.left, at.top - item.top}});
  }
  Rebuild();
  for (const Placed& p : placed) {
    RECT item;
    GetItemRect(p.index, &item);
    SetWindowPos(p.control, nullptr, item.left + p.offset.x, item.top + p.offset.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CToolBar::SetFloatingLayout(bool floating) {
  if (floating == m_floatingLayout) return;
  m_floatingLayout = floating;
  // Only the horizontal size depends on rows. m_rows itself is kept, so a docked bar shows one row
  // and floating it again brings the rows back.
  m_size[1] = SIZE{};
  if (m_horizontal && !m_rows.wrapAfter.empty()) RebuildKeepingControls();
}

SIZE CToolBar::CalcDynamicLayout(int length, bool byWidth) {
  SetOrientation(true);
  if (!(m_dwStyle & CBRS_SIZE_DYNAMIC) || m_buttons.empty()) return CalcFixedLayout(true);
  // The items as one row shows them, and what the bar adds around them.
  bool wasInRows = InRows();
  m_rows = ToolbarRows::Rows();
  // Rows still in the control would falsify the measuring below, since the separators dropped at
  // breaks are hidden there.
  if (wasInRows) RebuildKeepingControls();
  std::vector<ToolbarRows::Item> items;
  int rowWidth = 0, rowHeight = 0;
  for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
    const Button& b = m_buttons[static_cast<size_t>(i)];
    RECT r;
    GetItemRect(i, &r);
    // A separator holding a control counts as an ordinary item, so a row break does not drop it.
    items.push_back({r.right - r.left, IsSeparator(b.style) && b.id == ID_SEPARATOR});
    rowWidth += r.right - r.left;
    rowHeight = std::max<int>(rowHeight, r.bottom - r.top);
  }
  m_size[1] = SIZE{};
  SIZE oneRow = CalcFixedLayout(true);
  // If one row measures 240 and its items add up to 230, aroundX is 10, and a requested width of
  // 130 leaves 120 for the items of a row.
  int aroundX = oneRow.cx - rowWidth, aroundY = oneRow.cy - rowHeight;
  m_rows = byWidth ? ToolbarRows::ForWidth(items, length - aroundX)
                   : ToolbarRows::ForHeight(items, length - aroundY, rowHeight);
  // Set before the rebuild, because InRows requires it for the wrap bits to be applied.
  m_floatingLayout = true;
  RebuildKeepingControls();
  // The entry now holds the one-row size measured above.
  m_size[1] = SIZE{};
  return CalcFixedLayout(true);
}

SIZE CToolBar::CalcFixedLayout(bool horizontal) {
  SIZE& size = m_size[horizontal ? 1 : 0];
  if (size.cx > 0) return size;
  // The control can only be measured as it is really laid out, so the bar is turned for the
  // measuring and turned back afterwards.
  bool was = m_horizontal;
  SetOrientation(horizontal);
  RECT all = {};
  bool any = false;
  for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
    if (GetButtonState(i) & TBSTATE_HIDDEN) continue;
    RECT r;
    GetItemRect(i, &r);
    if (!any) all = r;
    UnionRect(&all, &all, &r);
    any = true;
  }
  SetOrientation(was);
  // The buttons' margin from the control's top left repeats on the far sides.
  size.cx = all.right + std::max<LONG>(all.left, 0) + 2 * kBorder;
  // Buttons from 2 to 24 give 24 + 2 + 2 * 2 = 28.
  size.cy = all.bottom + std::max<LONG>(all.top, 0) + 2 * kBorder;
  // A bar with nothing visible gets the room of one button, which also keeps cx above the 0 that
  // means not measured.
  if (!any) size = {m_buttonSize.cx + 2 * kBorder, m_buttonSize.cy + 2 * kBorder};
  return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd& target, bool disableIfNoHandler) {
  CToolCmdUI ui(*this);
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (IsSeparator(m_buttons[i].style)) continue;
    ui.m_nID = m_buttons[i].id;
    ui.m_nIndex = static_cast<UINT>(i);
    // One object serves all buttons, so the flag must not carry over from the previous one.
    ui.m_bEnableChanged = false;
    ui.DoUpdate(&target, disableIfNoHandler);
  }
}

// Tells presses meant for a button from those that may start a drag; separators count as bare bar.
bool CToolBar::OnButtonAt(POINT client) const {
  for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
    if (IsSeparator(m_buttons[i].style) || (GetButtonState(i) & TBSTATE_HIDDEN)) continue;
    RECT r;
    GetItemRect(i, &r);
    if (PtInRect(&r, client)) return true;
  }
  return false;
}

// The point matters only when hit is the bar itself, so the tool tip code can pass an empty one
// for a control.
UINT CToolBar::CommandAt(HWND hit, POINT screen) const {
  if (hit != m_hWnd) {
    // A control over a separator, or a child of one: the control's id.
    HWND control = hit;
    while (control && GetParent(control) != m_hWnd) control = GetParent(control);
    // The climb stops at the bar's direct child, for example the combo box around an edit field. A
    // window outside the bar climbs to null and gives 0.
    return control ? static_cast<UINT>(GetDlgCtrlID(control)) : 0;
  }
  POINT client = screen;
  ScreenToClient(m_hWnd, &client);
  for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
    if (IsSeparator(m_buttons[i].style) || (GetButtonState(i) & TBSTATE_HIDDEN)) continue;
    RECT r;
    GetItemRect(i, &r);
    if (PtInRect(&r, client)) return m_buttons[i].id;
  }
  return 0;
}

// Only watches: it returns FALSE throughout, so the message still reaches its window.
BOOL CToolBar::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_MOUSEMOVE || (m_pDockManager && m_pDockManager->IsDragging()))
    return FALSE;
  if (msg->hwnd != m_hWnd && (m_dwStyle & CBRS_TOOLTIPS)) {
    HWND control = msg->hwnd;
    while (control && GetParent(control) != m_hWnd) control = GetParent(control);
    AddControlToolTip(control);
  }
  if (m_dwStyle & CBRS_FLYBY) {
    // The casts to short keep negative coordinates, which arrive while the mouse is captured:
    // 0xFFFB becomes -5, not 65531.
    POINT screen{static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))};
    ClientToScreen(msg->hwnd, &screen);
    UINT id = CommandAt(msg->hwnd, screen);
    if (id != m_flyById) {
      m_flyById = id;
      ShowPrompt(id);
      // Setting a timer with the same id restarts it instead of adding a second one.
      SetTimer(m_hWnd, kFlyByTimer, kFlyByInterval, nullptr);
    }
  }
  return FALSE;
}

void CToolBar::OnFlyByTimer() {
  POINT screen;
  GetCursorPos(&screen);
  HWND under = WindowFromPoint(screen);
  // Controls over separators are children of the bar, so the prompt stays while the cursor is on
  // them.
  if (under != m_hWnd && !IsChild(m_hWnd, under)) StopFlyBy();
}

void CToolBar::StopFlyBy() {
  KillTimer(m_hWnd, kFlyByTimer);
  if (m_flyById) ShowPrompt(0);
  m_flyById = 0;
}

bool CToolBar::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_NOTIFY: {
      NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW) break;
      auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
      auto* wide = reinterpret_cast<NMTTDISPINFOW*>(lParam);
      // The two structures hold text buffers of different sizes, so uFlags lies at different
      // offsets and must be read through the matching type.
      UINT flags = hdr->code == TTN_NEEDTEXTA ? info->uFlags : wide->uFlags;
      UINT id = static_cast<UINT>(hdr->idFrom);
      // For tools added by AddControlToolTip idFrom is a window handle; for buttons it is the
      // command id.
      if (flags & TTF_IDISHWND) id = CommandAt(reinterpret_cast<HWND>(hdr->idFrom), POINT{});
      // Kept in a member because the tip window reads the text through the pointer after this call
      // returns.
      m_tip = CommandTip(id);
      const std::string& tip = m_tip;
      if (hdr->code == TTN_NEEDTEXTA) {
        info->hinst = nullptr;
        info->lpszText = const_cast<char*>(tip.c_str());
      } else {
        // The length -1 includes the terminating null, so a four-letter tip gives 5. A failed
        // conversion leaves a single null, an empty tip.
        int n = MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, nullptr, 0);
        m_tipWide.assign(static_cast<size_t>(n > 0 ? n : 1), L'\0');
        if (n > 0) MultiByteToWideChar(CP_ACP, 0, tip.c_str(), -1, &m_tipWide[0], n);
        wide->hinst = nullptr;
        wide->lpszText = &m_tipWide[0];
      }
      result = 0;
      return true;
    }
    case WM_TIMER:
      if (wParam != kFlyByTimer) break;
      OnFlyByTimer();
      result = 0;
      return true;
    case WM_NCCALCSIZE: {
      result = DefWindowProc(message, wParam, lParam);
      RECT* r = reinterpret_cast<RECT*>(lParam);  // the first rectangle either way
      // Takes the border out of the client area, so 200 x 30 leaves 196 x 26 and WM_NCPAINT draws
      // the rest.
      InflateRect(r, -kBorder, -kBorder);
      return true;
    }
    case WM_NCHITTEST: {
      result = DefWindowProc(message, wParam, lParam);
      // Presses on the border then arrive as WM_NCLBUTTONDOWN, which can start a drag.
      if (result == HTNOWHERE) result = HTBORDER;
      return true;
    }
    case WM_NCPAINT: {
      RECT r;
      GetWindowRect(m_hWnd, &r);
      // A window DC has its origin at the window's top left, not the screen's.
      OffsetRect(&r, -r.left, -r.top);
      HDC dc = GetWindowDC(m_hWnd);
      RECT inner = r;
      InflateRect(&inner, -kBorder, -kBorder);
      // Keeps the fill below from painting over the buttons.
      ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
      ReleaseDC(m_hWnd, dc);
      result = 0;
      return true;
    }
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDOWN: {
      POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (message == WM_LBUTTONDOWN) {
        // The point is still in client coordinates here; WM_NCLBUTTONDOWN brings screen
        // coordinates already. A press on a button is left to the control.
        if (OnButtonAt(screen)) break;
        ClientToScreen(m_hWnd, &screen);
      }
      if (!m_pDockManager || !m_dwDockStyle) break;
      m_pDockManager->BeginDrag(this, m_hWnd, screen);
      result = 0;
      return true;
    }
    case WM_LBUTTONDBLCLK: {
      POINT client{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      if (OnButtonAt(client) || !m_pDockManager || !m_dwDockStyle) break;
      m_pDockManager->ToggleDocking(this);
      result = 0;
      return true;
    }
    case WM_DESTROY:
      KillTimer(m_hWnd, kFlyByTimer);
      // Windows may reuse the handles, and a new control with an old handle would pass as already
      // registered.
      m_tippedControls.clear();
      break;
  }
  return CControlBar::OnWndMsg(message, wParam, lParam, result);
}
