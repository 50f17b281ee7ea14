/*
 * Keeps a stack of directory identities, searched linearly on Enter; a refused Enter pushes
 * nothing, so Leave must pair only with a successful one.
 */
#include "dir_chain.h"

bool CDirChain::Enter(const DirIdentity& identity) {
  if (m_chain.size() >= m_maxDepth) return false;
  if (identity.known) {
    for (const DirIdentity& walked : m_chain) {
      if (walked.known && walked.volumeSerial == identity.volumeSerial &&
          walked.fileIndex == identity.fileIndex)
        return false;
    }
  }
  m_chain.push_back(identity);
  return true;
}

void CDirChain::Leave() {
  if (!m_chain.empty()) m_chain.pop_back();
}
