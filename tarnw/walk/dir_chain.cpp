/*
 * Keeps a stack of directory identities: Enter pushes only when it answers kEntered, so each such
 * answer, and no other, needs one later Leave.
 */
#include "dir_chain.h"

ChainEntry CDirChain::Enter(const DirIdentity& identity) {
  if (identity.known) {
    for (const DirIdentity& walked : m_chain) {
      if (walked.known && walked.volumeSerial == identity.volumeSerial &&
          walked.fileIndex == identity.fileIndex)
        return ChainEntry::kOnChain;
    }
  }
  if (m_chain.size() >= m_maxDepth) return ChainEntry::kTooDeep;
  m_chain.push_back(identity);
  return ChainEntry::kEntered;
}

void CDirChain::Leave() {
  if (!m_chain.empty()) m_chain.pop_back();
}
