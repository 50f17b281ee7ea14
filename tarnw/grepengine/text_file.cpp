/*
 * Reads a file in binary and converts it to text form inside the caller's buffer. Open clears the
 * state left by an earlier file, RawRead is the bare system call, and Read repeats it until there
 * are bytes to give, the file ends or an error comes. Two flags carry over between calls: m_heldCR
 * for a CR taken back from the last result, m_ended for an end already reached.
 */
#include "text_file.h"

#include "byte_scan.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#ifdef _WIN32
bool CTextFile::Open(const std::string& path) {
  Close();
  m_fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
  m_heldCR = false;
  m_ended = false;
  return m_fd >= 0;
}

long CTextFile::RawRead(char* buffer, size_t size) {
  // _read reports its count as an int, so a larger request could not be answered.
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

long CTextFile::Read(char* buffer, size_t size, uint32_t* strideNewlines) {
  for (;;) {
    if (m_ended) return 0;
    size_t have = 0;
    // The held CR takes one byte, so a size of 1 would leave RawRead no room and its 0 would pass
    // for the end of the file.
    if (m_heldCR) buffer[have++] = '\r';
    long got = RawRead(buffer + have, size - have);
    if (got < 0) return -1;
    if (got == 0) {
      // End of file: a held CR had no partner.
      m_heldCR = false;
      m_ended = true;
      return static_cast<long>(have);
    }
    // CR LF folds into LF in place; the bytes end at the first Ctrl-Z. The strides before the
    // first CR or Ctrl-Z stay as read, their newlines counted in the same pass.
    const char* end = buffer + have + got;
    const size_t clean = strideNewlines ? CountStrideNewlines(buffer, end, '\r', '\x1a', strideNewlines) : 0;
    const char* in = buffer + clean * kNewlineStride;
    char* out = buffer + clean * kNewlineStride;
    for (;;) {
      const char* special = FindEitherByte(in, end, '\r', '\x1a');
      if (!special) special = end;
      // For a, CR, LF, b the span a stays, the CR is skipped, then LF and b move down one place,
      // giving 3 bytes. Source and target can overlap, hence memmove.
      if (out != in) std::memmove(out, in, special - in);
      out += special - in;
      in = special;
      if (in == end) break;
      if (*in == '\x1a') {
        m_ended = true;
        break;
      }
      if (in + 1 < end && in[1] == '\n') {
        ++in;  // the LF goes on alone
        continue;
      }
      *out++ = *in++;  // a lone CR stays
    }
    size_t n = static_cast<size_t>(out - buffer);
    // A CR at the end of the output was the last byte read, unless a Ctrl-Z followed it; in that
    // case no LF can come and it is returned now.
    m_heldCR = !m_ended && n > 0 && buffer[n - 1] == '\r';
    if (m_heldCR) --n;
    if (strideNewlines)
      for (size_t from = clean * kNewlineStride; from < n; from += kNewlineStride)
        strideNewlines[from / kNewlineStride] =
            static_cast<uint32_t>(CountNewlines(buffer + from, buffer + (n - from < kNewlineStride ? n : from + kNewlineStride)));
    // A block of just one CR leaves nothing to return yet, and 0 would mean the end, so the loop
    // reads on.
    if (n > 0) return static_cast<long>(n);
  }
}
