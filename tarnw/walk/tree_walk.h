// The walk of one starting directory that the Find window and the grep engine share (the
// engine's masks are its specifications): in each directory first the entries of
// every specification in order, then its subdirectories in enumeration order (whatever
// their attributes), each entered at most once per chain; "." and ".." are neither found nor
// entered. Entries are named by full path;
// the process's current directory is neither used nor changed.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "dir_chain.h"

constexpr uint32_t kEntryAttributeDirectory = 0x10;

struct WalkEntry {
  std::string name;
  uint32_t attributes = 0;
  uint64_t size = 0;       // the full 64-bit size
  uint64_t writeTime = 0;  // UTC, 100 ns units since 1601 (a FILETIME)
};

// The directory with the name appended after one backslash.
std::string JoinDirectory(const std::string& directory, const std::string& name);

// The system's enumeration, replaced in tests.
class IDirSource {
 public:
  virtual ~IDirSource() = default;
  // Lists the entries of `directory` matching `mask`, stopping when `entry` returns false.
  virtual void List(const std::string& directory, const std::string& mask,
                    const std::function<bool(const WalkEntry&)>& entry) = 0;
  virtual DirIdentity Identify(const std::string& directory) = 0;
  // The path of an entry of `directory`, in the system's own form.
  virtual std::string Join(const std::string& directory, const std::string& name) {
    return JoinDirectory(directory, name);
  }
  // The system's error number when `directory` cannot be listed because its path is too
  // long for the system, else 0.
  virtual int PathTooLong(const std::string& /*directory*/) { return 0; }
};

class IWalkVisitor {
 public:
  virtual ~IWalkVisitor() = default;
  // Called at the start of every directory and before every entry: false stops the walk.
  virtual bool Continue() = 0;
  // An entry matched by a specification (its directory and the entry).
  virtual void Found(const std::string& directory, const WalkEntry& entry) = 0;
  // Asked for every subdirectory found: false leaves it out.
  virtual bool EnterSubdirectory(const std::string& /*path*/) { return true; }
  // A directory to walk that the source cannot list: its path is too long (the error number).
  virtual void Unreachable(const std::string& /*path*/, int /*error*/) {}
  // A directory to walk with `maxDepth` directories above it on the chain: left out, with
  // all below it. (One already on the chain, a loop, is left out without a word.)
  virtual void TooDeep(const std::string& /*path*/, std::size_t /*maxDepth*/) {}
};

// Walks `root`; returns false when the visitor stopped it.
bool WalkTree(IDirSource& source, const std::string& root,
              const std::vector<std::string>& specifications, IWalkVisitor& visitor,
              std::size_t maxDepth = CDirChain::kDefaultMaxDepth);
