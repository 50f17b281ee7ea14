// The kinds of files by their first bytes.
#include <gtest/gtest.h>

#include <string>

#include "file_kind.h"

namespace {

using namespace std::string_literals;

TEST(FileKind, FirstBytesDecide) {
  struct Case {
    std::string head;
    FileKind kind;
  } cases[] = {
      {"{\\rtf1\\ansi", kFileKindRichText},
      {"{\\rtf", kFileKindRichText},
      {"{\\rt", kFileKindText},          // 7B 5C 72 74: one byte short
      {"{\\r", kFileKindText},
      {"{\\RTF", kFileKindText},         // case counts
      {"\xDB\xA5\x2D\x00\x01"s, kFileKindWordPerfect},
      {"\xDB\xA5\x2D"s, kFileKindWordPerfect},  // the missing fourth byte reads as zero
      {"\xDB\xA5\x2D\x01"s, kFileKindText},
      {"\xD0\xCF\x11\xE0\xA1\xB1"s, kFileKindCompound},
      {"MZ\x90\x00"s, kFileKindExecutable},
      {"MZ", kFileKindExecutable},
      {"M", kFileKindText},
      {"mz", kFileKindText},
      {"", kFileKindText},
      {"plain text\r\n", kFileKindText},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClassifyFileStart(reinterpret_cast<const unsigned char*>(c.head.data()), c.head.size()),
              c.kind)
        << c.head;
}

}  // namespace
