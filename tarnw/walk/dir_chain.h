// The chain of directories being walked, from the starting one down to the current one.
// A directory already on the chain (same volume serial and file index) would be a loop
// through a link or junction; one beyond the depth bound is refused as well, which is all
// that protects a walk where the system gives directories no identity (Windows 95).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct DirIdentity {
  bool known = false;  // false where the system does not identify directories
  uint32_t volumeSerial = 0;
  uint64_t fileIndex = 0;
};

enum class ChainEntry {
  kEntered,
  kOnChain,  // a loop: the directory is being walked already
  kTooDeep,  // the chain is at its depth bound
};

class CDirChain {
 public:
  static constexpr std::size_t kDefaultMaxDepth = 128;
  explicit CDirChain(std::size_t maxDepth = kDefaultMaxDepth) : m_maxDepth(maxDepth) {}

  // Pushes the directory, or says why not; a loop is told apart from depth first, as a
  // directory on the chain has been walked already.
  ChainEntry Enter(const DirIdentity& identity);
  void Leave();
  std::size_t Depth() const { return m_chain.size(); }
  std::size_t MaxDepth() const { return m_maxDepth; }

 private:
  std::size_t m_maxDepth;
  std::vector<DirIdentity> m_chain;
};
