/*
 * Turns a bitmap resource into a bitmap for the screen and draws it through a memory DC on
 * WM_PAINT and WM_PRINTCLIENT. SetBitmapResource empties the control first, so a failure at a
 * later step leaves nothing of the previous picture. The palette used to create the bitmap is
 * selected again for drawing.
 */
#include "bitmap_static.h"

#include <vector>

#include "dib_layout.h"

namespace {

// LOGPALETTE already contains one entry, so the block has one to spare. The caller passes at most
// 256 colours, which fit the WORD count.
HPALETTE MakePalette(const std::vector<DibColor>& colors) {
  std::vector<BYTE> block(sizeof(LOGPALETTE) + colors.size() * sizeof(PALETTEENTRY));
  LOGPALETTE* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(colors.size());
  for (size_t i = 0; i < colors.size(); ++i)
    palette->palPalEntry[i] = {colors[i].red, colors[i].green, colors[i].blue, 0};
  return ::CreatePalette(palette);
}

}  // namespace

BOOL CBitmapStatic::Unload() {
  m_bitmap.Reset();
  m_palette.Reset();
  m_size = {0, 0};
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return FALSE;
}

BOOL CBitmapStatic::SetBitmapResource(UINT resourceId, BOOL stretch) {
  Unload();
  m_stretch = stretch;
  HMODULE module = ::GetModuleHandleA(nullptr);
  HRSRC resource = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), RT_BITMAP);
  HGLOBAL block = resource ? ::LoadResource(module, resource) : nullptr;
  const BYTE* dib = block ? static_cast<const BYTE*>(::LockResource(block)) : nullptr;
  DibLayout layout;
  // The steps below use the offsets in layout without further checks, so a block that fails here
  // must go no further.
  if (!dib || !ReadDibLayout(dib, ::SizeofResource(module, resource), layout)) return Unload();

  if (layout.bitCount <= 8) m_palette.Reset(MakePalette(ReadDibColorTable(dib, layout)));
  CScreenDC screen;
  {
    // On a palette display the pixels are matched to the palette selected in the DC, so it has to
    // be in place during the creation.
    CSelectPalette realized(screen.Get(), m_palette.Get());
    // The header, its masks and its colour table lie together at the start of the block.
    m_bitmap.Reset(::CreateDIBitmap(screen.Get(), reinterpret_cast<const BITMAPINFOHEADER*>(dib),
                                    CBM_INIT, dib + layout.bitsOffset,
                                    reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS));
  }
  if (!m_bitmap) return Unload();
  // A top-down bitmap has a negative height, so -64 is kept as 64; ReadDibLayout has refused
  // INT32_MIN, whose negation would overflow.
  m_size = {layout.width, layout.height < 0 ? -layout.height : layout.height};
  if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return TRUE;
}

bool CBitmapStatic::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CBitmapStatic> map[] = {
      OnMessage(WM_PAINT, &CBitmapStatic::OnPaint),
      OnMessage(WM_PRINTCLIENT, &CBitmapStatic::OnPrintClient),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CWnd::OnWndMsg(message, wParam, lParam, result);
}

// Without a bitmap the control paints itself, as an empty static.
LRESULT CBitmapStatic::OnPaint(WPARAM, LPARAM) {
  if (!m_bitmap) return Default();
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(m_hWnd, &ps);
  Paint(dc);
  ::EndPaint(m_hWnd, &ps);
  return 0;
}

// wParam carries the caller's DC, so BeginPaint has no place here.
LRESULT CBitmapStatic::OnPrintClient(WPARAM wParam, LPARAM) {
  if (!m_bitmap) return Default();
  Paint(reinterpret_cast<HDC>(wParam));
  return 0;
}

void CBitmapStatic::Paint(HDC dc) const {
  // Declared first, so that C++ destroys the selections below before the memory DC they refer to.
  CMemoryDC memory(dc);
  if (!memory.Get()) return;
  CSelectPalette palette(dc, m_palette.Get());
  CSelectPalette memoryPalette(memory.Get(), m_palette.Get());
  CSelectObject bitmap(memory.Get(), m_bitmap.Get());
  if (m_stretch) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // COLORONCOLOR drops surplus rows and columns when shrinking; the default mode would combine
    // their pixels and distort the colours.
    const int oldMode = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, m_size.cx, m_size.cy,
                 SRCCOPY);
    ::SetStretchBltMode(dc, oldMode);
  } else {
    ::BitBlt(dc, 0, 0, m_size.cx, m_size.cy, memory.Get(), 0, 0, SRCCOPY);
  }
}
