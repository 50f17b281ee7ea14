// Where the parts of a packed device-independent bitmap (a bitmap resource) lie: header,
// bit-field masks, colour table and pixel bits, each taken from the header itself and
// checked against the size of the block, so that nothing is read past its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DibLayout {
  uint32_t headerSize = 0;       // 12 (core header) or 40 and more (information headers)
  int32_t width = 0;
  int32_t height = 0;            // negative: top row first
  uint16_t bitCount = 0;
  uint32_t compression = 0;      // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  uint32_t colorCount = 0;       // entries of the colour table
  uint32_t colorEntrySize = 0;   // 3 behind a core header, else 4
  uint32_t colorTableOffset = 0; // from the start of the block
  uint32_t bitsOffset = 0;       // from the start of the block
  uint32_t bitsSize = 0;
};

// Reads the layout of the size bytes at data; false when the header is not one the system
// draws or a part would lie past the end.
bool ReadDibLayout(const void* data, size_t size, DibLayout& layout);

struct DibColor {
  uint8_t red, green, blue;
};
// The colour table of a block that ReadDibLayout accepted.
std::vector<DibColor> ReadDibColorTable(const void* data, const DibLayout& layout);
