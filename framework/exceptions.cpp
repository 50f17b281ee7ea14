/*
 * Turns failures into message boxes. A system error code is mapped to a cause, the cause selects a
 * string resource, and the file name is put into that text. Throwing code enters through
 * ThrowOsError, while a catch block can hand whatever it caught to ReportCurrentException, which
 * picks the text by exception type. Texts come through the application object when there is one,
 * otherwise straight from the executable's resources.
 */
#include "exceptions.h"

#include <exception>
#include <new>

#include "app.h"
#include "framework_res.h"
#include "prompts.h"

std::string FrameworkString(unsigned id) {
  CWinApp* app = TheApp();
  if (app) return app->LoadString(id);
  char buf[512] = {};
  // LoadStringA returns 0 for an unknown id, which gives an empty string, and cuts a text to the
  // 511 characters that fit.
  int n = ::LoadStringA(GetModuleHandleA(nullptr), id, buf, sizeof(buf));
  return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string FrameworkString(unsigned id, const std::string& arg) {
  std::string text = FrameworkString(id);
  size_t at = text.find("%s");
  // Just the first "%s" is replaced, and arg goes in as plain text, so a percent sign in a file
  // name is not read as a format.
  if (at != std::string::npos) text.replace(at, 2, arg);
  return text;
}

int CException::ReportError(UINT type, HWND owner) const {
  return AppMessageBox(GetErrorMessage(), type, owner);
}

int CFileException::OsErrorToCause(LONG osError) {
  switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NETWORK_ACCESS_DENIED: return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_CANNOT_MAKE: return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG osError, const std::string& fileName) {
  throw CFileException(OsErrorToCause(osError), osError, fileName);
}

std::string CFileException::GetErrorMessage() const {
  // m_cause can hold any int, so a value outside the enum becomes genericException. The string ids
  // must follow the order of Cause: diskFull is 13 and reads IDS_FW_FILE_FIRST + 13.
  int cause = (m_cause >= none && m_cause <= endOfFile) ? m_cause : genericException;
  std::string name = m_strFileName.empty() ? FrameworkString(IDS_FW_UNTITLED) : m_strFileName;
  return FrameworkString(IDS_FW_FILE_FIRST + static_cast<unsigned>(cause), name);
}

void ReportCurrentException(HWND owner) {
  try {
    // Rethrows the current exception to sort it by type; outside a catch block this would end the
    // program.
    throw;
  } catch (const CException& e) {
    e.ReportError(MB_OK | MB_ICONEXCLAMATION, owner);
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler has to come first.
    AppMessageBox(FrameworkString(IDS_FW_OUT_OF_MEMORY), MB_OK | MB_ICONSTOP, owner);
  } catch (const std::exception& e) {
    AppMessageBox(FrameworkString(IDS_FW_UNEXPECTED, e.what()), MB_OK | MB_ICONSTOP, owner);
  } catch (...) {
    AppMessageBox(FrameworkString(IDS_FW_UNEXPECTED, "?"), MB_OK | MB_ICONSTOP, owner);
  }
}
