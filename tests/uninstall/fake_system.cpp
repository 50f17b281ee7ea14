/*
 * Plays the machine to the uninstaller from sets and maps, so a run can be checked without
 * touching a disk or registry. A test fills the state through the Add methods, SetCount and the
 * public containers, lets the engine call the overrides, then looks at what is left and at the
 * operations log. Names are stored and looked up in upper case, while the log keeps the spelling
 * the caller passed. Setup calls are not logged; a removal that finds nothing normally isn't
 * either, DeleteKey being the exception.
 */
#include "fake_system.h"

#include "text.h"
#include "uninst_paths.h"

namespace {
std::string K(const std::string& root, const std::string& path) { return ToUpper(root + "\\" + path); }
}  // namespace

void CFakeSystem::AddFile(const std::string& path) { m_files.insert(ToUpper(path)); }
void CFakeSystem::AddDir(const std::string& path) { m_dirs.insert(ToUpper(path)); }
// An empty path adds nothing, so a root by itself is not a key here. "Software\A" adds both
// ROOT\SOFTWARE\A and ROOT\SOFTWARE.
void CFakeSystem::AddKey(const std::string& root, const std::string& path) {
  // Like RegCreateKeyEx: every level up to the key exists.
  std::string p = path;
  while (!p.empty()) {
    m_keys.insert(K(root, p));
    p = ParentPath(p);
  }
}
void CFakeSystem::AddValue(const std::string& root, const std::string& key, const std::string& name) {
  AddKey(root, key);
  m_values[K(root, key)].insert(ToUpper(name));
}
void CFakeSystem::SetCount(const std::string& path, unsigned long count) { m_counts[ToUpper(path)] = count; }

bool CFakeSystem::HasFile(const std::string& path) const { return m_files.count(ToUpper(path)) > 0; }
bool CFakeSystem::HasDir(const std::string& path) const { return m_dirs.count(ToUpper(path)) > 0; }
bool CFakeSystem::HasKey(const std::string& root, const std::string& path) const {
  return m_keys.count(K(root, path)) > 0;
}
bool CFakeSystem::HasValue(const std::string& root, const std::string& key,
                           const std::string& name) const {
  auto it = m_values.find(K(root, key));
  return it != m_values.end() && it->second.count(ToUpper(name)) > 0;
}
// The count is written only when an entry exists; a null pointer just asks whether there is one.
bool CFakeSystem::HasCount(const std::string& path, unsigned long* count) const {
  auto it = m_counts.find(ToUpper(path));
  if (it == m_counts.end()) return false;
  if (count) *count = it->second;
  return true;
}

// Climbs from path towards within and stops once outside it, so a path that does not lie below
// within gives false without a look at links.
bool CFakeSystem::ThroughLink(const std::string& within, const std::string& path) const {
  for (std::string p = path; IsInsideDir(p, within); p = ParentPath(p))
    if (links.count(ToUpper(p))) return true;
  return false;
}

FileRemoval CFakeSystem::RemoveFile(const std::string& within, const std::string& path,
                                    unsigned long& error) {
  // The link test comes before the existence test: a path reached through a link gives Link even
  // when no such file was added.
  if (ThroughLink(within, path)) return FileRemoval::Link;
  if (!m_files.count(ToUpper(path))) return FileRemoval::Missing;
  // The file stays in m_files, as it would until the restart, so RemoveDir on its folder still
  // answers NotEmpty.
  if (inUse.count(ToUpper(path))) {
    scheduled.push_back(path);
    operations.push_back("schedule " + path);
    return FileRemoval::Scheduled;
  }
  m_files.erase(ToUpper(path));
  operations.push_back("delete " + path);
  return FileRemoval::Removed;
}

DirRemoval CFakeSystem::RemoveDir(const std::string& within, const std::string& path,
                                  unsigned long& error) {
  if (ThroughLink(within, path)) return DirRemoval::Link;
  if (!m_dirs.count(ToUpper(path))) return DirRemoval::Missing;
  // Files and folders are separate sets, and AddFile creates no folder, so both must be searched
  // for something below path.
  for (const std::string& f : m_files)
    if (IsInsideDir(f, path)) return DirRemoval::NotEmpty;
  for (const std::string& d : m_dirs)
    if (IsInsideDir(d, path)) return DirRemoval::NotEmpty;
  m_dirs.erase(ToUpper(path));
  operations.push_back("rmdir " + path);
  return DirRemoval::Removed;
}

bool CFakeSystem::FileStamp(const std::string& path, unsigned long long& size,
                            unsigned long long& writeTime) {
  if (!m_files.count(ToUpper(path))) return false;
  auto it = stamps.find(ToUpper(path));
  // A file without an entry in stamps still succeeds, with size 0 and time 0.
  size = it == stamps.end() ? 0 : it->second.first;
  writeTime = it == stamps.end() ? 0 : it->second.second;
  return true;
}

// Only records the request: the folder stays in m_dirs, and neither its existence nor its contents
// are checked.
bool CFakeSystem::ScheduleDirRemoval(const std::string& path) {
  scheduled.push_back(path);
  operations.push_back("schedule " + path);
  return true;
}

bool CFakeSystem::CancelReplacement(const std::string& target, std::vector<std::string>& sources) {
  auto it = replacements.find(ToUpper(target));
  // Nothing pending counts as success, with sources left as it was.
  if (it == replacements.end()) return true;
  sources.push_back(it->second);
  operations.push_back("cancel " + it->second + " -> " + target);
  replacements.erase(it);
  return true;
}

bool CFakeSystem::ReadSharedCount(const std::string& path, unsigned long& count) {
  return HasCount(path, &count);
}
// A count of 0 is stored like any other; the entry goes only through DeleteSharedCount.
bool CFakeSystem::WriteSharedCount(const std::string& path, unsigned long count) {
  m_counts[ToUpper(path)] = count;
  operations.push_back(Format("count %s %lu", path.c_str(), count));
  return true;
}
bool CFakeSystem::DeleteSharedCount(const std::string& path) {
  if (!m_counts.erase(ToUpper(path))) return false;
  operations.push_back("uncount " + path);
  return true;
}

bool CFakeSystem::KeyExists(const std::string& root, const std::string& path) {
  return HasKey(root, path);
}
bool CFakeSystem::ValueExists(const std::string& root, const std::string& key,
                              const std::string& name) {
  return HasValue(root, key, name);
}
bool CFakeSystem::ReadString(const std::string& root, const std::string& key,
                             const std::string& name, std::string& value) {
  auto it = strings.find(K(root, key + "\\" + name));
  // Text in strings alone is not enough: the value must also have been added, so deleting the
  // value hides its text.
  if (!HasValue(root, key, name) || it == strings.end()) return false;
  value = it->second;
  return true;
}
bool CFakeSystem::ListKey(const std::string& root, const std::string& path,
                          std::vector<std::string>& values, std::vector<std::string>& subkeys) {
  if (!HasKey(root, path)) return false;
  for (const std::string& v : m_values[K(root, path)]) values.push_back(v);
  // Only direct children count: with A, A\B and A\B\C present, listing A gives B. Names come back
  // in upper case.
  for (const std::string& k : m_keys)
    if (EqualNoCase(ParentPath(k), K(root, path))) subkeys.push_back(LastComponent(k));
  return true;
}
bool CFakeSystem::DeleteValue(const std::string& root, const std::string& key,
                              const std::string& name) {
  if (!m_values[K(root, key)].erase(ToUpper(name))) return false;
  operations.push_back("delvalue " + root + "\\" + key + "\\" + name);
  return true;
}
bool CFakeSystem::DeleteKey(const std::string& root, const std::string& path) {
  std::string k = K(root, path);
  for (auto it = m_keys.begin(); it != m_keys.end();) {
    if (*it == k || IsInsideDir(*it, k)) {
      // Values go first, because erasing the key ends the string that the iterator refers to.
      m_values.erase(*it);
      it = m_keys.erase(it);
    } else {
      ++it;
    }
  }
  // Logged, and reported as success, even when no key matched.
  operations.push_back("delkey " + root + "\\" + path);
  return true;
}
bool CFakeSystem::RemoveProgmanItem(const std::string& group, const std::string& item) {
  if (!progmanItems.erase(ToUpper(group + "@" + item))) return false;
  operations.push_back("progman " + group + "@" + item);
  return true;
}
