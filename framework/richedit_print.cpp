/*
 * Splits a rich edit control's text into pages and draws them, one FormatPage call per page, each
 * returning the character where the next page starts. The control formats the page itself until it
 * first fails to get past the start; from then on the object lays out plain text on its own. That
 * path fetches the text once, breaks it into lines measured on the target device and draws them
 * row by row. The fetched text is kept for the object's life, so one object serves one run over
 * unchanged text.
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
  // Only the unit changes here: 300 pixels at 600 dpi become 300 * 1440 / 600 = 720 twips.
  // FormatWithControl takes the margins off afterwards.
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
  // yHeight is in twips; when the control reports none, 200 stands in, which is 10 points. The
  // minus sign asks GDI for the character height rather than the cell height: 200 twips at 600 dpi
  // give -83.
  lf.lfHeight = -MulDiv(cf.yHeight > 0 ? cf.yHeight : 200, GetDeviceCaps(dc, LOGPIXELSY), 1440);
  lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? TRUE : FALSE;
  lf.lfCharSet = cf.bCharSet;
  lf.lfPitchAndFamily = cf.bPitchAndFamily;
  lstrcpynA(lf.lfFaceName, cf.szFaceName, LF_FACESIZE);
  // The caller owns the new font.
  return CreateFontIndirectA(&lf);
}
}  // namespace

CRichEditPages::CRichEditPages(HWND edit) : m_hEdit(edit) {}

CRichEditPages::~CRichEditPages() {
  // A null range makes the control drop what it cached while formatting. The window may be gone
  // before this object, hence the test.
  if (m_bFormatted && ::IsWindow(m_hEdit)) ::SendMessageA(m_hEdit, EM_FORMATRANGE, FALSE, 0);
}

long CRichEditPages::TextLength() const {
  if (IsRichEdit1(m_hEdit)) return static_cast<long>(::SendMessageA(m_hEdit, WM_GETTEXTLENGTH, 0, 0));
  // Counts a paragraph end as one character, as positions in RichEdit 2.0 do. WM_GETTEXTLENGTH
  // would count CR and LF there, giving 6 instead of 5 for two paragraphs of two letters each.
  GETTEXTLENGTHEX gtl = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
  return static_cast<long>(
      ::SendMessageA(m_hEdit, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&gtl), 0));
}

long CRichEditPages::FormatPage(HDC dc, HDC target, const RECT& page, long start, bool draw) {
  const long length = TextLength();
  // Also covers an empty control: start 0 and length 0 return at once.
  if (start >= length) return length;
  if (!m_bPlain) {
    // An answer of 1800 for start 0 is progress and becomes the next page's start; an answer of 0
    // sends the same page through the plain layout below.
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
  // Margins are already twips: a page 12240 wide less 1800 on either side leaves 8640, or 6
  // inches.
  fr.rc = {fr.rcPage.left + m_rectMargins.left, fr.rcPage.top + m_rectMargins.top,
           fr.rcPage.right - m_rectMargins.right, fr.rcPage.bottom - m_rectMargins.bottom};
  fr.chrg.cpMin = start;
  // -1 means up to the end of the text; the control stops when the rectangle is full and returns
  // the first character that did not fit.
  fr.chrg.cpMax = -1;
  // Set for measuring runs too, since the control caches for them as well.
  m_bFormatted = true;
  return static_cast<long>(
      ::SendMessageA(m_hEdit, EM_FORMATRANGE, draw, reinterpret_cast<LPARAM>(&fr)));
}

const std::u16string& CRichEditPages::PlainText() {
  if (m_bHaveText) return m_text;
  // The text in character positions (paragraph ends as the control counts them), as UTF-16
  // where the control holds it so: characters outside the code page are printed too.
  const long length = TextLength();
  if (IsRichEdit1(m_hEdit)) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    TEXTRANGEA tr = {{0, length}, buffer.data()};
    LRESULT got = ::SendMessageA(m_hEdit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&tr));
    const int n = got > 0 ? static_cast<int>(got) : 0;
    // The first call only counts the UTF-16 units, the second converts. Zero bytes skip both,
    // because the function treats a zero length as an error.
    const int units = n > 0 ? MultiByteToWideChar(CP_ACP, 0, buffer.data(), n, nullptr, 0) : 0;
    m_text.assign(static_cast<size_t>(units > 0 ? units : 0), u'\0');
    if (units > 0) MultiByteToWideChar(CP_ACP, 0, buffer.data(), n, reinterpret_cast<WCHAR*>(&m_text[0]), units);
  } else {
    std::vector<WCHAR> buffer(static_cast<size_t>(length) + 1);
    // The size is in bytes and includes the terminating null. GT_DEFAULT leaves a paragraph end as
    // a single CR, so indexes agree with TextLength.
    GETTEXTEX gt = {static_cast<DWORD>(buffer.size() * sizeof(WCHAR)), GT_DEFAULT, 1200, nullptr, nullptr};
    LRESULT got = ::SendMessageA(m_hEdit, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&gt),
                                 reinterpret_cast<LPARAM>(buffer.data()));
    m_text.assign(reinterpret_cast<const char16_t*>(buffer.data()), got > 0 ? static_cast<size_t>(got) : 0);
  }
  m_bHaveText = true;
  return m_text;
}

namespace {
// One line of text at (x, y), its tabs at every eight average characters from x, as
// TabbedTextOut sets them (which Windows 95 has only for the code page).
void DrawTabbedLine(HDC dc, int x, int y, std::u16string_view line, int averageWidth) {
  const int tab = 8 * (averageWidth > 0 ? averageWidth : 1);
  int at = x;
  size_t from = 0;
  while (from <= line.size()) {
    size_t to = line.find(u'\t', from);
    if (to == std::u16string_view::npos) to = line.size();
    const auto* units = reinterpret_cast<const WCHAR*>(line.data() + from);
    const int n = static_cast<int>(to - from);
    if (n > 0) {
      ExtTextOutW(dc, at, y, 0, nullptr, units, static_cast<UINT>(n), nullptr);
      SIZE size{};
      GetTextExtentPoint32W(dc, units, n, &size);
      at += size.cx;
    }
    if (to == line.size()) break;
    // Goes to the next stop strictly beyond the current position: with x 100 and tab 48, 130 moves
    // to 148, and 148 itself moves on to 196.
    at = x + ((at - x) / tab + 1) * tab;
    from = to + 1;
  }
}
}  // namespace

long CRichEditPages::FormatPlain(HDC dc, HDC target, const RECT& page, long start, bool draw) {
  const std::u16string& text = PlainText();
  // Fewer characters may have been fetched than TextLength reports; returning the full length ends
  // the run.
  if (static_cast<size_t>(start) >= text.size()) return TextLength();
  // Margins in the dc's units; lines measured on the target with the same font.
  const int lx = GetDeviceCaps(dc, LOGPIXELSX), ly = GetDeviceCaps(dc, LOGPIXELSY);
  RECT inner = {page.left + MulDiv(m_rectMargins.left, lx, 1440),
                page.top + MulDiv(m_rectMargins.top, ly, 1440),
                page.right - MulDiv(m_rectMargins.right, lx, 1440),
                page.bottom - MulDiv(m_rectMargins.bottom, ly, 1440)};
  CFontObject targetFont(DefaultFontFor(m_hEdit, target));
  // Declared after the font, so it is destroyed before it: GDI does not delete a font that is
  // still selected.
  CSelectObject selectTarget(target, targetFont.Get());
  TEXTMETRICA tm = {};
  GetTextMetricsA(target, &tm);
  const int lineHeight = tm.tmHeight + tm.tmExternalLeading;
  const int width = inner.right - inner.left;
  const int maxLines = lineHeight > 0 ? (inner.bottom - inner.top) / lineHeight : 1;
  TextPage laid = LayoutTextPage(text, static_cast<size_t>(start), text.size(), maxLines,
                                 [&](std::u16string_view line) {
                                   int fit = 0;
                                   SIZE size{};
                                   // Answers how many leading units of the line fit the width; a
                                   // failed call leaves fit at 0.
                                   GetTextExtentExPointW(target, reinterpret_cast<const WCHAR*>(line.data()),
                                                         static_cast<int>(line.size()), width, &fit, nullptr,
                                                         &size);
                                   return static_cast<size_t>(fit > 0 ? fit : 0);
                                 });
  if (draw) {
    CFontObject font(DefaultFontFor(m_hEdit, dc));
    CSelectObject select(dc, font.Get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TEXTMETRICA drawn = {};
    GetTextMetricsA(dc, &drawn);
    int y = inner.top;
    for (const TextPageLine& line : laid.lines) {
      DrawTabbedLine(dc, inner.left, y, std::u16string_view(text).substr(line.start, line.length),
                     drawn.tmAveCharWidth);
      // Rows advance by the height measured on the target, the same one that set maxLines, so the
      // drawn page holds the lines that were counted for it.
      y += lineHeight;
    }
  }
  return static_cast<long>(laid.next);
}
