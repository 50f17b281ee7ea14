// A static control that shows a bitmap resource, at its own size or stretched to the
// control, with a palette made from the bitmap's colour table for displays that need one.
#pragma once
#include "gdi_guard.h"
#include "wnd.h"

class CBitmapStatic : public CWnd {
 public:
  // Loads the bitmap resource of the program; FALSE, leaving the control empty, when the
  // resource is missing or cannot be made a bitmap.
  BOOL SetBitmapResource(UINT resourceId, BOOL stretch);
  BOOL IsLoaded() const { return m_bitmap ? TRUE : FALSE; }
  // The palette of a bitmap of at most 8 bits per pixel; null otherwise.
  HPALETTE Palette() const { return m_palette.Get(); }

 protected:
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Clears the control; returns FALSE for the callers that fail with it.
  BOOL Unload();
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnPrintClient(WPARAM, LPARAM);
  void Paint(HDC dc) const;

  CBitmapObject m_bitmap;
  CPaletteObject m_palette;
  SIZE m_size = {0, 0};
  BOOL m_stretch = FALSE;
};
