#include "text_file.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef __GLIBC__
const char* FindByte(const char* p, const char* end, char c) {
  return static_cast<const char*>(std::memchr(p, c, end - p));
}
#else
// A word at a time: the runtime's memchr goes byte by byte under Wine.
const char* FindByte(const char* p, const char* end, char c) {
  const uintptr_t ones = ~uintptr_t(0) / 255;
  const uintptr_t highs = ones << 7;
  const uintptr_t pattern = ones * static_cast<unsigned char>(c);
  while (end - p >= static_cast<ptrdiff_t>(sizeof(uintptr_t))) {
    uintptr_t w;
    std::memcpy(&w, p, sizeof w);
    uintptr_t x = w ^ pattern;
    if ((x - ones) & ~x & highs) break;  // some byte of this word is c
    p += sizeof w;
  }
  for (; p < end; ++p)
    if (*p == c) return p;
  return nullptr;
}
#endif

}  // namespace

#ifdef _WIN32
bool CTextFile::Open(const std::string& path) {
  Close();
  m_fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
  m_heldCR = false;
  m_ended = false;
  return m_fd >= 0;
}

long CTextFile::RawRead(char* buffer, size_t size) {
  return _read(m_fd, buffer, size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size));
}

void CTextFile::Close() {
  if (m_fd >= 0) _close(m_fd);
  m_fd = -1;
}

int PlatformLastError() { return static_cast<int>(GetLastError()); }

#else
bool CTextFile::Open(const std::string& path) {
  Close();
  m_fd = ::open(path.c_str(), O_RDONLY);
  m_heldCR = false;
  m_ended = false;
  return m_fd >= 0;
}

long CTextFile::RawRead(char* buffer, size_t size) {
  ssize_t got;
  do {
    got = ::read(m_fd, buffer, size > LONG_MAX ? LONG_MAX : size);
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}

void CTextFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int PlatformLastError() { return errno; }
#endif

long CTextFile::Read(char* buffer, size_t size) {
  for (;;) {
    if (m_ended) return 0;
    size_t have = 0;
    if (m_heldCR) buffer[have++] = '\r';
    long got = RawRead(buffer + have, size - have);
    if (got < 0) return -1;
    if (got == 0) {
      // End of file: a held CR had no partner.
      m_heldCR = false;
      m_ended = true;
      return static_cast<long>(have);
    }
    size_t n = have + static_cast<size_t>(got);
    if (const char* eof = FindByte(buffer + have, buffer + n, '\x1a')) {
      n = static_cast<size_t>(eof - buffer);
      m_ended = true;
    }
    // Fold CR LF into LF in place.
    if (const char* cr = FindByte(buffer, buffer + n, '\r')) {
      char* out = buffer + (cr - buffer);
      const char* in = cr;
      const char* const end = buffer + n;
      while (in < end) {
        if (*in == '\r' && in + 1 < end && in[1] == '\n') ++in;
        *out++ = *in++;
      }
      n = static_cast<size_t>(out - buffer);
    }
    m_heldCR = !m_ended && n > 0 && buffer[n - 1] == '\r';
    if (m_heldCR) --n;
    if (n > 0) return static_cast<long>(n);
  }
}
