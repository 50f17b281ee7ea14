// Small owners for GDI state, so that report code cannot leave a font selected into a
// device context or leak one: objects are freed, selections and DC states restored.
#pragma once
#include <windows.h>

// Owns a GDI object (font, pen, brush, bitmap) and deletes it.
template <class Handle>
class CGdiObject {
 public:
  CGdiObject() = default;
  explicit CGdiObject(Handle h) : m_h(h) {}
  ~CGdiObject() { Reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  void Reset(Handle h = nullptr) {
    if (m_h) ::DeleteObject(m_h);
    m_h = h;
  }
  Handle Get() const { return m_h; }
  explicit operator bool() const { return m_h != nullptr; }

 private:
  Handle m_h = nullptr;
};

using CFontObject = CGdiObject<HFONT>;
using CPenObject = CGdiObject<HPEN>;
using CBrushObject = CGdiObject<HBRUSH>;
using CBitmapObject = CGdiObject<HBITMAP>;
using CPaletteObject = CGdiObject<HPALETTE>;

// Selects an object into a DC for a scope and puts the previous one back. Declare it after
// the owner of the object, so that the selection ends before the object is deleted.
class CSelectObject {
 public:
  CSelectObject(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(obj ? ::SelectObject(dc, obj) : nullptr) {}
  ~CSelectObject() {
    if (m_old) ::SelectObject(m_dc, m_old);
  }
  CSelectObject(const CSelectObject&) = delete;
  CSelectObject& operator=(const CSelectObject&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// Selects and realises a palette in a DC for a scope and selects the previous one back; a
// null palette leaves the DC alone.
class CSelectPalette {
 public:
  CSelectPalette(HDC dc, HPALETTE palette, BOOL background = FALSE)
      : m_dc(dc),
        m_background(background),
        m_old(palette ? ::SelectPalette(dc, palette, background) : nullptr) {
    if (m_old) ::RealizePalette(dc);
  }
  ~CSelectPalette() {
    if (m_old) ::SelectPalette(m_dc, m_old, m_background);
  }
  CSelectPalette(const CSelectPalette&) = delete;
  CSelectPalette& operator=(const CSelectPalette&) = delete;

 private:
  HDC m_dc;
  BOOL m_background;
  HPALETTE m_old;
};

// Saves the whole state of a DC (mapping mode, origins, selections) and restores it.
class CSaveDC {
 public:
  explicit CSaveDC(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
  ~CSaveDC() {
    if (m_saved) ::RestoreDC(m_dc, m_saved);
  }
  CSaveDC(const CSaveDC&) = delete;
  CSaveDC& operator=(const CSaveDC&) = delete;

 private:
  HDC m_dc;
  int m_saved;
};

// A DC of the whole screen, released at the end of the scope.
class CScreenDC {
 public:
  CScreenDC() : m_dc(::GetDC(nullptr)) {}
  ~CScreenDC() {
    if (m_dc) ::ReleaseDC(nullptr, m_dc);
  }
  CScreenDC(const CScreenDC&) = delete;
  CScreenDC& operator=(const CScreenDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};

// A memory DC compatible with another one, deleted at the end of the scope. Declare the
// selections into it after it, so that they end first.
class CMemoryDC {
 public:
  explicit CMemoryDC(HDC compatibleWith) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
  ~CMemoryDC() {
    if (m_dc) ::DeleteDC(m_dc);
  }
  CMemoryDC(const CMemoryDC&) = delete;
  CMemoryDC& operator=(const CMemoryDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HDC m_dc;
};
