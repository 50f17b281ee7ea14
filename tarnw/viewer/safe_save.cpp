#include "safe_save.h"

#include <cstdio>

namespace {

// The root keeps its slash, because "C:" alone means the current folder of that drive: "C:\a.txt"
// gives "C:\", while "C:\docs\a.txt" gives "C:\docs" and "a.txt" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return ".";
  if (slash == 0 || path[slash - 1] == ':') return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

bool WriteNewFile(const std::string& path, DWORD disposition, const FileWriter& write,
                  SaveResult& result) {
  HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    result.stage = SaveResult::kOpenFailed;
    result.error = ::GetLastError();
    return false;
  }
  // Flushing here brings out disk errors while the old file still exists.
  bool written = write(file) && ::FlushFileBuffers(file);
  // The error is read before CloseHandle, which could overwrite it.
  DWORD error = written ? 0 : ::GetLastError();
  if (!::CloseHandle(file) && written) {
    written = false;
    error = ::GetLastError();
  }
  if (!written) {
    result.stage = SaveResult::kWriteFailed;
    // A writer may fail without the system setting an error, as on a short write; the caller still
    // gets a nonzero number.
    result.error = error ? error : ERROR_WRITE_FAULT;
  }
  return written;
}

// A new, empty file beside the target whose full name fits in MAX_PATH: "~twXXXX.tmp", or
// "~twXXXX" where the folder leaves no room for the extension.
bool CreateTemporaryBeside(const std::string& folder, std::string& temp, DWORD& error) {
  const std::string prefix =
      folder.empty() || folder.back() == '\\' || folder.back() == '/' ? folder : folder + "\\";
  const size_t room = prefix.size() < MAX_PATH - 1 ? MAX_PATH - 1 - prefix.size() : 0;
  if (room < 7) {
    error = ERROR_FILENAME_EXCED_RANGE;
    return false;
  }
  const char* format = room >= 11 ? "~tw%04X.tmp" : "~tw%04X";
  const unsigned start = ::GetTickCount() ^ (::GetCurrentProcessId() << 8);
  for (unsigned i = 0; i < 0x10000; ++i) {
    char name[16];
    std::snprintf(name, sizeof(name), format, (start + i) & 0xFFFF);
    temp = prefix + name;
    HANDLE file = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ::CloseHandle(file);
      return true;
    }
    error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return false;
  }
  return false;
}

// Windows 95 exports no working MoveFileEx: it is looked up and its refusal accepted.
bool ReplacingMove(const std::string& from, const std::string& to, DWORD& error) {
  using MoveFileExFn = BOOL(WINAPI*)(LPCSTR, LPCSTR, DWORD);
  static const MoveFileExFn moveFileEx = reinterpret_cast<MoveFileExFn>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "MoveFileExA")));
  if (!moveFileEx) {
    error = ERROR_CALL_NOT_IMPLEMENTED;
    return false;
  }
  if (moveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
  error = ::GetLastError();
  return false;
}

}  // namespace

SaveResult SaveFileSafely(const std::string& path, const FileWriter& write, ReplaceMethod method) {
  SaveResult result;
  WIN32_FIND_DATAA old;
  HANDLE find = ::FindFirstFileA(path.c_str(), &old);
  const bool existed = find != INVALID_HANDLE_VALUE;
  if (existed) ::FindClose(find);

  std::string tempName;
  if (!CreateTemporaryBeside(FolderOf(path), tempName, result.error)) {
    result.stage = SaveResult::kOpenFailed;
    return result;
  }
  const char* temp = tempName.c_str();
  if (!WriteNewFile(temp, CREATE_ALWAYS, write, result)) {
    ::DeleteFileA(temp);
    return result;
  }
  if (existed) {
    // The new file takes the old one's creation time and, after the move, its attributes.
    HANDLE t = ::CreateFileA(temp, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (t != INVALID_HANDLE_VALUE) {
      ::SetFileTime(t, &old.ftCreationTime, nullptr, nullptr);
      ::CloseHandle(t);
    }
  }

  DWORD error = 0;
  bool moved = method == ReplaceMethod::kAuto && ReplacingMove(temp, path, error);
  if (!moved && (method == ReplaceMethod::kDeleteThenRename || error == ERROR_CALL_NOT_IMPLEMENTED)) {
    if (existed && !::DeleteFileA(path.c_str())) {
      error = ::GetLastError();
    } else if (::MoveFileA(temp, path.c_str())) {
      moved = true;
    } else {
      error = ::GetLastError();
      if (existed) result.keptTemp = temp;
    }
  }
  if (!moved) {
    result.stage = SaveResult::kReplaceFailed;
    result.error = error;
    if (result.keptTemp.empty()) ::DeleteFileA(temp);
    return result;
  }
  if (existed) ::SetFileAttributesA(path.c_str(), old.dwFileAttributes);
  return result;
}
