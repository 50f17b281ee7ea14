/*
 * Turns each routed request into a message for the target's own table, and lets a CCmdUI set the
 * menu item it stands for while an update handler runs. DoUpdate ties the two together: it sends
 * itself along the target's route, then asks for a command handler if no update handler answered.
 */
#include "cmdtarget.h"

bool CCmdTarget::OnCmdMsg(UINT id, CmdRequest request, CCmdUI* ui) {
  LRESULT result = 0;
  switch (request) {
    case CmdRequest::kExecute:
      return OnWndMsg(WM_COMMAND, MAKEWPARAM(id, 0), 0, result);
    case CmdRequest::kUpdate:
      return OnWndMsg(kMsgCommandUpdate, id, reinterpret_cast<LPARAM>(ui), result);
    case CmdRequest::kProbe:
      return OnWndMsg(kMsgCommandProbe, id, 0, result);
  }
  return false;
}

bool CCmdTarget::OnWndMsg(UINT, WPARAM, LPARAM, LRESULT&) { return false; }

void CCmdUI::Enable(BOOL on) {
  m_bEnableChanged = true;
  if (!m_hMenu) return;
  ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int check) {
  if (!m_hMenu) return;
  ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetText(const std::string& text) {
  if (!m_hMenu) return;
  // The item keeps its id and its enabled and checked states.
  UINT state = ::GetMenuState(m_hMenu, m_nIndex, MF_BYPOSITION);
  if (state == static_cast<UINT>(-1)) return;
  state &= (MF_GRAYED | MF_DISABLED | MF_CHECKED);
  ::ModifyMenuA(m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text.c_str());
}

bool CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler) {
  m_bEnableChanged = false;
  bool handled = target->OnCmdMsg(m_nID, CmdRequest::kUpdate, this);
  // Without an update handler the route is asked again with a probe, which runs nothing, so a
  // command nobody handles is greyed.
  if (!handled && disableIfNoHandler && !m_bEnableChanged)
    Enable(target->OnCmdMsg(m_nID, CmdRequest::kProbe, nullptr));
  return handled;
}
