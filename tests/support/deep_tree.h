// A tree deeper than the system's paths reach, for the tests of what lies beyond the limit:
// made and removed through relative names (natively) or \\?\ names (Windows), which have no
// such limit.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

class CDeepTree {
 public:
  // The length from which the system's plain file functions refuse a path, the error number
  // they give, and the length of each level's name.
  static const size_t kLimit;
  static const int kTooLong;
  static const size_t kNameLength;
  // Whether the system's enumeration cannot list the directory (its pattern would be too long).
  static bool Unlistable(const std::string& directory);

  explicit CDeepTree(const std::string& root);
  CDeepTree(const CDeepTree&) = delete;
  CDeepTree& operator=(const CDeepTree&) = delete;
  // Removes everything it made.
  ~CDeepTree();

  // The directory of level `depth` (0 is the root), made as deep as needed; its full path.
  const std::string& Level(size_t depth);
  // Writes a file into the directory of level `depth`; its full path.
  std::string WriteFile(size_t depth, const std::string& name, const std::string& contents);

 private:
  struct Entry {
    size_t parent;
    std::string name;
    bool directory;
  };
  std::string Join(size_t parent, const std::string& name) const;
  bool MakeDirectory(size_t parent, const std::string& name);
  bool Create(size_t parent, const std::string& name, const std::string& contents);
  void Remove(const Entry& entry);

  std::vector<std::string> m_paths;
  std::vector<Entry> m_created;
  std::vector<int> m_fds;  // natively: each level's directory, open
};
