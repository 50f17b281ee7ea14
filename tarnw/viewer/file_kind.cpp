/*
 * Compares a file's first bytes, copied into a zero-filled buffer, with a table of signatures and
 * falls back to text when none matches.
 */
#include "file_kind.h"

#include <cstring>

namespace {

struct Signature {
  FileKind kind;
  size_t length;
  unsigned char bytes[kFileKindHeadBytes];
};

const Signature kSignatures[] = {
    {kFileKindRichText, 5, {0x7B, 0x5C, 0x72, 0x74, 0x66}},
    {kFileKindWordPerfect, 4, {0xDB, 0xA5, 0x2D, 0x00}},
    {kFileKindCompound, 4, {0xD0, 0xCF, 0x11, 0xE0}},
    {kFileKindExecutable, 2, {'M', 'Z'}},
};

}  // namespace

FileKind ClassifyFileStart(const unsigned char* head, size_t length) {
  // The zeros count: a three-byte file DB A5 2D matches the four-byte row that ends in 00.
  unsigned char padded[kFileKindHeadBytes] = {};
  std::memcpy(padded, head, length < kFileKindHeadBytes ? length : kFileKindHeadBytes);
  FileKind kind = kFileKindText;
  for (const Signature& s : kSignatures)
    if (std::memcmp(padded, s.bytes, s.length) == 0) kind = s.kind;
  return kind;
}
