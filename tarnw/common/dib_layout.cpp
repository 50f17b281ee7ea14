/*
 * Works out where the parts of a packed bitmap lie and accepts it only if they fit in the block.
 * The offset grows in storage order, from header to masks, colour table and pixels, and the
 * caller's layout is written only after the last check. ReadDibColorTable relies on those offsets
 * without checking again, so it needs the same block.
 */
#include "dib_layout.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// The information headers from this size on hold the bit-field masks themselves.
constexpr uint32_t kHeaderWithMasksSize = 52;
constexpr uint32_t kMasksSize = 3 * 4;

enum Compression : uint32_t { kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// The top byte is cast before the shift, because 0x80 or more shifted by 24 does not fit an int.
uint32_t Dword(const uint8_t* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool KnownBitCount(uint16_t bits) {
  return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

bool CompressionFits(const DibLayout& l) {
  switch (l.compression) {
    case kPlain:
      return true;
    case kRle8:
      // Run-length images cannot be stored top row first, hence the positive height.
      return l.bitCount == 8 && l.height > 0;
    case kRle4:
      return l.bitCount == 4 && l.height > 0;
    case kBitFields:
      // Sizes between 40 and 52 are refused: the masks follow a 40-byte header and lie inside one
      // of 52 or more.
      return (l.bitCount == 16 || l.bitCount == 32) &&
             (l.headerSize == kInfoHeaderSize || l.headerSize >= kHeaderWithMasksSize);
    default:
      return false;
  }
}

}  // namespace

bool ReadDibLayout(const void* data, size_t size, DibLayout& layout) {
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (!p || size < 4) return false;
  DibLayout l;
  l.headerSize = Dword(p);
  // With the whole header inside the block, the fixed offsets read below, up to p + 35, are
  // covered.
  if (l.headerSize > size) return false;
  uint16_t planes = 0;
  uint32_t colorsUsed = 0, imageSize = 0;
  if (l.headerSize == kCoreHeaderSize) {
    l.width = Word(p + 4);
    l.height = Word(p + 6);
    planes = Word(p + 8);
    l.bitCount = Word(p + 10);
    l.colorEntrySize = 3;
  } else if (l.headerSize >= kInfoHeaderSize) {
    l.width = static_cast<int32_t>(Dword(p + 4));
    l.height = static_cast<int32_t>(Dword(p + 8));
    planes = Word(p + 12);
    l.bitCount = Word(p + 14);
    l.compression = Dword(p + 16);
    imageSize = Dword(p + 20);
    colorsUsed = Dword(p + 32);
    l.colorEntrySize = 4;
  } else {
    return false;
  }
  if (planes != 1 || l.width <= 0 || l.height == 0 || l.height == INT32_MIN ||
      !KnownBitCount(l.bitCount) || !CompressionFits(l))
    return false;

  uint64_t offset = l.headerSize;
  if (l.compression == kBitFields && l.headerSize == kInfoHeaderSize) offset += kMasksSize;
  if (l.bitCount <= 8) {
    const uint32_t most = 1u << l.bitCount;
    // Zero stands for a full table: at 4 bits that is 16 entries, and a header asking for 17 is
    // refused.
    l.colorCount = colorsUsed ? colorsUsed : most;
    if (l.colorCount > most) return false;
  } else {
    l.colorCount = colorsUsed;  // an optional table for displays with a palette
  }
  l.colorTableOffset = static_cast<uint32_t>(offset);
  offset += static_cast<uint64_t>(l.colorCount) * l.colorEntrySize;

  uint64_t bits;
  if (l.compression == kRle8 || l.compression == kRle4) {
    // The size of run-length data does not follow from the dimensions, so the header has to give
    // it.
    bits = imageSize;
    if (bits == 0) return false;
  } else {
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, and (120 + 31) / 32 * 4
    // gives 16 bytes.
    const uint64_t stride = (static_cast<uint64_t>(l.width) * l.bitCount + 31) / 32 * 4;
    const uint64_t rows = l.height < 0 ? -static_cast<int64_t>(l.height) : l.height;
    bits = stride * rows;
  }
  // Comparing with size - offset avoids a sum that could wrap; the first test keeps the difference
  // from going below zero.
  if (offset > size || bits > size - offset) return false;
  l.bitsOffset = static_cast<uint32_t>(offset);
  l.bitsSize = static_cast<uint32_t>(bits);
  layout = l;
  return true;
}

std::vector<DibColor> ReadDibColorTable(const void* data, const DibLayout& layout) {
  const uint8_t* entry = static_cast<const uint8_t*>(data) + layout.colorTableOffset;
  std::vector<DibColor> colors(layout.colorCount);
  for (DibColor& c : colors) {
    c = {entry[2], entry[1], entry[0]};  // stored blue, green, red
    entry += layout.colorEntrySize;
  }
  return colors;
}
