// Reading a file in text mode: every CR LF pair arrives as LF, a lone CR stays, and the
// first Ctrl-Z byte ends the file. The same conversion runs on every platform (the C
// runtime's own text mode is several times slower than a binary read under Wine).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "grep_engine.h"

class CTextFile {
 public:
  CTextFile() = default;
  CTextFile(const CTextFile&) = delete;
  CTextFile& operator=(const CTextFile&) = delete;
  ~CTextFile() { Close(); }

  // Opens read-only; false with the C library's error number in errno.
  bool Open(const std::string& path);
  // Up to size (at least 2) bytes; 0 at the end of the file, negative with errno on error.
  // With strideNewlines, also the newlines of each kNewlineStride bytes read (byte_scan.h),
  // the last stride perhaps partial: ceil(result / kNewlineStride) entries.
  long Read(char* buffer, size_t size, uint32_t* strideNewlines = nullptr);
  void Close();
  GrepFileIdentity Identity() const { return GrepIdentifyDescriptor(m_fd); }

 private:
  long RawRead(char* buffer, size_t size);

  int m_fd = -1;
  bool m_heldCR = false;  // a CR read last whose partner may come with the next read
  bool m_ended = false;   // a Ctrl-Z was seen
};

// The operating system's last error code (GetLastError on Windows, errno elsewhere).
int PlatformLastError();
