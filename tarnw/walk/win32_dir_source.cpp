#include "win32_dir_source.h"

#include <windows.h>

void CWin32DirSource::List(const std::string& directory, const std::string& mask,
                           const std::function<bool(const WalkEntry&)>& entry) {
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(JoinDirectory(directory, mask).c_str(), &data);
  // Whether nothing matched or the directory cannot be read, the callback is not run.
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    WalkEntry found;
    found.name = data.cFileName;
    found.attributes = data.dwFileAttributes;
    // The high half is widened first, since shifting a 32-bit value by 32 is undefined; high 1 and
    // low 0 give 4294967296 bytes.
    found.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    found.writeTime = (uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
    if (!entry(found)) break;
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

DirIdentity CWin32DirSource::Identify(const std::string& directory) {
  // Stays unknown unless the query succeeds, so CDirChain does not compare its zeros with another
  // directory's.
  DirIdentity identity;
  // Opening a directory needs backup semantics, which Windows 95 lacks: no identity there.
  HANDLE handle = CreateFileA(directory.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return identity;
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileInformationByHandle(handle, &info)) {
    identity.known = true;
    identity.volumeSerial = info.dwVolumeSerialNumber;
    identity.fileIndex = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  }
  CloseHandle(handle);
  return identity;
}

int CWin32DirSource::PathTooLong(const std::string& directory) {
  return Win32PathTooLongError(JoinDirectory(directory, "*.*"));
}

int Win32PathTooLongError(const std::string& path) {
  return path.size() >= MAX_PATH ? ERROR_FILENAME_EXCED_RANGE : 0;
}
