/*
 * Hands out the entries of one directory that match a mask, one per Next call, through two
 * implementations of the same class chosen at compile time. On Windows the system matches and
 * orders the names, and Next advances an open find handle. Elsewhere the constructor reads the
 * whole listing, filters it with WildcardMatches and sorts it, so Next only steps through that
 * list and settles each entry's kind. In both, a directory that cannot be listed makes the first
 * Next return false.
 */
#include "dir_enum.h"

#ifdef _WIN32
#include <windows.h>

#include "win32_dir_source.h"

struct CDirEnumeration::Impl {
  HANDLE find = INVALID_HANDLE_VALUE;
  bool first = true;
  WIN32_FIND_DATAA data;
};

CDirEnumeration::CDirEnumeration(const std::string& directory, const std::string& mask)
    : m_impl(new Impl) {
  // Opening the search already fetches the first entry into data, so first stays true until Next
  // has handed that entry out; advancing at once would lose it.
  m_impl->find = FindFirstFileA(JoinPath(directory, mask).c_str(), &m_impl->data);
}

CDirEnumeration::~CDirEnumeration() {
  if (m_impl->find != INVALID_HANDLE_VALUE) FindClose(m_impl->find);
}

bool CDirEnumeration::Next(DirEntry& entry) {
  if (m_impl->find == INVALID_HANDLE_VALUE) return false;
  if (!m_impl->first && !FindNextFileA(m_impl->find, &m_impl->data)) return false;
  m_impl->first = false;
  const DWORD searchable = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                           FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL |
                           FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_COMPRESSED;
  const DWORD attributes = m_impl->data.dwFileAttributes;
  entry.name = m_impl->data.cFileName;
  // Tested before the searchable bits because a directory can carry those too, for instance hidden
  // or read-only.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    entry.kind = DirEntryKind::kDirectory;
  else if (attributes & searchable)
    entry.kind = DirEntryKind::kFile;
  else
    entry.kind = DirEntryKind::kOther;
  return true;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    return directory + name;
  return directory + "\\" + name;
}

int PathTooLongError(const std::string& path) { return Win32PathTooLongError(path); }

#else
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

int Fold(unsigned char c) { return std::tolower(c); }

// '*' any run, '?' any one character; names compared without regard to ASCII case.
bool GlobMatches(const char* mask, const char* name) {
  const char* starMask = nullptr;
  const char* starName = nullptr;
  while (*name) {
    if (*mask == '*') {
      // Remembers the mask after the star and where its run began, empty at first. A later
      // mismatch lengthens the run by one character and retries: with "*ab" and "aab", 'b' fails
      // against the second 'a', the run takes the first 'a', and "ab" then matches. Only the
      // latest star needs keeping.
      starMask = ++mask;
      starName = name;
    } else if (*mask && (*mask == '?' || Fold(*mask) == Fold(*name))) {
      ++mask;
      ++name;
    } else if (starMask) {
      mask = starMask;
      name = ++starName;
    } else {
      return false;
    }
  }
  while (*mask == '*') ++mask;
  return *mask == '\0';
}

}  // namespace

bool WildcardMatches(const std::string& mask, const std::string& name) {
  if (mask == "*.*" || mask == "*") return true;
  if (GlobMatches(mask.c_str(), name.c_str())) return true;
  // "name.*" also matches a name without extension, and a trailing '.' means "no extension".
  if (mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0)
    return GlobMatches(mask.substr(0, mask.size() - 2).c_str(), name.c_str());
  // Mask "*." accepts "Makefile" here once its dot is dropped, while "a.txt" is refused because it
  // holds a dot.
  if (!mask.empty() && mask.back() == '.' && name.find('.') == std::string::npos)
    return GlobMatches(mask.substr(0, mask.size() - 1).c_str(), name.c_str());
  return false;
}

struct CDirEnumeration::Impl {
  struct Name {
    std::string text;
    unsigned char type;  // d_type
  };
  std::string directory;
  std::vector<Name> names;
  size_t next = 0;
};

namespace {

// The order of the Win32 enumeration on NTFS (and under Wine): names compared upper-cased.
bool ComesBefore(const std::string& a, const std::string& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    int ca = std::toupper(static_cast<unsigned char>(a[i]));
    int cb = std::toupper(static_cast<unsigned char>(b[i]));
    // Upper-casing matters for characters between the two letter ranges: 'a' counts as 65 and so
    // precedes '_' (95), which lower-casing would reverse.
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names that differ only in case, such as "A" and "a", can coexist here; comparing the raw bytes
  // gives them a fixed order.
  return a < b;
}

// Only links and entries whose type the listing leaves unknown cost a stat call.
DirEntryKind KindOf(const std::string& path, unsigned char type) {
  switch (type) {
    case DT_REG: return DirEntryKind::kFile;
    case DT_DIR: return DirEntryKind::kDirectory;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return DirEntryKind::kOther;
  }
  // Links to files are searched; links to directories are not walked (they could form a
  // cycle); a dangling link is listed as a file, whose opening then fails.
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return DirEntryKind::kFile;
  if (S_ISREG(st.st_mode)) return DirEntryKind::kFile;
  if (!S_ISDIR(st.st_mode)) return DirEntryKind::kOther;
  struct stat lst;
  // stat has followed any link, so lstat is needed to tell a real directory listed as DT_UNKNOWN
  // from a link to one.
  bool isLink = lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
  return isLink ? DirEntryKind::kOther : DirEntryKind::kDirectory;
}

}  // namespace

CDirEnumeration::CDirEnumeration(const std::string& directory, const std::string& mask)
    : m_impl(new Impl) {
  m_impl->directory = directory;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return;
  while (struct dirent* d = readdir(dir))
    if (WildcardMatches(mask, d->d_name)) m_impl->names.push_back({d->d_name, d->d_type});
  closedir(dir);
  std::sort(m_impl->names.begin(), m_impl->names.end(),
            [](const Impl::Name& a, const Impl::Name& b) { return ComesBefore(a.text, b.text); });
}

CDirEnumeration::~CDirEnumeration() = default;

bool CDirEnumeration::Next(DirEntry& entry) {
  if (m_impl->next >= m_impl->names.size()) return false;
  const Impl::Name& name = m_impl->names[m_impl->next++];
  entry.name = name.text;
  entry.kind = KindOf(JoinPath(m_impl->directory, name.text), name.type);
  return true;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == '/') return directory + name;
  return directory + "/" + name;
}

// PATH_MAX counts the terminating NUL, so a path of PATH_MAX characters is already too long.
int PathTooLongError(const std::string& path) { return path.size() >= PATH_MAX ? ENAMETOOLONG : 0; }
#endif
