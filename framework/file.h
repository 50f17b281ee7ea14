// A file opened through the system with the framework's file errors: Open reports into a
// CFileException, Read and Write throw one.
#pragma once
#include <windows.h>

#include <string>

#include "exceptions.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeCreate = 0x1000,  // create, or truncate an existing file
  };

  CFile() = default;
  ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // FALSE when it cannot be opened; error (if given) then holds the cause and the name.
  BOOL Open(const std::string& path, UINT flags, CFileException* error = nullptr);
  // Reads up to count bytes; returns the bytes read (0 at the end).
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);
  void Close();
  bool IsOpen() const { return m_hFile != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return m_hFile; }

 private:
  HANDLE m_hFile = INVALID_HANDLE_VALUE;
  std::string m_strPath;
};
