// Bulk byte scans of the engine: SSE2 when the processor has it, else a word at a time.
// With glibc, FindByte and FindLastByte are its memchr and memrchr (the runtime's memchr
// under Wine goes byte by byte).
#pragma once
#include <cstddef>
#include <cstdint>

// Whether two passes of FindByte beat one of FindEitherByte: so with glibc's memchr, whose
// vectors are wider than FindEitherByte's 16 bytes where the processor lacks AVX2.
bool FindByteIsWider();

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
