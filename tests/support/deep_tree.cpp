/*
 * Builds a chain of nested directories one level at a time, addressing each new entry so that the
 * length of the full path does not matter. The index in m_paths is the depth, and natively m_fds
 * runs parallel to it. Everything made is recorded in m_created, which the destructor walks to
 * clean up.
 */
#include "deep_tree.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#endif

#ifdef _WIN32
const size_t CDeepTree::kLimit = MAX_PATH;  // the ANSI functions' limit
const int CDeepTree::kTooLong = ERROR_FILENAME_EXCED_RANGE;
const size_t CDeepTree::kNameLength = 60;

// With MAX_PATH at 260, a directory of 256 characters is unlistable (256 + 4 = 260), while one of
// 255 still fits.
bool CDeepTree::Unlistable(const std::string& directory) { return directory.size() + 4 >= kLimit; }  // "\*.*"

namespace {
// The prefix switches off path normalisation, so the root must be absolute and use backslashes.
// Characters are widened one by one, which suits ASCII names.
std::wstring LongName(const std::string& path) { return L"\\\\?\\" + std::wstring(path.begin(), path.end()); }
}  // namespace

CDeepTree::CDeepTree(const std::string& root) { m_paths.push_back(root); }

std::string CDeepTree::Join(size_t parent, const std::string& name) const { return m_paths[parent] + "\\" + name; }

bool CDeepTree::MakeDirectory(size_t parent, const std::string& name) {
  return CreateDirectoryW(LongName(Join(parent, name)).c_str(), nullptr) != 0;
}

bool CDeepTree::Create(size_t parent, const std::string& name, const std::string& contents) {
  HANDLE h = CreateFileW(LongName(Join(parent, name)).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  BOOL ok = ::WriteFile(h, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == contents.size();
}

void CDeepTree::Remove(const Entry& e) {
  const std::wstring path = LongName(Join(e.parent, e.name));
  if (e.directory)
    RemoveDirectoryW(path.c_str());
  else
    DeleteFileW(path.c_str());
}

#else
const size_t CDeepTree::kLimit = PATH_MAX;
const int CDeepTree::kTooLong = ENAMETOOLONG;
const size_t CDeepTree::kNameLength = 200;

bool CDeepTree::Unlistable(const std::string& directory) { return directory.size() >= kLimit; }

CDeepTree::CDeepTree(const std::string& root) {
  m_paths.push_back(root);
  // The root's descriptor takes index 0, matching m_paths.
  m_fds.push_back(open(root.c_str(), O_RDONLY | O_DIRECTORY));
}

std::string CDeepTree::Join(size_t parent, const std::string& name) const { return m_paths[parent] + "/" + name; }

bool CDeepTree::MakeDirectory(size_t parent, const std::string& name) {
  if (mkdirat(m_fds[parent], name.c_str(), 0755) != 0) return false;
  // The new level is opened through its parent, so the next one can again be made by its short
  // name.
  m_fds.push_back(openat(m_fds[parent], name.c_str(), O_RDONLY | O_DIRECTORY));
  return true;
}

bool CDeepTree::Create(size_t parent, const std::string& name, const std::string& contents) {
  int fd = openat(m_fds[parent], name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
  close(fd);
  return ok;
}

// unlinkat removes a directory only when given AT_REMOVEDIR.
void CDeepTree::Remove(const Entry& e) { unlinkat(m_fds[e.parent], e.name.c_str(), e.directory ? AT_REMOVEDIR : 0); }
#endif

CDeepTree::~CDeepTree() {
  // Newest first, so a directory is empty when its turn comes; three entries go as 2, 1, 0. The
  // root was never recorded and stays. The descriptors must remain open until this loop ends,
  // because Remove uses them.
  for (size_t i = m_created.size(); i-- > 0;) Remove(m_created[i]);
#ifndef _WIN32
  for (int fd : m_fds) close(fd);
#endif
}

// The reference points into m_paths, so a later call that adds levels can invalidate it.
const std::string& CDeepTree::Level(size_t depth) {
  while (m_paths.size() <= depth) {
    // The first level has size 1 and is named with b's, the next with c's. On Windows each level
    // adds 61 characters, so a root of 40 reaches 284 at level 4.
    const std::string name(kNameLength, static_cast<char>('a' + m_paths.size() % 26));
    const size_t parent = m_paths.size() - 1;
    if (!MakeDirectory(parent, name)) break;
    m_created.push_back({parent, name, true});
    m_paths.push_back(Join(parent, name));
  }
  return m_paths[depth < m_paths.size() ? depth : m_paths.size() - 1];
}

std::string CDeepTree::WriteFile(size_t depth, const std::string& name, const std::string& contents) {
  Level(depth);
  // If depth 5 is asked for but only levels 0 to 3 exist, the file goes into level 3.
  const size_t at = depth < m_paths.size() ? depth : m_paths.size() - 1;  // as deep as it got
  if (Create(at, name, contents)) m_created.push_back({at, name, false});
  return Join(at, name);
}
