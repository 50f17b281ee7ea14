// The kind of a file shown in the viewer, told by its first bytes. Portable.
#pragma once
#include <cstddef>
#include <string>

enum FileKind {
  kFileKindUnreadable = -1,
  kFileKindText = 1,
  kFileKindRichText = 2,   // "{\rtf"
  kFileKindWordPerfect = 20,  // DB A5 2D 00
  kFileKindCompound = 21,     // D0 CF 11 E0
  kFileKindExecutable = 22,   // "MZ"
};

// The longest signature: how many leading bytes the classification reads.
constexpr size_t kFileKindHeadBytes = 5;

// The kind of a file that starts with head (the bytes it has, at most kFileKindHeadBytes):
// missing bytes of a short file count as zeros; a later row of the table wins.
FileKind ClassifyFileStart(const unsigned char* head, size_t length);

// The kind of the file at path, or kFileKindUnreadable when it cannot be opened for
// reading (the system's error number in *error when given).
FileKind DetectFileKind(const std::string& path, unsigned long* error = nullptr);
