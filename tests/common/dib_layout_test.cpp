// Where the parts of a packed bitmap lie, read from its header and checked against its size.
#include "dib_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The tables below fill this in member order: {40, 3, 2, 1, 4, 0, 0, 3} is a 40-byte header, 3 x 2
// pixels, one plane, 4 bits, no compression, image size 0 and 3 colours. Members left out keep the
// defaults of an uncompressed 24-bit pixel.
struct Header {
  uint32_t size = 40;
  int32_t width = 1, height = 1;
  uint16_t planes = 1, bitCount = 24;
  uint32_t compression = 0, imageSize = 0;
  uint32_t colorsUsed = 0;
};

// Writes the low bytes of the value, lowest first, as bitmap headers store them. A height of -2
// arrives as 0xFFFFFFFE and is stored as FE FF FF FF.
void Put(std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A block holding the header (padded to its size) and then extra bytes.
std::vector<uint8_t> Block(const Header& h, size_t extra) {
  std::vector<uint8_t> b(h.size + extra, 0);
  Put(b, 0, h.size, 4);
  // The 12-byte header has 16-bit sizes and no fields for compression or colour count, so the
  // writes further down would land in its colour table or past the block.
  if (h.size == 12) {
    Put(b, 4, static_cast<uint32_t>(h.width), 2);
    Put(b, 6, static_cast<uint32_t>(h.height), 2);
    Put(b, 8, h.planes, 2);
    Put(b, 10, h.bitCount, 2);
    return b;
  }
  Put(b, 4, static_cast<uint32_t>(h.width), 4);
  Put(b, 8, static_cast<uint32_t>(h.height), 4);
  Put(b, 12, h.planes, 2);
  Put(b, 14, h.bitCount, 2);
  Put(b, 16, h.compression, 4);
  Put(b, 20, h.imageSize, 4);
  // Reaches up to byte 35, so header and extra bytes together must come to at least 36; the
  // 20-byte header among the refused cases fits only thanks to its 64 extra bytes.
  Put(b, 32, h.colorsUsed, 4);
  return b;
}

struct Accepted {
  const char* what;
  Header header;
  size_t extra;  // bytes after the header: masks, table and bits exactly
  uint32_t colorCount, colorTableOffset, bitsOffset, bitsSize;
};

// Rows are padded to 4 bytes: 3 pixels of 24 bits take 9 bytes, stored as 12. A colour count moves
// the bits even at 24 bits: 40 + 2 * 4 = 48. Three masks of 4 bytes follow only the 40-byte
// header, giving 52; the 108-byte one contains them. The core header has 3-byte table entries: 12
// + 2 * 3 = 18. Run-length bits take their size from the header, 10 here, not from 100 x 100.
const Accepted kAccepted[] = {
    // 3 x 2 pixels of 4 bits: rows of 4 bytes.
    {"4 bits, short table", {40, 3, 2, 1, 4, 0, 0, 3}, 3 * 4 + 8, 3, 40, 52, 8},
    {"4 bits, full table", {40, 3, 2, 1, 4, 0, 0, 0}, 16 * 4 + 8, 16, 40, 104, 8},
    {"24 bits, rows padded", {40, 3, 2, 1, 24}, 2 * 12, 0, 40, 40, 24},
    {"24 bits, top row first", {40, 3, -2, 1, 24}, 2 * 12, 0, 40, 40, 24},
    {"24 bits with a palette hint", {40, 1, 1, 1, 24, 0, 0, 2}, 2 * 4 + 4, 2, 40, 48, 4},
    {"version 5 header", {124, 2, 1, 1, 8, 0, 0, 2}, 2 * 4 + 4, 2, 124, 132, 4},
    {"bit fields behind the classic header", {40, 2, 1, 1, 16, 3}, 12 + 4, 0, 52, 52, 4},
    {"bit fields inside a version 4 header", {108, 2, 1, 1, 32, 3}, 8, 0, 108, 108, 8},
    {"core header", {12, 9, 2, 1, 1}, 2 * 3 + 2 * 4, 2, 12, 18, 8},
    {"run-length 8 bits", {40, 100, 100, 1, 8, 1, 10, 1}, 4 + 10, 1, 40, 44, 10},
};

TEST(DibLayout, PartsLieWhereTheHeaderSays) {
  for (const Accepted& a : kAccepted) {
    SCOPED_TRACE(a.what);
    std::vector<uint8_t> b = Block(a.header, a.extra);
    DibLayout l;
    ASSERT_TRUE(ReadDibLayout(b.data(), b.size(), l));
    EXPECT_EQ(l.colorCount, a.colorCount);
    EXPECT_EQ(l.colorTableOffset, a.colorTableOffset);
    EXPECT_EQ(l.bitsOffset, a.bitsOffset);
    EXPECT_EQ(l.bitsSize, a.bitsSize);
    // The extra bytes are counted exactly, so the bits must end where the block ends, and one byte
    // less must be refused.
    EXPECT_EQ(l.bitsOffset + l.bitsSize, b.size());
    EXPECT_FALSE(ReadDibLayout(b.data(), b.size() - 1, l)) << "one byte short";
  }
}

struct Refused {
  const char* what;
  Header header;
  size_t extra;
};

// The extra bytes mostly leave ample room, so the header itself has to cause the refusal: 17
// colours have their full table and a row of bits, yet 4 bits can address only 16. The huge count
// tests the arithmetic: 0xFFFFFFFF * 4 + 40 wraps to 36 in 32 bits, which would seem to lie inside
// the block.
const Refused kRefused[] = {
    {"header between the known sizes", {20, 1, 1, 1, 24}, 64},
    {"two planes", {40, 1, 1, 2, 24}, 64},
    {"3 bits per pixel", {40, 1, 1, 1, 3}, 64},
    {"no width", {40, 0, 1, 1, 24}, 64},
    {"no height", {40, 1, 0, 1, 24}, 64},
    {"more colours than 4 bits hold", {40, 1, 1, 1, 4, 0, 0, 17}, 17 * 4 + 4},
    {"a colour count that runs past any block", {40, 1, 1, 1, 24, 0, 0, 0xFFFFFFFFu}, 64},
    {"rows beyond any block", {40, 0x7FFFFFFF, 0x7FFFFFFF, 1, 32}, 64},
    {"run-length bits counted as none", {40, 4, 4, 1, 8, 1, 0, 1}, 64},
    {"run-length from the top", {40, 4, -4, 1, 4, 2, 8, 1}, 64},
    {"run-length of the wrong depth", {40, 4, 4, 1, 24, 1, 8}, 64},
    {"bit fields of 24 bits", {40, 1, 1, 1, 24, 3}, 64},
    {"compressed as a picture file", {40, 1, 1, 1, 24, 4}, 64},
};

TEST(DibLayout, HeadersTheSystemDoesNotDrawOrThatOverrunAreRefused) {
  for (const Refused& r : kRefused) {
    SCOPED_TRACE(r.what);
    std::vector<uint8_t> b = Block(r.header, r.extra);
    DibLayout l;
    EXPECT_FALSE(ReadDibLayout(b.data(), b.size(), l));
  }
  // The default header is exactly 40 bytes, so a length of 39 cuts it off by one, and 3 bytes
  // don't even hold the size field.
  std::vector<uint8_t> header = Block({}, 0);
  DibLayout l;
  EXPECT_FALSE(ReadDibLayout(header.data(), 39, l)) << "a header larger than the block";
  EXPECT_FALSE(ReadDibLayout(header.data(), 3, l));
  EXPECT_FALSE(ReadDibLayout(nullptr, 100, l));
}

TEST(DibLayout, ColourTablesOfBothEntrySizes) {
  std::vector<uint8_t> info = Block({40, 1, 1, 1, 1, 0, 0, 2}, 2 * 4 + 4);
  const uint8_t quads[] = {0x10, 0x20, 0x30, 0, 0xA0, 0xB0, 0xC0, 0};  // blue, green, red, 0
  std::memcpy(&info[40], quads, sizeof(quads));
  std::vector<uint8_t> core = Block({12, 1, 1, 1, 1}, 2 * 3 + 4);
  const uint8_t triples[] = {0x10, 0x20, 0x30, 0xA0, 0xB0, 0xC0};
  std::memcpy(&core[12], triples, sizeof(triples));
  // Both blocks hold the same two colours, so one set of checks serves both. The second entry
  // starts 4 bytes into the first table but 3 into the other; a step of 4 in the core table would
  // read its blue as 0xB0.
  for (const auto* block : {&info, &core}) {
    DibLayout l;
    ASSERT_TRUE(ReadDibLayout(block->data(), block->size(), l));
    // The table reader is given no block size, so it must come after ReadDibLayout has accepted
    // the same block.
    std::vector<DibColor> colors = ReadDibColorTable(block->data(), l);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0].red, 0x30);
    EXPECT_EQ(colors[0].green, 0x20);
    EXPECT_EQ(colors[0].blue, 0x10);
    EXPECT_EQ(colors[1].red, 0xC0);
    EXPECT_EQ(colors[1].blue, 0xA0);
  }
}

}  // namespace
