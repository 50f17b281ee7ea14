/*
 * Finds out whether a path below a folder leads through a link, by two tests. First the attributes
 * of each component are read from the folder down; then the place the system reports for the
 * opened file is compared with the place that the folder and the names imply. The folder itself
 * may be reached through a link, since its own final path is the starting point. Where the second
 * test cannot be made, the answer is false.
 */
#include "links.h"

#include <windows.h>

#include "system_functions.h"
#include "text.h"
#include "uninst_paths.h"

namespace {

using GetFinalPathFn = DWORD(WINAPI*)(HANDLE, LPSTR, DWORD, DWORD);
using GetLongPathFn = DWORD(WINAPI*)(LPCSTR, LPSTR, DWORD);

// Where the file system puts an existing file or folder, as a plain path; empty when it
// cannot say.
std::string FinalPath(GetFinalPathFn finalPath, const std::string& path) {
  // Asking for no access and sharing everything lets a file open that others hold; the backup flag
  // is what lets a folder open. Links are followed, which is the point of the call.
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::string();
  char buf[MAX_PATH * 2] = "";
  DWORD n = finalPath(h, buf, sizeof(buf), 0);
  CloseHandle(h);
  if (n == 0 || n >= sizeof(buf)) return std::string();
  std::string p = buf;
  // Tested before the shorter prefix, which this one also starts with: \\?\UNC\srv\share becomes
  // \\srv\share.
  if (p.compare(0, 8, "\\\\?\\UNC\\") == 0) return "\\\\" + p.substr(8);
  if (p.compare(0, 4, "\\\\?\\") == 0) return p.substr(4);
  return p;
}

// The final path has long names, so a short one such as PROGRA~1 would look like a link. A path
// that cannot be converted comes back unchanged.
std::string LongPath(const std::string& path) {
  auto longPath = SystemFunction<GetLongPathFn>("kernel32.dll", "GetLongPathNameA");
  char buf[MAX_PATH * 2] = "";
  DWORD n = longPath ? longPath(path.c_str(), buf, sizeof(buf)) : 0;
  return n > 0 && n < sizeof(buf) ? std::string(buf) : path;
}

}  // namespace

bool PassesThroughLink(const std::string& within, const std::string& path) {
  std::string base = StripTrailingBackslash(within);
  if (!IsInsideDir(path, base)) return false;
  // Every component below within, down to the path itself.
  for (size_t pos = base.size() + (base.back() == '\\' ? 0 : 1);;) {
    size_t slash = path.find('\\', pos);
    DWORD attrs = GetFileAttributesA(path.substr(0, slash).c_str());
    if (attrs == INVALID_FILE_ATTRIBUTES) return false;  // nothing there to follow
    if (attrs & FILE_ATTRIBUTE_REPARSE_POINT) return true;
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  auto finalPath = SystemFunction<GetFinalPathFn>("kernel32.dll", "GetFinalPathNameByHandleA");
  if (!finalPath) return false;
  std::string baseFinal = FinalPath(finalPath, base);
  std::string longBase = LongPath(base), longPath = LongPath(path);
  if (baseFinal.empty() || !IsInsideDir(longPath, longBase)) return false;
  // If C:\App really lies at D:\Data\App, then C:\App\bin\x.dll is expected at
  // D:\Data\App\bin\x.dll.
  const std::string expected =
      StripTrailingBackslash(baseFinal) + "\\" + longPath.substr(StripTrailingBackslash(longBase).size() + 1);
  // The folder holding the path can always be opened; the path itself, when not held.
  std::string parentFinal = FinalPath(finalPath, ParentPath(path));
  if (!parentFinal.empty() && !EqualNoCase(parentFinal, ParentPath(expected))) return true;
  std::string own = FinalPath(finalPath, path);
  return !own.empty() && !EqualNoCase(own, expected);
}
