/*
 * Passes an open request between threads: the sender stores two texts under m_lock, then sends a
 * message whose handler collects them once, guarded by the pending mark.
 */
#include "bar_messages.h"

BOOL CBarLink::SendOpenPath(const std::string& dir, const std::string& path, int line,
                            int wrapMode) {
  CLockGuard one(m_sendLock);
  HWND bar = Window();
  if (!bar || !::IsWindow(bar)) return FALSE;
  // m_lock is free again before the send; otherwise the bar's thread would block in
  // TakeOpenPathTexts.
  HandOver(dir, path);
  DWORD_PTR result = 0;
  return ::SendMessageTimeoutA(bar, WM_BAR_OPENPATH,
                               MAKEWPARAM(1, static_cast<WORD>(wrapMode)),
                               static_cast<LPARAM>(line), SMTO_NORMAL, kOpenPathTimeoutMs,
                               &result) != 0;
}

void CBarLink::HandOver(const std::string& dir, const std::string& path) {
  CLockGuard hold(m_lock);
  m_strDirText = dir;
  m_strPathText = path;
  m_pending = true;
}

bool CBarLink::TakeOpenPathTexts(std::string& dir, std::string& path) {
  CLockGuard hold(m_lock);
  if (!m_pending) return false;
  m_pending = false;
  dir = m_strDirText;
  path = m_strPathText;
  return true;
}
