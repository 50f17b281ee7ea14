// Text-mode reading: the same bytes arrive whatever the size of the reads.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "test_env.h"
#include "text_file.h"

namespace {

// Appends reads of at most `chunk` bytes until one returns nothing. A negative result also ends
// the loop and then fails the check for 0.
std::string ReadAll(const std::string& path, size_t chunk) {
  CTextFile file;
  EXPECT_TRUE(file.Open(path));
  std::string out, buffer(chunk, '\0');
  long n;
  while ((n = file.Read(&buffer[0], chunk)) > 0) out.append(buffer, 0, static_cast<size_t>(n));
  EXPECT_EQ(n, 0);
  return out;
}

TEST(TextFile, CrLfFoldedLoneCrKeptCtrlZEndsWhateverTheReadSize) {
  // Only a CR directly before LF is dropped, so "\r\r\n" becomes "\r\n". The case with an embedded
  // zero needs explicit lengths, or the literal would end there.
  const struct {
    std::string raw, text;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r\r\n\r", "a\rb\r\n\r"},
      {"\r\n\r\n\r", "\n\n\r"},
      {"x\r\x1a\r\ny", "x\r"},
      {"\x1a", ""},
      {"", ""},
      {std::string("n\0l\r\n", 5), std::string("n\0l\n", 4)},
  };
  std::string dir = MakeTestDir();
  for (const auto& c : cases) {
    std::string path = WriteTestFile(dir, "t.txt", c.raw);
    for (size_t chunk : {2, 3, 4, 7, 4096}) EXPECT_EQ(ReadAll(path, chunk), c.text) << chunk;
  }
}

TEST(TextFile, MissingFileFailsWithTheLibraryErrorNumber) {
  CTextFile file;
  // Cleared so that an ENOENT left by an earlier call cannot satisfy the check.
  errno = 0;
  EXPECT_FALSE(file.Open(MakeTestDir() + "/none.txt"));
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
