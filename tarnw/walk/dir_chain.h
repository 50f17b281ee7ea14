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

class CDirChain {
 public:
  static constexpr std::size_t kDefaultMaxDepth = 128;
  explicit CDirChain(std::size_t maxDepth = kDefaultMaxDepth) : m_maxDepth(maxDepth) {}

  // Pushes the directory and returns true, or returns false (and pushes nothing) when it
  // is already on the chain or the chain is at its depth bound.
  bool Enter(const DirIdentity& identity);
  void Leave();
  std::size_t Depth() const { return m_chain.size(); }

 private:
  std::size_t m_maxDepth;
  std::vector<DirIdentity> m_chain;
};
