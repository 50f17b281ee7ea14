// The framework's exceptions: each knows its standard text and can report itself in a
// message box through the prompts. Memory exhaustion is std::bad_alloc, reported with the
// framework's memory message.
#pragma once
#include <windows.h>

#include <string>

class CException {
 public:
  virtual ~CException() = default;
  virtual std::string GetErrorMessage() const = 0;
  // Shows the standard text (caption: the application's title); returns the answer.
  int ReportError(UINT type = MB_OK | MB_ICONEXCLAMATION, HWND owner = nullptr) const;
};

class CFileException : public CException {
 public:
  enum Cause {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };

  explicit CFileException(int cause = none, LONG osError = -1, std::string fileName = {})
      : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}

  int m_cause;
  LONG m_lOsError;
  std::string m_strFileName;

  // The cause of a system error code (GetLastError).
  static int OsErrorToCause(LONG osError);
  [[noreturn]] static void ThrowOsError(LONG osError, const std::string& fileName);
  // The standard text of the cause, naming the file.
  std::string GetErrorMessage() const override;
};

// Inside a catch block: reports the exception being handled with its own text (the
// memory message for std::bad_alloc) and returns.
void ReportCurrentException(HWND owner = nullptr);

// The framework's string resource id (framework_res.h), or "" when it is missing.
std::string FrameworkString(unsigned id);
// The same with its "%s" replaced by arg.
std::string FrameworkString(unsigned id, const std::string& arg);
