// Enumerating the entries of one directory that match a wildcard mask, with the rules of the
// Win32 enumeration: case-insensitive, '*' and '?', "*.*" matching every name, and only
// the long name compared. Natively those rules are reproduced over the directory listing.
#pragma once
#include <memory>
#include <string>

enum class DirEntryKind {
  kFile,       // searched
  kDirectory,  // walked into when recursing
  kOther,      // neither: sockets, FIFOs, devices, entries without a searchable attribute
};

struct DirEntry {
  std::string name;
  DirEntryKind kind;
};

class CDirEnumeration {
 public:
  // Lists `directory` (a full path) for `mask`; a missing directory lists nothing.
  CDirEnumeration(const std::string& directory, const std::string& mask);
  CDirEnumeration(const CDirEnumeration&) = delete;
  CDirEnumeration& operator=(const CDirEnumeration&) = delete;
  ~CDirEnumeration();

  bool Next(DirEntry& entry);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The directory and the name joined with the platform's separator.
std::string JoinPath(const std::string& directory, const std::string& name);

// The system's "name too long" error number when `path` is too long for the system's file
// functions (MAX_PATH for the ANSI functions on Windows, PATH_MAX natively), else 0.
int PathTooLongError(const std::string& path);

#ifndef _WIN32
// Win32's wildcard rules for long names.
bool WildcardMatches(const std::string& mask, const std::string& name);
#endif
