// Bulk byte scans of the engine: AVX2 or SSE2 when the processor has them, else a word at a
// time.
// With glibc, FindByte and FindLastByte are its memchr and memrchr (the runtime's memchr
// under Wine goes byte by byte).
#pragma once
#include <cstddef>
#include <cstdint>

// The first c in [begin, end), or null.
const char* FindByte(const char* begin, const char* end, char c);
// The first byte in [begin, end) that is a or b, or null.
const char* FindEitherByte(const char* begin, const char* end, char a, char b);
// The last c in [begin, end), or null.
const char* FindLastByte(const char* begin, const char* end, char c);
// The start of the line that holds p: just behind the last newline in [begin, p), or begin.
inline char* LineStartBefore(char* begin, char* p) {
  const char* nl = FindLastByte(begin, p, '\n');
  return nl ? const_cast<char*>(nl) + 1 : begin;
}
// Newlines in [begin, end).
int64_t CountNewlines(const char* begin, const char* end);

// Texts are counted in strides of this many bytes: a line number comes from the counts of the
// whole strides before it and a count within its own.
constexpr size_t kNewlineStride = 4096;
// Counts the newlines of each stride of [begin, end) into counts, in the same pass looking for
// a and b: stops before the first stride that holds one of them or that is not whole, and
// returns the number of strides counted.
size_t CountStrideNewlines(const char* begin, const char* end, char a, char b, uint32_t* counts);
