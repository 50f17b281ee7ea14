// An in-memory machine for the uninstaller's decisions: files, directories, use counts,
// registry keys with values and Program Manager items, all compared without regard to case.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "uninst_engine.h"

class CFakeSystem : public IUninstallSystem {
 public:
  void AddFile(const std::string& path);
  void AddDir(const std::string& path);
  void AddKey(const std::string& root, const std::string& path);
  void AddValue(const std::string& root, const std::string& key, const std::string& name);
  void SetCount(const std::string& path, unsigned long count);

  bool HasFile(const std::string& path) const;
  bool HasDir(const std::string& path) const;
  bool HasKey(const std::string& root, const std::string& path) const;
  bool HasValue(const std::string& root, const std::string& key, const std::string& name) const;
  bool HasCount(const std::string& path, unsigned long* count = nullptr) const;

  // An entry makes RemoveFile schedule the file instead of deleting it, but only if AddFile made
  // it too; otherwise the answer is Missing.
  std::set<std::string> inUse;        // files that cannot be deleted now
  std::set<std::string> progmanItems; // "GROUP@ITEM"
  // One text per step, such as "delete C:\App\a.txt" or "count C:\x.dll 2", so the order of
  // different kinds of steps can be compared.
  std::vector<std::string> operations; // every change, in order
  // Files in use and directories given to ScheduleDirRemoval, in the order of the requests.
  std::vector<std::string> scheduled;
  // CancelReplacement takes the entry out, so a second call for the same target adds no source.
  std::map<std::string, std::string> replacements;  // at the next start: TARGET -> source

  std::set<std::string> links;        // paths that are links (upper case)
  FileRemoval RemoveFile(const std::string& within, const std::string& path,
                         unsigned long& error) override;
  DirRemoval RemoveDir(const std::string& within, const std::string& path,
                       unsigned long& error) override;
  bool ScheduleDirRemoval(const std::string& path) override;
  bool CancelReplacement(const std::string& target, std::vector<std::string>& sources) override;
  std::map<std::string, std::pair<unsigned long long, unsigned long long>> stamps;  // PATH -> size, time
  bool FileStamp(const std::string& path, unsigned long long& size,
                 unsigned long long& writeTime) override;
  bool ReadSharedCount(const std::string& path, unsigned long& count) override;
  bool WriteSharedCount(const std::string& path, unsigned long count) override;
  bool DeleteSharedCount(const std::string& path) override;
  bool KeyExists(const std::string& root, const std::string& path) override;
  bool ValueExists(const std::string& root, const std::string& key,
                   const std::string& name) override;
  bool ReadString(const std::string& root, const std::string& key, const std::string& name,
                  std::string& value) override;
  bool ListKey(const std::string& root, const std::string& path, std::vector<std::string>& values,
               std::vector<std::string>& subkeys) override;
  std::map<std::string, std::string> strings;  // "ROOT\KEY\NAME" -> text
  bool DeleteValue(const std::string& root, const std::string& key,
                   const std::string& name) override;
  bool DeleteKey(const std::string& root, const std::string& path) override;
  bool RemoveProgmanItem(const std::string& group, const std::string& item) override;

 private:
  // A link at path or at a folder between within and path.
  bool ThroughLink(const std::string& within, const std::string& path) const;
  std::set<std::string> m_files, m_dirs, m_keys;
  std::map<std::string, std::set<std::string>> m_values;  // key -> value names
  std::map<std::string, unsigned long> m_counts;
};
