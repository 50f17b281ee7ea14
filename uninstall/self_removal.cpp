/*
 * Two halves of one job that run in two processes. The first copies the program to the temporary
 * directory and starts the copy with a handle to the running process; the second waits on that
 * handle, then deletes the file and the directory. A file that stays locked is left to the next
 * start of Windows.
 */
#include "self_removal.h"

#include <windows.h>

#include "text.h"

bool StartSelfRemoval(const std::string& selfPath, const std::string& dirToRemove) {
  char temp[MAX_PATH];
  DWORD n = GetTempPathA(sizeof(temp), temp);
  if (n == 0 || n >= sizeof(temp)) return false;
  std::string tempDir = temp;
  std::string copy = Format("%s%sTarnwUninst%lu.exe", tempDir.c_str(),
                            tempDir.back() == '\\' ? "" : "\\", GetCurrentProcessId());
  if (!CopyFileA(selfPath.c_str(), copy.c_str(), FALSE)) return false;
  MoveFileExA(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);

  // GetCurrentProcess gives a pseudo handle that would mean the copy itself when used there, so a
  // real, inheritable one is made. It must stay open until CreateProcess has run; the copy
  // inherits it under the same value.
  HANDLE self = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                       SYNCHRONIZE, TRUE, 0)) {
    DeleteFileA(copy.c_str());
    return false;
  }
  std::string cmdLine = Format("\"%s\" /FINISH=%lu \"%s\" \"%s\"", copy.c_str(),
                               static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(self)),
                               selfPath.c_str(), dirToRemove.c_str());
  STARTUPINFOA si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  // Run from the temporary directory: a current directory inside the installation keeps it.
  BOOL started = CreateProcessA(copy.c_str(), &cmdLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                tempDir.c_str(), &si, &pi);
  CloseHandle(self);
  if (!started) {
    DeleteFileA(copy.c_str());
    return false;
  }
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return true;
}

int FinishSelfRemoval(unsigned long waitHandle, const std::string& file, const std::string& dir) {
  HANDLE process = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(waitHandle));
  WaitForSingleObject(process, 60000);
  CloseHandle(process);
  bool removed = false;
  // The image file can stay locked for a moment after its process ends.
  for (int attempt = 0; attempt < 50 && !removed; ++attempt) {
    // 50 tries 100 ms apart give about 5 seconds. A file already missing counts as removed.
    removed = DeleteFileA(file.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND;
    if (!removed) Sleep(100);
  }
  if (!removed) MoveFileExA(file.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  // RemoveDirectory takes only an empty directory. It is scheduled only when the file was, and
  // after it, since Windows works through scheduled operations in order.
  if (!dir.empty() && !RemoveDirectoryA(dir.c_str()) && !removed)
    MoveFileExA(dir.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  return removed ? 0 : 1;
}
