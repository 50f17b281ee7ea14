/*
 * Splits a rich edit control's text into printed pages, one FormatPage call per page, each
 * returning the start of the next. The control is asked first; once it fails to advance, m_bPlain
 * sends this and all later pages to a layout of the plain text in the control's default font. Both
 * ways count in the control's character positions, so a switch in mid-document carries on from the
 * same start. The plain text is fetched once and kept, so the control's text must not change while
 * an object is in use.
 */
#include "richedit_print.h"

#include <richedit.h>

#include <cstring>
#include <vector>

#include "gdi_guard.h"
#include "richedit_library.h"
#include "text_pages.h"

namespace {

// The page's inner rectangle in twips of dc: the page less the margins.
RECT TwipsOf(HDC dc, const RECT& r) {
  // Converts device units to twips, 1440 to the inch: at 600 dots per inch a right edge of 5100
  // becomes 5100 * 1440 / 600 = 12240.
  const int lx = GetDeviceCaps(dc, LOGPIXELSX), ly = GetDeviceCaps(dc, LOGPIXELSY);
  return {MulDiv(r.left, 1440, lx), MulDiv(r.top, 1440, ly), MulDiv(r.right, 1440, lx),
          MulDiv(r.bottom, 1440, ly)};
}

// The control's default character format as a font for dc.
HFONT DefaultFontFor(HWND edit, HDC dc) {
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  ::SendMessageA(edit, EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  LOGFONTA lf = {};
  // yHeight is in twips, and a missing one becomes 200, which is 10 points. At 600 dots per inch
  // that gives -83; the minus sign asks for character height rather than cell height.
  lf.lfHeight = -MulDiv(cf.yHeight > 0 ? cf.yHeight : 200, GetDeviceCaps(dc, LOGPIXELSY), 1440);
  lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? TRUE : FALSE;
  lf.lfCharSet = cf.bCharSet;
  lf.lfPitchAndFamily = cf.bPitchAndFamily;
  lstrcpynA(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}
}  // namespace

CRichEditPages::CRichEditPages(HWND edit) : m_hEdit(edit) {}

CRichEditPages::~CRichEditPages() {
  // A null range tells the control to drop the formatting data it cached. The window may already
  // be gone by now, hence the IsWindow test.
  if (m_bFormatted && ::IsWindow(m_hEdit)) ::SendMessageA(m_hEdit, EM_FORMATRANGE, FALSE, 0);
}

long CRichEditPages::TextLength() const {
  // RichEdit 1.0 does not know EM_GETTEXTLENGTHEX. For later versions that message counts a
  // paragraph end as one character, as positions do, whereas WM_GETTEXTLENGTH can count it as two.
  if (IsRichEdit1(m_hEdit)) return static_cast<long>(::SendMessageA(m_hEdit, WM_GETTEXTLENGTH, 0, 0));
  GETTEXTLENGTHEX gtl = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  return static_cast<long>(
      ::SendMessageA(m_hEdit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
}

long CRichEditPages::FormatPage(HDC dc, HDC target, const RECT& page, long start, bool draw) {
  const long length = TextLength();
  // Returning the length, not start, gives callers one end value to compare with.
  if (start >= length) return length;
  if (!m_bPlain) {
    long next = FormatWithControl(dc, target, page, start, draw);
    if (next > start) return next;
    m_bPlain = true;  // the control made no progress: it does not format ranges
  }
  return FormatPlain(dc, target, page, start, draw);
}

long CRichEditPages::FormatWithControl(HDC dc, HDC target, const RECT& page, long start,
                                       bool draw) {
  FORMATRANGE fr = {};
  fr.hdc = dc;
  fr.hdcTarget = target;
  fr.rcPage = TwipsOf(dc, page);
  // Margins are already in twips. With a page 12240 wide and margins of 1800, the text area is
  // 12240 - 1800 - 1800 = 8640 twips, or 6 inches.
  fr.rc = {fr.rcPage.left + m_rectMargins.left, fr.rcPage.top + m_rectMargins.top,
           fr.rcPage.right - m_rectMargins.right, fr.rcPage.bottom - m_rectMargins.bottom};
  fr.chrg.cpMin = start;
  // -1 means up to the end of the text; the control stops when the rectangle is full and returns
  // the next position.
  fr.chrg.cpMax = -1;
  // Set for measuring passes too, since the control caches data for those as well and the
  // destructor has to free it.
  m_bFormatted = true;
  return static_cast<long>(
      ::SendMessageA(m_hEdit, EM_FORMATRANGE, draw, reinterpret_cast<LPARAM>(&fr)));
}

const std::string& CRichEditPages::PlainText() {
  if (m_bHaveText) return m_text;
  // The range's text in character positions (paragraph ends as the control counts them).
  const long length = TextLength();
  // One extra byte for the null the control writes after the text; the count it returns leaves
  // that null out.
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  TEXTRANGEA tr = {{0, length}, buffer.data()};
  LRESULT got = ::SendMessageA(m_hEdit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
  m_text.assign(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
  m_bHaveText = true;
  return m_text;
}

long CRichEditPages::FormatPlain(HDC dc, HDC target, const RECT& page, long start, bool draw) {
  const std::string& text = PlainText();
  // The fetched text can be shorter than the reported length. Answering with the full length then
  // ends the paging instead of asking for the same start again.
  if (static_cast<size_t>(start) >= text.size()) return TextLength();
  // Margins in the dc's units; lines measured on the target with the same font.
  const int lx = GetDeviceCaps(dc, LOGPIXELSX), ly = GetDeviceCaps(dc, LOGPIXELSY);
  RECT inner = {page.left + MulDiv(m_rectMargins.left, lx, 1440),
                page.top + MulDiv(m_rectMargins.top, ly, 1440),
                page.right - MulDiv(m_rectMargins.right, lx, 1440),
                page.bottom - MulDiv(m_rectMargins.bottom, ly, 1440)};
  CFontObject targetFont(DefaultFontFor(m_hEdit, target));
  // Declared after the font, so it is destroyed first and the font is no longer selected when its
  // owner goes.
  CSelectObject selectTarget(target, targetFont.Get());
  TEXTMETRICA tm = {};
  GetTextMetricsA(target, &tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int width = inner.right - inner.left;
  // Whole lines only: a height of 950 with lines of 100 gives 9. A line height of 0 would divide
  // by zero, so it counts as one line.
  const int maxLines = lineHeight > 0 ? (inner.bottom - inner.top) / lineHeight : 1;
  TextPage laid = LayoutTextPage(text, static_cast<size_t>(start), text.size(), maxLines,
                                 [&](std::string_view line) {
                                   // Tells the layout how many leading characters of the line fit
                                   // the width, measured on the target so that page breaks do not
                                   // depend on the device drawn to.
                                   int fit = 0;
                                   SIZE size{};
                                   GetTextExtentExPointA(target, line.data(),
                                                         static_cast<int>(line.size()), width,
                                                         &fit, nullptr, &size);
                                   return static_cast<size_t>(fit > 0 ? fit : 0);
                                 });
  if (draw) {
    // A second font, because dc may have another resolution than target; the line breaks remain
    // those measured above.
    CFontObject font(DefaultFontFor(m_hEdit, dc));
    CSelectObject select(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    int y = inner.top;
    for (const TextPageLine& line : laid.lines) {
      // Zero tab stops selects the default spacing, and counting from inner.left lines the stops
      // up from line to line.
      TabbedTextOutA(dc, inner.left, y, text.data() + line.start, static_cast<int>(line.length), 0,
                     nullptr, inner.left);
      y += lineHeight;
    }
  }
  return static_cast<long>(laid.next);
}
