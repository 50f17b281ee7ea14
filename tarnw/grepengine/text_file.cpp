#include "text_file.h"

#include <cerrno>
#include <climits>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

bool CTextFile::Open(const std::string& path) {
  Close();
  m_fd = _open(path.c_str(), _O_RDONLY | _O_TEXT);
  return m_fd >= 0;
}

long CTextFile::Read(char* buffer, size_t size) {
  unsigned int chunk = size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size);
  return _read(m_fd, buffer, chunk);
}

void CTextFile::Close() {
  if (m_fd >= 0) _close(m_fd);
  m_fd = -1;
}

int PlatformLastError() { return static_cast<int>(GetLastError()); }

#else
#include <fcntl.h>
#include <unistd.h>

bool CTextFile::Open(const std::string& path) {
  Close();
  m_fd = ::open(path.c_str(), O_RDONLY);
  m_heldCR = false;
  m_ended = false;
  return m_fd >= 0;
}

long CTextFile::Read(char* buffer, size_t size) {
  if (size > LONG_MAX) size = LONG_MAX;
  for (;;) {
    if (m_ended) return 0;
    size_t have = 0;
    if (m_heldCR) buffer[have++] = '\r';
    ssize_t got;
    do {
      got = ::read(m_fd, buffer + have, size - have);
    } while (got < 0 && errno == EINTR);
    if (got < 0) return -1;
    if (got == 0) {
      // End of file: a held CR had no partner.
      m_heldCR = false;
      m_ended = true;
      return static_cast<long>(have);
    }
    size_t n = have + static_cast<size_t>(got);
    if (char* eof = static_cast<char*>(std::memchr(buffer + have, '\x1a', got))) {
      n = static_cast<size_t>(eof - buffer);
      m_ended = true;
    }
    // Fold CR LF into LF in place.
    char* cr = static_cast<char*>(std::memchr(buffer, '\r', n));
    if (cr) {
      char* out = cr;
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

void CTextFile::Close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

int PlatformLastError() { return errno; }
#endif
