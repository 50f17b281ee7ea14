/*
 * Reads files as raw bytes and converts them to text in place, and tells whether two descriptors
 * refer to the same file. Each platform supplies its own opening, raw reading, closing and
 * identification, while Read and SameFile are shared. Read draws on RawRead and carries a pending
 * CR and the end state from one call to the next; Open resets both.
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
#include <sys/stat.h>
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
  // _read rejects counts above INT_MAX. A shorter read does no harm, since Read goes by the number
  // of bytes delivered.
  return _read(m_fd, buffer, size > INT_MAX ? INT_MAX : static_cast<unsigned int>(size));
}

void CTextFile::Close() {
  if (m_fd >= 0) _close(m_fd);
  // Makes a second Close, such as the destructor's, do nothing.
  m_fd = -1;
}

int PlatformLastError() { return static_cast<int>(GetLastError()); }

namespace {

// The file index and volume serial through the native API, which asks no access rights for
// them (GetFileInformationByHandle needs read access to the attributes); Windows 95 has none.
struct IoStatusBlock {
  LONG status;
  ULONG_PTR information;
};
using QueryFunction = LONG(WINAPI*)(HANDLE, IoStatusBlock*, void*, ULONG, int);
constexpr int kFileInternalInformation = 6;
constexpr int kFileFsVolumeInformation = 1;

// Looked up at run time, so the program still starts where ntdll lacks the function; the result is
// then null.
QueryFunction NativeQuery(const char* name) {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll ? reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, name)))
               : nullptr;
}

void IdentifyThroughNativeApi(HANDLE handle, GrepFileIdentity& identity) {
  static const QueryFunction queryFile = NativeQuery("NtQueryInformationFile");
  static const QueryFunction queryVolume = NativeQuery("NtQueryVolumeInformationFile");
  IoStatusBlock io;
  uint64_t index = 0;
  // A negative status means failure, and the identity then stays as it was.
  if (!queryFile || queryFile(handle, &io, &index, sizeof index, kFileInternalInformation) < 0) return;
  identity.known = true;
  identity.index = index;
  // FILE_FS_VOLUME_INFORMATION: creation time, serial number, label length, ...
  struct {
    LARGE_INTEGER creationTime;
    ULONG serialNumber;
    ULONG labelLength;
    BOOLEAN supportsObjects;
    WCHAR label[64];
  } volume;
  // The volume is asked separately and may fail alone; the index stays usable and SameFile then
  // skips the volume.
  if (queryVolume && queryVolume(handle, &io, &volume, sizeof volume, kFileFsVolumeInformation) >= 0) {
    identity.volumeKnown = true;
    identity.volume = volume.serialNumber;
  }
}

}  // namespace

GrepFileIdentity GrepIdentifyDescriptor(int fd) {
  GrepFileIdentity identity;
  HANDLE handle = fd >= 0 ? reinterpret_cast<HANDLE>(_get_osfhandle(fd)) : INVALID_HANDLE_VALUE;
  // Pipes and consoles have no file index to compare.
  if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK) return identity;
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) {
    IdentifyThroughNativeApi(handle, identity);
    return identity;
  }
  identity.known = identity.volumeKnown = true;
  identity.volume = info.dwVolumeSerialNumber;
  // Widened before the shift, which would otherwise lose the high half: high 1 and low 2 give
  // 0x100000002.
  identity.index = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  return identity;
}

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
  // A signal arriving before any data interrupts the read without a real error, so it is repeated.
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

GrepFileIdentity GrepIdentifyDescriptor(int fd) {
  GrepFileIdentity identity;
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return identity;
  identity.known = identity.volumeKnown = true;
  identity.volume = static_cast<uint64_t>(st.st_dev);
  identity.index = static_cast<uint64_t>(st.st_ino);
  return identity;
}
#endif

// An unidentified file equals nothing, not even itself. If either volume is unknown, the index
// alone decides.
bool SameFile(const GrepFileIdentity& a, const GrepFileIdentity& b) {
  return a.known && b.known && a.index == b.index &&
         (!a.volumeKnown || !b.volumeKnown || a.volume == b.volume);
}

long CTextFile::Read(char* buffer, size_t size, uint32_t* strideNewlines) {
  for (;;) {
    if (m_ended) return 0;
    size_t have = 0;
    // The held CR goes in front of the new bytes so that it can meet its LF; this is why size must
    // be at least 2.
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
      // Source and target may overlap, hence memmove. "a\r\nb" keeps "a", skips the CR, then moves
      // "\nb" down one byte, giving 3 bytes.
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
    // A final CR may belong to an LF not read yet: "ab\r" returns 2 bytes and holds the CR. After
    // Ctrl-Z nothing follows, so the CR is delivered.
    m_heldCR = !m_ended && n > 0 && buffer[n - 1] == '\r';
    if (m_heldCR) --n;
    // Folding shifted the bytes from the first unclean stride on, so their newlines are counted
    // again in their final places.
    if (strideNewlines)
      for (size_t from = clean * kNewlineStride; from < n; from += kNewlineStride)
        strideNewlines[from / kNewlineStride] =
            static_cast<uint32_t>(CountNewlines(buffer + from, buffer + (n - from < kNewlineStride ? n : from + kNewlineStride)));
    // Returning 0 would signal the end of the file. A read of just one CR therefore reads on, and
    // a leading Ctrl-Z ends through m_ended in the next round.
    if (n > 0) return static_cast<long>(n);
  }
}
