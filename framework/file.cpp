/*
 * Wraps one system file handle, turning the open flags into CreateFileA arguments and failures
 * into CFileException. INVALID_HANDLE_VALUE marks the closed state, which Open, Close and the
 * destructor rely on.
 */
#include "file.h"

CFile::~CFile() {
  if (IsOpen()) ::CloseHandle(m_hFile);
}

BOOL CFile::Open(const std::string& path, UINT flags, CFileException* error) {
  Close();
  DWORD access = GENERIC_READ;
  // The flags split into fields: 0x1011 gives write access from the low two bits, no sharing from
  // 0x10, and CREATE_ALWAYS from 0x1000.
  if ((flags & 3) == modeWrite) access = GENERIC_WRITE;
  if ((flags & 3) == modeReadWrite) access = GENERIC_READ | GENERIC_WRITE;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  switch (flags & 0x70) {
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    default: break;
  }
  DWORD disposition = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
  m_hFile = ::CreateFileA(path.c_str(), access, share, nullptr, disposition,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
  if (m_hFile == INVALID_HANDLE_VALUE) {
    if (error) {
      // The error code is fetched first, before another system call can replace it.
      LONG os = static_cast<LONG>(::GetLastError());
      *error = CFileException(CFileException::OsErrorToCause(os), os, path);
    }
    return FALSE;
  }
  m_strPath = path;
  return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
  DWORD got = 0;
  if (!::ReadFile(m_hFile, buffer, count, &got, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strPath);
  return got;
}

void CFile::Write(const void* buffer, UINT count) {
  DWORD written = 0;
  if (!::WriteFile(m_hFile, buffer, count, &written, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strPath);
  // A short write counts as a full disk, whereas Read simply returns a short count.
  if (written != count) throw CFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strPath);
}

void CFile::Close() {
  if (IsOpen()) ::CloseHandle(m_hFile);
  // Resetting the handle keeps a later Close or the destructor from closing it twice.
  m_hFile = INVALID_HANDLE_VALUE;
}

