/*
 * Shows a job's pages in a child window that fills the frame in place of its view and bars.
 * ShowPrintPreview prepares the info, constructs the window object, which begins the job, and
 * calls Create. Painting and the buttons then fetch pages from m_pages, which lays them out on
 * demand. Closing destroys the window: OnDestroy ends the job and PostNcDestroy makes the view's
 * hooks release this object, so code that runs after DestroyWindow must not touch members.
 */
#include "print_preview.h"

#include <algorithm>
#include <vector>

#include "exceptions.h"
#include "framework_res.h"
#include "gdi_guard.h"
#include "view.h"

namespace {
// The buttons and the label end at 4 + 24 = 28, inside this strip; the pages start below it.
constexpr int kBarHeight = 32;
constexpr int kMargin = 10;
constexpr int kGap = 16;
constexpr int kZoomFactor = 2;

HWND TopLevelOf(HWND h) {
  while (h && (GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
  return h;
}
}  // namespace

CPrintPreviewWnd::CPrintPreviewWnd(CFrameWnd& frame, CPrintHooks& hooks,
                                   std::unique_ptr<CPrintInfo> info)
    : m_frame(frame), m_hooks(hooks), m_info(std::move(info)) {
  HDC reference = m_info->m_pd.hDC;
  SIZE page;
  // With a printer DC the page is its printable area in pixels; otherwise the screen stands in
  // with a Letter page.
  if (reference) {
    page = {GetDeviceCaps(reference, HORZRES), GetDeviceCaps(reference, VERTRES)};
  } else {
    // Kept for the whole life of the object, because the page layout and OnEndPrinting use it as
    // their reference.
    m_reference = GetDC(nullptr);
    reference = m_reference;
    page = LetterPageOnScreen(reference);
  }
  m_pages = std::make_unique<CMetafilePages>(m_hooks, *m_info, reference, page);
}

CPrintPreviewWnd::~CPrintPreviewWnd() {
  // Gone with its view before its window: the window goes now (its last message then
  // finds the view's pointer already cleared).
  if (m_hWnd) {
    m_frame.RemoveBar(this);
    DestroyWindow();
  }
  // Already null if OnDestroy has run; for a window that was never created, the job ends here. It
  // must come before ReleaseDC, because ending the job passes the reference DC to the hook.
  m_pages.reset();
  if (m_reference) ReleaseDC(nullptr, m_reference);
}

BOOL CPrintPreviewWnd::Create() {
  RECT r{};
  GetClientRect(m_frame.m_hWnd, &r);
  // Created without WS_VISIBLE, so it appears after the other windows are hidden and the layout is
  // done.
  if (!CreateEx(0, nullptr, "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, r.right, r.bottom,
                m_frame.m_hWnd, nullptr))
    return FALSE;
  // The order must follow the command ids from kPrint upwards: button i gets the id kPrint + i,
  // and other methods find it as m_buttons[id - kPrint].
  const UINT labels[] = {IDS_FW_PREVIEW_PRINT, IDS_FW_PREVIEW_NEXT, IDS_FW_PREVIEW_PREV,
                         IDS_FW_PREVIEW_TWO_PAGE, IDS_FW_PREVIEW_ZOOM_IN, IDS_FW_PREVIEW_CLOSE};
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (int i = 0; i < 6; ++i) {
    m_buttons[i] = CreateWindowExA(0, "BUTTON", FrameworkString(labels[i]).c_str(),
                                   WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 4 + i * 84, 4, 80, 24,
                                   m_hWnd, reinterpret_cast<HMENU>(UINT_PTR(kPrint + i)),
                                   nullptr, nullptr);
    ::SendMessageA(m_buttons[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  }
  // The frame's view and bars step aside; the preview takes their place.
  for (HWND child = GetWindow(m_frame.m_hWnd, GW_CHILD); child;
       child = GetWindow(child, GW_HWNDNEXT)) {
    // Windows that were hidden before are not recorded, so Close does not bring them up.
    if (child != m_hWnd && IsWindowVisible(child)) m_hidden.push_back(child);
  }
  for (HWND h : m_hidden) ShowWindow(h, SW_HIDE);
  m_frame.AddBar(this);
  m_frame.RecalcLayout();
  ShowWindow(m_hWnd, SW_SHOW);
  SetFocus(m_hWnd);
  UpdateButtons();
  return TRUE;
}

// Takes the whole remaining area and leaves it with no height for whatever is laid out next.
void CPrintPreviewWnd::TakeLayoutSpace(RECT& free) {
  if (m_hWnd)
    MoveWindow(m_hWnd, free.left, free.top, free.right - free.left, free.bottom - free.top, TRUE);
  free.bottom = free.top;
}

void CPrintPreviewWnd::UpdateCommandUI(CFrameWnd&) { UpdateButtons(); }

void CPrintPreviewWnd::UpdateButtons() {
  if (!m_hWnd) return;
  const unsigned step = m_bZoomed ? 1 : m_nShown;
  // This test can lay out pages: with pages 1 and 2 shown it asks for page 3, so the view's hooks
  // may run from here.
  EnableWindow(m_buttons[kNext - kPrint], m_pages->Page(m_nCurrent + step) != nullptr);
  EnableWindow(m_buttons[kPrev - kPrint], m_nCurrent > 1);
  EnableWindow(m_buttons[kPageCount - kPrint], !m_bZoomed);
  ::SetWindowTextA(m_buttons[kPageCount - kPrint],
                   FrameworkString(m_nShown == 1 ? IDS_FW_PREVIEW_TWO_PAGE
                                                 : IDS_FW_PREVIEW_ONE_PAGE)
                       .c_str());
  ::SetWindowTextA(m_buttons[kZoom - kPrint],
                   FrameworkString(m_bZoomed ? IDS_FW_PREVIEW_ZOOM_OUT : IDS_FW_PREVIEW_ZOOM_IN)
                       .c_str());
}

void CPrintPreviewWnd::Next() {
  const unsigned step = m_bZoomed ? 1 : m_nShown;
  // With two pages shown from page 1, a job of three pages moves on to page 3 alone, while a job
  // of two stays where it is.
  if (!m_pages->Page(m_nCurrent + step)) return;
  m_nCurrent += step;
  m_scroll = {};
  UpdateScrollBars();
  UpdateButtons();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPrintPreviewWnd::Prev() {
  if (m_nCurrent <= 1) return;
  const unsigned step = m_bZoomed ? 1 : m_nShown;
  // From page 2 with a step of 2 this gives 1; a plain unsigned subtraction would give 0, which is
  // no page.
  m_nCurrent = m_nCurrent > step ? m_nCurrent - step : 1;
  m_scroll = {};
  UpdateScrollBars();
  UpdateButtons();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPrintPreviewWnd::TogglePageCount() {
  // Zoomed, one page is shown whatever m_nShown says; its value is kept and applies again after
  // zooming out.
  if (m_bZoomed) return;
  m_nShown = m_nShown == 1 ? 2 : 1;
  UpdateButtons();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPrintPreviewWnd::ToggleZoom() {
  m_bZoomed = !m_bZoomed;
  // An offset from the zoomed page would shift the fitted one, which has no scroll bar to bring it
  // back.
  m_scroll = {};
  UpdateScrollBars();
  UpdateButtons();
  InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPrintPreviewWnd::Close() {
  if (!m_hWnd) return;
  m_frame.RemoveBar(this);
  // A window hidden by Create may have been destroyed while the preview was open.
  for (HWND h : m_hidden)
    if (::IsWindow(h)) ShowWindow(h, SW_SHOW);
  m_hidden.clear();
  // The window's last message may free this object: only locals afterwards.
  CFrameWnd& frame = m_frame;
  DestroyWindow();
  frame.RecalcLayout();
  if (CView* view = frame.GetActiveView()) SetFocus(view->m_hWnd);
}

void CPrintPreviewWnd::Print() {
  // Copied first, because Close can free this object.
  HWND frame = m_frame.m_hWnd;
  Close();
  // The same job, from the view's own Print command, once the preview has gone.
  ::PostMessageA(frame, WM_COMMAND, IDC_FW_FILE_PRINT, 0);
}

RECT CPrintPreviewWnd::PageArea() const {
  RECT r{};
  GetClientRect(m_hWnd, &r);
  r.top = kBarHeight;
  return r;
}

void CPrintPreviewWnd::UpdateScrollBars() {
  SCROLLINFO si = {sizeof(si), SIF_ALL | SIF_DISABLENOSCROLL, 0, 0, 0, 0, 0};
  if (m_bZoomed) {
    RECT area = PageArea();
    // The range spans kZoomFactor times the visible height: an area of 500 gives nMax 500 + 500 =
    // 1000 with nPage 500, so the thumb stops at 1000 - 500 + 1 = 501.
    si.nMax = std::max<long>(0, (area.bottom - area.top) * (kZoomFactor - 1));
    si.nPage = static_cast<UINT>(area.bottom - area.top);
    si.nMax += static_cast<int>(si.nPage);
    si.nPos = m_scroll.y;
  }
  ShowScrollBar(m_hWnd, SB_VERT, m_bZoomed);
  if (m_bZoomed) SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

// Draws the grey ground, the sheets and the page label into dc, which OnPaint makes an off-screen
// one. Pages not yet laid out are laid out here.
void CPrintPreviewWnd::Paint(HDC dc, const RECT& client) {
  FillRect(dc, &client, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  RECT area = PageArea();
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  const SIZE paper = m_pages->PageSize();
  const unsigned count = m_bZoomed ? 1 : m_nShown;
  // Two pages in an area 1000 wide leave 1000 - 20 - 16 = 964 for the paper.
  const int availW = area.right - area.left - 2 * kMargin - static_cast<int>(count - 1) * kGap;
  const int availH = area.bottom - area.top - 2 * kMargin;
  if (availW <= 0 || availH <= 0 || paper.cx <= 0 || paper.cy <= 0) return;
  // Fit: the whole page(s) in the area; zoomed: kZoomFactor times that, scrolled.
  double scale = std::min(double(availW) / (count * paper.cx), double(availH) / paper.cy);
  if (m_bZoomed) scale *= kZoomFactor;
  // For paper of 816 by 1056 in an area of 1000 by 600, the height decides: 580 / 1056 is about
  // 0.549, so the sheet is 448 wide, or 896 when zoomed.
  const int w = static_cast<int>(paper.cx * scale), h = static_cast<int>(paper.cy * scale);
  const int total = static_cast<int>(count) * w + static_cast<int>(count - 1) * kGap;
  // Centred, but never left of the margin; a sheet wider than the area is cut off on the right.
  int x = area.left + std::max<int>(kMargin, (area.right - area.left - total) / 2);
  const int y = area.top + kMargin - m_scroll.y;
  // Keeps a page that is scrolled up from being drawn over the button strip.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  for (unsigned i = 0; i < count; ++i, x += w + kGap) {
    HENHMETAFILE page = m_pages->Page(m_nCurrent + i);
    // After the last page the second place stays empty.
    if (!page) break;
    RECT shadow = {x + 3, y + 3, x + w + 3, y + h + 3};
    FillRect(dc, &shadow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT sheet = {x, y, x + w, y + h};
    FillRect(dc, &sheet, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // The picture is scaled to the sheet; its frame was the whole page, so margins and positions
    // keep their proportions.
    PlayEnhMetaFile(dc, page, &sheet);
  }
  // The label lies in the strip that the clip region excluded.
  SelectClipRgn(dc, nullptr);
  // Which pages are shown, right of the buttons.
  std::string text = count == 2 && m_pages->Page(m_nCurrent + 1)
                         ? FrameworkString(IDS_FW_PREVIEW_PAGES, std::to_string(m_nCurrent) +
                                                                     "-" +
                                                                     std::to_string(m_nCurrent + 1))
                         : FrameworkString(IDS_FW_PREVIEW_PAGE, std::to_string(m_nCurrent));
  CSelectObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  // Starts after the six buttons, at 4 + 504 + 8 = 516.
  RECT label = {4 + 6 * 84 + 8, 4, client.right - 4, 28};
  DrawTextA(dc, text.c_str(), -1, &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

LRESULT CPrintPreviewWnd::OnPaint(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(m_hWnd, &ps);
  RECT client{};
  GetClientRect(m_hWnd, &client);
  // Drawn off screen first, so the pages do not flicker while they are played.
  HDC mem = CreateCompatibleDC(dc);
  {
    CBitmapObject bitmap(CreateCompatibleBitmap(dc, std::max<long>(1, client.right),
                                                std::max<long>(1, client.bottom)));
    // Declared after the bitmap and so destroyed before it: GDI does not delete a bitmap that is
    // still selected into a DC. The block ends both before DeleteDC.
    CSelectObject select(mem, bitmap.Get());
    Paint(mem, client);
    BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
  }
  DeleteDC(mem);
  EndPaint(m_hWnd, &ps);
  return 0;
}

LRESULT CPrintPreviewWnd::OnSize(WPARAM, LPARAM) {
  UpdateScrollBars();
  InvalidateRect(m_hWnd, nullptr, FALSE);
  return 0;
}

LRESULT CPrintPreviewWnd::OnScroll(WPARAM wParam, LPARAM) {
  SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(m_hWnd, SB_VERT, &si);
  int pos = si.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: pos -= 20; break;
    case SB_LINEDOWN: pos += 20; break;
    case SB_PAGEUP: pos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: pos += static_cast<int>(si.nPage); break;
    case SB_THUMBTRACK:
    // Taken from the scroll info because the position in wParam has just 16 bits.
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    default: break;
  }
  // Limited to what the thumb can reach: 0 to 501 for an area 500 high. The outer max also keeps
  // the offset from going negative when the range is smaller than a page.
  pos = std::max(si.nMin, std::min(pos, si.nMax - static_cast<int>(si.nPage) + 1));
  m_scroll.y = std::max(0, pos);
  UpdateScrollBars();
  InvalidateRect(m_hWnd, nullptr, FALSE);
  return 0;
}

LRESULT CPrintPreviewWnd::OnKeyDown(WPARAM key, LPARAM) {
  switch (key) {
    case VK_ESCAPE: Close(); break;
    case VK_NEXT: Next(); break;
    case VK_PRIOR: Prev(); break;
    default: return Default();
  }
  return 0;
}

LRESULT CPrintPreviewWnd::OnDestroy(WPARAM, LPARAM) {
  // The job ends while the view still exists (the frame may be going too).
  m_frame.RemoveBar(this);
  // Runs OnEndPrinting and frees the metafiles; m_info and the reference DC remain until the
  // destructor.
  m_pages.reset();
  return Default();
}

bool CPrintPreviewWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CPrintPreviewWnd> map[] = {
      OnMessage(WM_PAINT, &CPrintPreviewWnd::OnPaint),
      OnMessage(WM_SIZE, &CPrintPreviewWnd::OnSize),
      OnMessage(WM_KEYDOWN, &CPrintPreviewWnd::OnKeyDown),
      OnMessage(WM_VSCROLL, &CPrintPreviewWnd::OnScroll),
      OnMessage(WM_DESTROY, &CPrintPreviewWnd::OnDestroy),
      OnControl(kPrint, BN_CLICKED, &CPrintPreviewWnd::Print),
      OnControl(kNext, BN_CLICKED, &CPrintPreviewWnd::Next),
      OnControl(kPrev, BN_CLICKED, &CPrintPreviewWnd::Prev),
      OnControl(kPageCount, BN_CLICKED, &CPrintPreviewWnd::TogglePageCount),
      OnControl(kZoom, BN_CLICKED, &CPrintPreviewWnd::ToggleZoom),
      OnControl(kClose, BN_CLICKED, &CPrintPreviewWnd::Close),
  };
  if (message == WM_COMMAND && lParam && m_hWnd) {
    // A clicked button would keep the focus, and with it Escape.
    LRESULT r = 0;
    bool handled = DispatchMessageMap(this, map, message, wParam, lParam, r);
    if (m_hWnd) SetFocus(m_hWnd);
    result = r;
    return handled;
  }
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}

// Reached in two ways. If the window was closed, the pointer still names this object and the reset
// deletes it, so nothing may follow. If the view is dropping the preview, the pointer is already
// null and the object is not deleted twice.
void CPrintPreviewWnd::PostNcDestroy() {
  // The view owns its preview; it lets go once the window has had its last message.
  if (m_hooks.m_pPreview.get() == this) m_hooks.m_pPreview.reset();
}

// Both are defined here because the unique_ptr member needs the complete CPrintPreviewWnd type.
CPrintHooks::CPrintHooks() = default;
// An explicit reset clears the pointer before it deletes the preview, which the comparison in
// PostNcDestroy relies on.
CPrintHooks::~CPrintHooks() { m_pPreview.reset(); }

CPrintPreviewWnd* ShowPrintPreview(CPrintHooks& hooks) {
  CWnd* view = hooks.PrintWindow();
  CFrameWnd* frame =
      view ? dynamic_cast<CFrameWnd*>(CWnd::FromHandle(TopLevelOf(view->m_hWnd))) : nullptr;
  // A preview needs a CFrameWnd as the view's top-level window, since it takes over that frame's
  // layout.
  if (!frame) return nullptr;
  // A second request returns the open preview and does not prepare another job.
  if (hooks.m_pPreview) return hooks.m_pPreview.get();
  auto info = std::make_unique<CPrintInfo>();
  info->m_bPreview = true;
  if (!hooks.OnPreparePrinting(info.get())) return nullptr;
  hooks.m_pPreview = std::make_unique<CPrintPreviewWnd>(*frame, hooks, std::move(info));
  if (!hooks.m_pPreview->Create()) {
    // The constructor has already begun the job, so dropping the object here also calls
    // OnEndPrinting.
    hooks.m_pPreview.reset();
    return nullptr;
  }
  return hooks.m_pPreview.get();
}

void CPrintHooks::OnFilePrintPreview() { ShowPrintPreview(*this); }
