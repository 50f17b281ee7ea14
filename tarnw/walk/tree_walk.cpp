/*
 * Walks a directory tree depth first and gives the visitor a directory's matches before those of
 * its subdirectories. Walk puts the directory on the chain, lists the matches, recurses through
 * WalkSubdirectories and takes it off again. A false result travels up the whole recursion and
 * means that the visitor's Continue ended the walk; a directory that is unreachable, looping or
 * too deep is passed over with true.
 */
#include "tree_walk.h"

namespace {

// A drive letter without a separator counts too: "C:*.txt" is split into "C:" and "*.txt".
bool IsAbsolute(const std::string& path) {
  return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

// The directory part of an absolute specification, up to its last separator.
std::string DirectoryOf(const std::string& path) {
  std::string::size_type cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return path.substr(0, 2);
  return path.substr(0, cut);
}

// The entries a directory lists for itself and its parent: never found, never entered.
bool IsSelfOrParent(const std::string& name) { return name == "." || name == ".."; }

std::string NameOf(const std::string& path) {
  std::string::size_type cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

class CTreeWalk {
 public:
  CTreeWalk(IDirSource& source, const std::vector<std::string>& specifications,
            IWalkVisitor& visitor, std::size_t maxDepth)
      : m_source(source), m_specifications(specifications), m_visitor(visitor), m_chain(maxDepth) {}

  bool Walk(const std::string& directory) {
    if (!m_visitor.Continue()) return false;
    // Checked before Enter, so nothing is on the chain yet and the return needs no Leave.
    if (int error = m_source.PathTooLong(directory)) {
      m_visitor.Unreachable(directory, error);
      return true;
    }
    switch (m_chain.Enter(m_source.Identify(directory))) {
      case ChainEntry::kEntered:
        break;
      case ChainEntry::kOnChain:
        return true;
      case ChainEntry::kTooDeep:
        m_visitor.TooDeep(directory, m_chain.MaxDepth());
        return true;
    }
    // After a stop in ListMatches the subdirectories are skipped, but Leave still runs to match
    // the Enter above.
    bool going = ListMatches(directory) && WalkSubdirectories(directory);
    m_chain.Leave();
    return going;
  }

 private:
  bool ListMatches(const std::string& directory) {
    bool going = true;
    for (const std::string& specification : m_specifications) {
      // An absolute specification stands for itself wherever the walk is.
      std::string where = IsAbsolute(specification) ? DirectoryOf(specification) : directory;
      std::string mask = IsAbsolute(specification) ? NameOf(specification) : specification;
      m_source.List(where, mask, [&](const WalkEntry& entry) {
        // The assignment carries the stop out of the lambda, as List's own result is not used.
        if (!m_visitor.Continue()) return going = false;
        if (!IsSelfOrParent(entry.name)) m_visitor.Found(where, entry);
        return true;
      });
      if (!going) return false;
    }
    return true;
  }

  bool WalkSubdirectories(const std::string& directory) {
    bool going = true;
    // The mask takes in all names, so the specifications choose what is found but not which
    // subdirectories are walked.
    m_source.List(directory, "*.*", [&](const WalkEntry& entry) {
      if (!m_visitor.Continue()) return going = false;
      if (IsSelfOrParent(entry.name)) return true;
      if (!(entry.attributes & kEntryAttributeDirectory)) return true;
      std::string path = m_source.Join(directory, entry.name);
      // A subdirectory the visitor declines leaves going true, so its siblings are still walked.
      if (m_visitor.EnterSubdirectory(path)) going = Walk(path);
      return going;
    });
    return going;
  }

  IDirSource& m_source;
  const std::vector<std::string>& m_specifications;
  IWalkVisitor& m_visitor;
  CDirChain m_chain;
};

}  // namespace

std::string JoinDirectory(const std::string& directory, const std::string& name) {
  // An existing separator is not doubled: "C:\" and "a" give "C:\a", as do "C:" and "a".
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    return directory + name;
  return directory + "\\" + name;
}

bool WalkTree(IDirSource& source, const std::string& root,
              const std::vector<std::string>& specifications, IWalkVisitor& visitor,
              std::size_t maxDepth) {
  CTreeWalk walk(source, specifications, visitor, maxDepth);
  return walk.Walk(root);
}
