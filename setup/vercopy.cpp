/*
 * Installs one file, but leaves an installed copy in place when it is at least as new as the
 * source. MyVerInstallFile first makes sure the source exists, then lets CompareVersions decide by
 * file version, with the files' dates as the fallback. Only after that is the old copy deleted and
 * the new one copied, so a refused installation leaves the old file untouched. Each step is
 * written to the session's log, and the VIF_* result tells why a file was not installed.
 */
#include "vercopy.h"

#include <vector>

#include "session.h"
#include "text.h"

namespace {

// Errors that mean a file's version information cannot be read at all. Both files were
// found just before: "file not found" is what the version library of Windows 95 answers for
// a file without version information (NT answers 1812), so it is no read error.
bool IsReadError(DWORD e) {
  // Other codes count as "no version information", and CompareVersions then goes on: to the dates
  // for the source, straight to copying for the installed file.
  switch (e) {
    case 4: case 5: case 14: case 18: case 32: case 54: return true;
    default: return false;
  }
}

// VS_FIXEDFILEINFO of a file; false when it cannot be read or queried.
enum class VersionRead { kOk, kInfoFailed, kQueryFailed };

// The size must come from GetFileVersionInfoSizeA for the same path. The queried block points into
// the local buffer, so it is copied to out before the buffer goes away. Its length is checked
// first, as a shorter block would be read past its end.
VersionRead ReadFixedInfo(const std::string& path, DWORD size, VS_FIXEDFILEINFO& out) {
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(const_cast<char*>(path.c_str()), 0, size, data.data()))
    return VersionRead::kInfoFailed;
  void* block = nullptr;
  UINT len = 0;
  if (!VerQueryValueA(data.data(), const_cast<char*>("\\"), &block, &len) || !block ||
      len < sizeof(VS_FIXEDFILEINFO))
    return VersionRead::kQueryFailed;
  out = *static_cast<VS_FIXEDFILEINFO*>(block);
  return VersionRead::kOk;
}

// The search handle is needed only for the first match. The found data is a plain structure and
// stays usable after the handle is closed.
bool FindFile(const std::string& path, WIN32_FIND_DATAA& data) {
  HANDLE h = FindFirstFileA(path.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FindClose(h);
  return true;
}

// What the comparison leads to: copy the file, let the file dates decide, or stop with the VIF_*
// result already set.
enum class Decision { kCopy, kByDate, kResult };

// The comparison of both copies' versions; kResult sets result.
Decision CompareVersions(CSetupSession& s, const std::string& src, const std::string& existing,
                         DWORD& result) {
  DWORD handle = 0;
  DWORD srcSize = GetFileVersionInfoSizeA(const_cast<char*>(src.c_str()), &handle);
  if (srcSize == 0) {
    DWORD e = GetLastError();
    s.Log("\t\tFailed to get version info size on src. Error %d\n", static_cast<int>(e));
    if (IsReadError(e)) {
      result = VIF_CANNOTREADSRC;
      return Decision::kResult;
    }
    return Decision::kByDate;
  }
  VS_FIXEDFILEINFO srcInfo = {}, dstInfo = {};
  switch (ReadFixedInfo(src, srcSize, srcInfo)) {
    case VersionRead::kInfoFailed:
      s.Log("\t\tFailed to get version information on src.\n");
      return Decision::kByDate;
    case VersionRead::kQueryFailed:
      s.Log("\t\tsrc: VerQueryValue() failed.\n");
      return Decision::kByDate;
    case VersionRead::kOk:
      break;
  }
  DWORD dstSize = GetFileVersionInfoSizeA(const_cast<char*>(existing.c_str()), &handle);
  if (dstSize == 0) {
    DWORD e = GetLastError();
    s.Log("\t\tFailed to get version info size on dst. Error %d\n", static_cast<int>(e));
    if (IsReadError(e)) {
      result = VIF_CANNOTREADDST;
      return Decision::kResult;
    }
    return Decision::kCopy;  // an installed copy without version information
  }
  switch (ReadFixedInfo(existing, dstSize, dstInfo)) {
    case VersionRead::kInfoFailed:
      s.Log("\t\tFailed to get version information on dst.\n");
      return Decision::kByDate;
    case VersionRead::kQueryFailed:
      s.Log("\t\tdst: VerQueryValue() failed.\n");
      return Decision::kByDate;
    case VersionRead::kOk:
      break;
  }
  s.Log("\t\tComparsion are done by file version.\n");
  s.Log("\t\tsrc=(%u,%u) dst=(%u,%u).\n", static_cast<unsigned>(srcInfo.dwFileVersionMS),
        static_cast<unsigned>(srcInfo.dwFileVersionLS),
        static_cast<unsigned>(dstInfo.dwFileVersionMS),
        static_cast<unsigned>(dstInfo.dwFileVersionLS));
  bool dstNotLower = dstInfo.dwFileVersionMS > srcInfo.dwFileVersionMS ||
                     (dstInfo.dwFileVersionMS == srcInfo.dwFileVersionMS &&
                      dstInfo.dwFileVersionLS >= srcInfo.dwFileVersionLS);
  if (dstNotLower) {
    s.Log("\t\tDst are more up to date than src.\n");
    result = VIF_MISMATCH | VIF_SRCOLD;
    return Decision::kResult;
  }
  return Decision::kCopy;
}

}  // namespace

DWORD MyVerInstallFile(CSetupSession& s, DWORD flags, const std::string& srcName,
                       const std::string& destName, const std::string& srcDir,
                       const std::string& destDir, const std::string& existingDir) {
  s.Log("\t  MyVerInstallFile(%s --> %s)\n", srcName.c_str(), destName.c_str());
  const std::string src = srcDir + "\\" + srcName;
  const std::string existing = existingDir + "\\" + destName;
  const std::string target = destDir + "\\" + destName;
  // An empty directory or a name without a backslash stands for "no installed copy", which skips
  // both the comparison and the deletion.
  const bool haveExistingDir = existingDir.find('\\') != std::string::npos;
  const bool force = (flags & kViffForceInstall) != 0;
  s.Log("\t\tSrc = %s\n", src.c_str());
  s.Log("\t\tDst = %s\n", existing.c_str());

  WIN32_FIND_DATAA srcData, dstData;
  if (!FindFile(src, srcData)) {
    s.Log("\t\t**VIF_CANNOTREADSRC\n");
    return VIF_CANNOTREADSRC;
  }
  s.Log("\t\tSrc exist.\n");

  // A forced installation skips the comparison altogether and so replaces a newer copy as well.
  if (haveExistingDir && !force && FindFile(existing, dstData)) {
    s.Log("\t\tDst exist\n");
    DWORD result = 0;
    Decision d = CompareVersions(s, src, existing, result);
    if (d == Decision::kResult) return result;
    if (d == Decision::kByDate) {
      s.Log("\t\tComparsion are defaulting to file date...\n");
      // Equal write times also keep the installed file; only a strictly later source is copied.
      if (CompareFileTime(&srcData.ftLastWriteTime, &dstData.ftLastWriteTime) <= 0) {
        s.Log("\t\tDst are newer than the install file.\n");
        return VIF_SRCOLD;
      }
    }
  }

  s.Log("\t\tPrepering for copy...\n");
  // The installed copy may lie in another directory than destDir, where the copy below would not
  // overwrite it, so it is deleted separately. Forcing does not turn this off; only
  // kViffDontDeleteOld does.
  if (haveExistingDir && !(flags & kViffDontDeleteOld)) {
    s.Log("\t\tOld file must (eventually) be deleted... ");
    DWORD attrs = GetFileAttributesA(existing.c_str());
    // Windows refuses to delete a read-only file. The attribute is cleared only when forced,
    // otherwise the file stays as it is and the call ends with VIF_WRITEPROT.
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) {
      if (!force) {
        s.Log("Not called with permission to delete readonly files... Aborting operation.\n");
        return VIF_WRITEPROT;
      }
      SetFileAttributesA(existing.c_str(), attrs & ~FILE_ATTRIBUTE_READONLY);
      s.Log("File is prepered for delete... ");
    }
    if (!DeleteFileA(existing.c_str())) {
      DWORD e = GetLastError();
      // No old copy to delete is a normal case, such as a forced installation onto a system
      // without the file.
      if (e != ERROR_FILE_NOT_FOUND) {
        s.Log(" **Failed. Error code %d\n", static_cast<int>(e));
        // The attributes were read before the deletion was tried. A system file is reported as in
        // use whatever the error code was.
        if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_SYSTEM)) {
          s.Log("\t\tSystem attribute on file.. Assuming file in use...\n");
          return VIF_FILEINUSE;
        }
        s.Log("\t\t**Aborting operation du to error.\n");
        switch (e) {
          // A sharing violation means another process has the file open: in use, as 5.
          case ERROR_ACCESS_DENIED:
          case ERROR_SHARING_VIOLATION:
            return VIF_CANNOTDELETE | VIF_FILEINUSE;
          case 3: case 4: case 14: case 18: case 54:
            return VIF_CANNOTDELETE;
          default:
            break;
        }
      }
    }
  }

  // FALSE lets the copy overwrite a file already present at the target, which is needed when the
  // old one was not deleted.
  if (CopyFileA(src.c_str(), target.c_str(), FALSE)) {
    s.Log("\t\tFile installed OK.\n");
    return 0;
  }
  // Fetched before Message and Log run, since the calls they make may change the thread's last
  // error.
  DWORD e = GetLastError();
  s.Message(Format("%s --> %s\r\nCopy failed.", src.c_str(), target.c_str()));
  s.Log("\t\tcBuf Error code %d\n", static_cast<int>(e));
  switch (e) {
    case ERROR_FILE_NOT_FOUND: return VIF_CANNOTREADSRC;
    case ERROR_ACCESS_DENIED: return VIF_ACCESSVIOLATION;
    // Carries VIF_FILEINUSE as well, the same flag the deletion step returns for an open file.
    case ERROR_SHARING_VIOLATION: return VIF_SHARINGVIOLATION | VIF_FILEINUSE;
    default: return VIF_CANNOTCREATE;
  }
}
