// The bitmap control over crafted bitmap resources: each is painted into a memory device
// context and its pixels are read back.
#include "bitmap_static.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "bitmap_static_test.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0), kMagenta = RGB(255, 0, 255);
// Differs from every colour in the crafted bitmaps, so a pixel still grey was not painted.
constexpr COLORREF kCanvas = RGB(128, 128, 128);
constexpr int kWidth = 40, kHeight = 20;

// Allows each channel to be off by 8, so that 248 passes for 255 but 246 does not. The channel
// values are promoted to int before the subtraction, so a negative difference does not wrap.
bool Near(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= 8 && std::abs(GetGValue(a) - GetGValue(b)) <= 8 &&
         std::abs(GetBValue(a) - GetBValue(b)) <= 8;
}

// A 32-bit canvas in a memory device context, filled grey.
class Canvas {
 public:
  Canvas() : m_dc(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info = {};
    // The negative height puts the top row first in memory. The canvas is 32 bits deep whatever
    // the screen is, so no colours are lost to a display format.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_old = SelectObject(m_dc, m_bitmap);
    RECT all = {0, 0, kWidth, kHeight};
    HBRUSH grey = CreateSolidBrush(kCanvas);
    FillRect(m_dc, &all, grey);
    DeleteObject(grey);
  }
  ~Canvas() {
    // A bitmap can't be deleted properly while it is selected into a device context, so the
    // original one goes back first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
  }
  HDC Dc() const { return m_dc; }
  COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }

 private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_old;
};

class BitmapStaticTest : public testing::Test {
 protected:
  void SetUp() override {
    // The host is never shown, so nothing depends on screen painting; the control is painted only
    // when a test asks for it.
    m_host = CreateWindowExA(0, "STATIC", "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
    // An ordinary static control of exactly the canvas size; subclassing it routes its messages
    // through m_control.
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 0, kWidth,
                                 kHeight, m_host, nullptr, nullptr, nullptr);
    ASSERT_TRUE(m_control.SubclassWindow(child));
  }
  void TearDown() override {
    // Destroying the host destroys its child too, and with it the subclassed window.
    DestroyWindow(m_host);
  }

  // Paints the control the way a print request does, into a fresh canvas; checks that the
  // canvas keeps its own bitmap and palette.
  void Paint(Canvas& canvas) {
    HGDIOBJ bitmap = GetCurrentObject(canvas.Dc(), OBJ_BITMAP);
    HGDIOBJ palette = GetCurrentObject(canvas.Dc(), OBJ_PAL);
    // SendMessage returns only after the control has handled the request, so the canvas can be
    // read right away.
    m_control.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.Dc()), PRF_CLIENT);
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_BITMAP), bitmap) << "the bitmap is put back";
    EXPECT_EQ(GetCurrentObject(canvas.Dc(), OBJ_PAL), palette) << "the palette is put back";
  }

  // The first call, without a buffer, returns the number of entries, which sizes the vector for
  // the second. A null palette counts as zero entries and gives an empty vector.
  static std::vector<PALETTEENTRY> Entries(HPALETTE palette) {
    std::vector<PALETTEENTRY> entries(GetPaletteEntries(palette, 0, 0, nullptr));
    if (!entries.empty()) GetPaletteEntries(palette, 0, static_cast<UINT>(entries.size()), entries.data());
    return entries;
  }

  HWND m_host = nullptr;
  CBitmapStatic m_control;
};

// The pixels vector must hold columns * rows colours, since the tests index it by row * columns +
// col: in the 4 x 2 bitmap, column 1 of row 1 is entry 5, green.
struct Crafted {
  const char* what;
  UINT id;
  int columns, rows;
  std::vector<COLORREF> pixels;  // top row first
  size_t paletteSize;            // 0: no palette
};

// A palette has as many entries as the bitmap's table stores, so the 4-bit bitmap expects 3 and
// not 16. The two bitmaps without a palette each follow one with a palette, which also shows that
// the old palette is dropped.
const Crafted kCrafted[] = {
    {"4 bits, 3 colours", IDB_FOUR_BITS_SHORT_TABLE, 4, 2,
     {kBlue, kBlue, kRed, kRed, kRed, kGreen, kBlue, kGreen}, 3},
    {"24 bits", IDB_TRUE_COLOUR, 2, 2, {kRed, kBlack, kBlue, kWhite}, 0},
    {"124-byte header", IDB_LARGE_HEADER, 2, 1, {kMagenta, kYellow}, 2},
    {"bit fields", IDB_BIT_FIELDS, 2, 1, {kRed, kGreen}, 0},
};

TEST_F(BitmapStaticTest, CraftedBitmapsAtTheirOwnSize) {
  for (const Crafted& c : kCrafted) {
    SCOPED_TRACE(c.what);
    // The same control takes all the bitmaps in turn, so each call also has to replace the one
    // before.
    ASSERT_TRUE(m_control.SetBitmapResource(c.id, FALSE));
    Canvas canvas;
    Paint(canvas);
    for (int row = 0; row < c.rows; ++row)
      for (int col = 0; col < c.columns; ++col) {
        COLORREF got = canvas.At(col, row);
        EXPECT_TRUE(Near(got, c.pixels[row * c.columns + col]))
            << "pixel " << col << "," << row << " is " << std::hex << got;
      }
    // The first pixels right of and below the bitmap, (4,0) and (0,2) for the 4 x 2 one, must stay
    // grey: the control may not fill its background there either.
    EXPECT_EQ(canvas.At(c.columns, 0), kCanvas) << "nothing beyond the bitmap";
    EXPECT_EQ(canvas.At(0, c.rows), kCanvas);
  }
}

TEST_F(BitmapStaticTest, CraftedBitmapsStretchedToTheControl) {
  for (const Crafted& c : kCrafted) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_control.SetBitmapResource(c.id, TRUE));
    Canvas canvas;
    Paint(canvas);
    // Both divisions are exact for all the crafted sizes. With 4 x 2 pixels a cell is 10 x 10, and
    // column 1 of row 0 is read at (15,5), its centre, away from the borders between colours.
    const int cellW = kWidth / c.columns, cellH = kHeight / c.rows;
    for (int row = 0; row < c.rows; ++row)
      for (int col = 0; col < c.columns; ++col) {
        COLORREF got = canvas.At(col * cellW + cellW / 2, row * cellH + cellH / 2);
        EXPECT_TRUE(Near(got, c.pixels[row * c.columns + col]))
            << "cell " << col << "," << row << " is " << std::hex << got;
      }
    // The last canvas pixel, (39,19), must show the last bitmap pixel; a stretch that stops short
    // would leave grey there.
    EXPECT_TRUE(Near(canvas.At(kWidth - 1, kHeight - 1), c.pixels.back())) << "to the corner";
  }
}

TEST_F(BitmapStaticTest, PaletteComesFromTheColourTableOfSmallBitCounts) {
  for (const Crafted& c : kCrafted) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(m_control.SetBitmapResource(c.id, TRUE));
    if (c.paletteSize == 0) {
      EXPECT_EQ(m_control.Palette(), nullptr);
      continue;
    }
    ASSERT_NE(m_control.Palette(), nullptr);
    EXPECT_EQ(Entries(m_control.Palette()).size(), c.paletteSize);
  }
  // Loaded again because the last bitmap of the loop leaves no palette. The entries must come in
  // the order of the colour table, with red and blue not swapped.
  ASSERT_TRUE(m_control.SetBitmapResource(IDB_FOUR_BITS_SHORT_TABLE, FALSE));
  std::vector<PALETTEENTRY> entries = Entries(m_control.Palette());
  ASSERT_EQ(entries.size(), 3u);
  const COLORREF expected[] = {kRed, kGreen, kBlue};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), expected[i]) << i;
    EXPECT_EQ(entries[i].peFlags, 0);
  }
}

TEST_F(BitmapStaticTest, MissingOrShortBitmapsLeaveTheControlEmpty) {
  // A good bitmap is loaded first, so the failing call has something to clear.
  ASSERT_TRUE(m_control.SetBitmapResource(IDB_FOUR_BITS_SHORT_TABLE, FALSE));
  for (UINT id : {static_cast<UINT>(IDB_TRUNCATED), static_cast<UINT>(IDB_MISSING)}) {
    EXPECT_FALSE(m_control.SetBitmapResource(id, TRUE)) << id;
    EXPECT_FALSE(m_control.IsLoaded());
    EXPECT_EQ(m_control.Palette(), nullptr);
    Canvas canvas;
    Paint(canvas);
    // Blue is the top left pixel of the earlier bitmap. Any other colour passes, so an empty
    // control is free to paint a background.
    EXPECT_NE(canvas.At(0, 0), kBlue) << "nothing left of the earlier bitmap";
  }
}

}  // namespace
