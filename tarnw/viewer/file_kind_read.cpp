// DetectFileKind over the system's files: the file is opened for reading only and shared.
#include "file_kind.h"

#include <windows.h>

FileKind DetectFileKind(const std::string& path, unsigned long* error) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    if (error) *error = ::GetLastError();
    return kFileKindUnreadable;
  }
  unsigned char head[kFileKindHeadBytes] = {};
  DWORD got = 0;
  if (!::ReadFile(file, head, sizeof(head), &got, nullptr)) got = 0;
  ::CloseHandle(file);
  return ClassifyFileStart(head, got);
}
