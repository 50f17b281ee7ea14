/*
 * Feeds the tree walk from CDirEnumeration, turning entry kinds into the walk's attributes, and
 * answers its questions about identity, joining and path length. On Windows the identity and
 * length questions go to a temporary CWin32DirSource.
 */
#include "engine_dir_source.h"

#include "dir_enum.h"

#ifdef _WIN32
#include "win32_dir_source.h"
#else
#include <sys/stat.h>
#endif

void CEngineDirSource::List(const std::string& directory, const std::string& mask,
                            const std::function<bool(const WalkEntry&)>& entry) {
  CDirEnumeration entries(directory, mask);
  DirEntry found;
  while (entries.Next(found)) {
    // Fresh for each entry, so one of kind kOther cannot inherit the attribute of the entry before
    // it.
    WalkEntry walked;
    walked.name = found.name;
    if (found.kind == DirEntryKind::kDirectory)
      walked.attributes = kEntryAttributeDirectory;
    else if (found.kind == DirEntryKind::kFile)
      walked.attributes = kEntryAttributeSearchable;
    if (!entry(walked)) return;
  }
}

DirIdentity CEngineDirSource::Identify(const std::string& directory) {
#ifdef _WIN32
  return CWin32DirSource().Identify(directory);
#else
  DirIdentity identity;
  struct stat st;
  // Follows links, so a directory reached by two paths yields one identity; on failure known is
  // not set.
  if (stat(directory.c_str(), &st) == 0) {
    identity.known = true;
    identity.volumeSerial = static_cast<uint32_t>(st.st_dev);
    identity.fileIndex = static_cast<uint64_t>(st.st_ino);
  }
  return identity;
#endif
}

std::string CEngineDirSource::Join(const std::string& directory, const std::string& name) {
  return JoinPath(directory, name);
}

int CEngineDirSource::PathTooLong(const std::string& directory) {
#ifdef _WIN32
  return CWin32DirSource().PathTooLong(directory);
#else
  return PathTooLongError(directory);
#endif
}
