// GNU regex and obstack as every build links them (glibc's natively, gnulib's for mingw).
#include <gtest/gtest.h>

#include <cstring>

#include "engine_heap.h"
#include "engine_obstack.h"
#include "gnu_regex.h"

namespace {

TEST(GnuLibraries, RegexCompilesAndSearchesWithBackReferencesAndTranslation) {
  static unsigned char fold[256];
  for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  re_pattern_buffer buffer;
  std::memset(&buffer, 0, sizeof buffer);
  // The type of this field differs between the libraries, so the cast takes it from the field.
  buffer.translate = reinterpret_cast<decltype(buffer.translate)>(fold);
  // The syntax is a global that re_compile_pattern reads, so it must be set first.
  re_set_syntax(0xB06);
  const char pattern[] = "\\(ab\\)x\\1";
  ASSERT_EQ(re_compile_pattern(pattern, std::strlen(pattern), &buffer), nullptr);
  re_registers regs;
  const char text[] = "--ABxab--";
  // "ABxab" spans 2 to 7: the back reference accepts "ab" for "AB" because both sides are
  // translated.
  EXPECT_EQ(re_search(&buffer, text, 9, 0, 9, &regs), 2);
  EXPECT_EQ(regs.end[0], 7);
  // regfree would free the table, which is static, so it is detached first.
  buffer.translate = nullptr;
  regfree(&buffer);
  free(regs.start);
  free(regs.end);

  re_pattern_buffer bad;
  std::memset(&bad, 0, sizeof bad);
  EXPECT_NE(re_compile_pattern("\\(", 2, &bad), nullptr);
  regfree(&bad);
}

#ifdef _WIN32
using ChunkSize = size_t;
#else
using ChunkSize = long;
#endif
// The parameter has the type with which each library's obstack calls its chunk function.
void* Chunk(ChunkSize size) { return EngineAlloc(static_cast<size_t>(size)); }
void Release(void* p) { EngineFree(p); }

TEST(GnuLibraries, ObstackTakesItsChunksFromThePrivateHeap) {
  ASSERT_TRUE(EngineHeapCreate());
  obstack store;
  obstack_specify_allocation(&store, 4072, 8, Chunk, Release);
  // 100000 bytes in all, far more than one chunk of 4072 holds.
  for (int i = 0; i < 1000; ++i) {
    char* p = static_cast<char*>(obstack_alloc(&store, 100));
    std::memset(p, i & 0xff, 100);
  }
  // A null pointer frees all chunks, which must happen before the heap goes.
  obstack_free(&store, nullptr);
  EXPECT_TRUE(EngineHeapValidate());
  EngineHeapDestroy();
}

}  // namespace
