// Small owners and guards for GDI: each frees or puts back what it took, in reverse order
// of construction, however the painting code leaves.
#pragma once
#include <windows.h>

// Owns one GDI object (bitmap, palette, pen, brush, font, region) and deletes it.
template <class Handle>
class CGdiObject {
 public:
  CGdiObject() = default;
  explicit CGdiObject(Handle handle) : m_handle(handle) {}
  ~CGdiObject() { Reset(); }
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  Handle Get() const { return m_handle; }
  explicit operator bool() const { return m_handle != nullptr; }
  // Deletes the object held and takes handle instead.
  void Reset(Handle handle = nullptr) {
    if (m_handle) ::DeleteObject(m_handle);
    m_handle = handle;
  }

 private:
  Handle m_handle = nullptr;
};

// Selects an object into a device context and selects the previous one back.
class CSelectGuard {
 public:
  CSelectGuard(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
  ~CSelectGuard() {
    if (m_old) ::SelectObject(m_dc, m_old);
  }
  CSelectGuard(const CSelectGuard&) = delete;
  CSelectGuard& operator=(const CSelectGuard&) = delete;

 private:
  HDC m_dc;
  HGDIOBJ m_old;
};

// Selects and realises a palette in a device context; selects the previous one back.
// A null palette leaves the context alone.
class CPaletteGuard {
 public:
  CPaletteGuard(HDC dc, HPALETTE palette, BOOL background = FALSE)
      : m_dc(dc), m_background(background) {
    if (!palette) return;
    m_old = ::SelectPalette(dc, palette, background);
    ::RealizePalette(dc);
  }
  ~CPaletteGuard() {
    if (m_old) ::SelectPalette(m_dc, m_old, m_background);
  }
  CPaletteGuard(const CPaletteGuard&) = delete;
  CPaletteGuard& operator=(const CPaletteGuard&) = delete;

 private:
  HDC m_dc;
  BOOL m_background;
  HPALETTE m_old = nullptr;
};

// A memory device context compatible with another one, deleted at the end.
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

// The device context of a window (null: the screen), released at the end.
class CWindowDC {
 public:
  explicit CWindowDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
  ~CWindowDC() {
    if (m_dc) ::ReleaseDC(m_window, m_dc);
  }
  CWindowDC(const CWindowDC&) = delete;
  CWindowDC& operator=(const CWindowDC&) = delete;
  HDC Get() const { return m_dc; }

 private:
  HWND m_window;
  HDC m_dc;
};
