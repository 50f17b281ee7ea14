/*
 * Runs the help as a viewer that locks itself down once its text is in place. The factory makes
 * the thread, the thread makes the view, and the view's first update sets the title, marks the
 * links and posts itself the topic to show. That message and a click on a link both end in
 * ShowHelpTopic. The help route is told when the window opens and when it is destroyed.
 */
#include "help_window.h"

#include <richedit.h>

#include "frame.h"
#include "framework_res.h"
#include "help_route.h"
#include "help_text.h"
#include "help_topics.h"
#include "viewer_doc.h"
#include "viewer_resource.h"

namespace {
const char kHelpTitle[] = "Tarnwick Help";
}  // namespace

CViewerThreadBase* CreateHelpThread(const WindowContext& context, const ViewerLaunch& launch) {
  return new CHelpThread(context, launch);
}

std::unique_ptr<CViewerView> CHelpThread::MakeView() { return std::make_unique<CHelpView>(this); }

void CHelpView::OnInitialUpdate() {
  CViewerView::OnInitialUpdate();
  // The topic's place is the window's, not the start line's.
  m_bStartLineDone = true;
  if (CFrameWnd* frame = GetParentFrame()) frame->SetTitle(std::string());
  m_pDoc->SetTitle(kHelpTitle);
  // Never saved over: the viewer's own rule keeps Save off and refuses the read-only toggle.
  m_pDoc->m_file.saveOverBlock = SaveOverBlock::kHelp;
  LinkHelpContents(m_hWnd);
  // Marking the links counts as an edit of the text, so the flag is cleared after it.
  SendMessage(EM_SETMODIFY, FALSE);
  // Once the window has its size: the topic's place depends on where the lines wrap.
  PostMessage(kHelpShowTopicMessage, HelpWindowOpened(m_hWnd));
}

LRESULT CHelpView::OnShowTopic(WPARAM topic, LPARAM) {
  // An index outside the table scrolls nothing: ShowHelpTopic returns false first.
  ShowHelpTopic(m_hWnd, static_cast<size_t>(topic));
  return 0;
}

LRESULT CHelpView::OnLink(WPARAM, LPARAM lParam) {
  const ENLINK* link = reinterpret_cast<const ENLINK*>(lParam);
  // The control also reports moves and the button going down over a link; acting on the release
  // alone opens the topic once per click.
  if (link->msg != WM_LBUTTONUP) return 0;
  const size_t topic = HelpTopicOfLink(m_hWnd, link->chrg.cpMin, link->chrg.cpMax);
  if (topic < kHelpTopicCount) ShowHelpTopic(m_hWnd, topic);
  return 0;
}

void CHelpView::OnUpdateRefused(CCmdUI* ui) { ui->Enable(FALSE); }

void CHelpView::OnUpdateReadOnly(CCmdUI* ui) {
  ui->Enable(FALSE);
  ui->SetCheck(1);
}

bool CHelpView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using V = CHelpView;
  // This map is tried before the base class, so the empty OnRefused uses up a command the viewer
  // would otherwise carry out, even if it did not come from the greyed menu item.
  static const MessageMapEntry<V> map[] = {
      OnMessage(kHelpShowTopicMessage, &V::OnShowTopic),
      OnReflectedNotify(EN_LINK, &V::OnLink),
      OnCommand(ID_VIEWER_READ_ONLY, &V::OnRefused),
      ::OnUpdate(ID_VIEWER_READ_ONLY, &V::OnUpdateReadOnly),
      OnCommand(IDC_FW_FILE_NEW, &V::OnRefused),
      ::OnUpdate(IDC_FW_FILE_NEW, &V::OnUpdateRefused),
      OnCommand(IDC_FW_FILE_OPEN, &V::OnRefused),
      ::OnUpdate(IDC_FW_FILE_OPEN, &V::OnUpdateRefused),
      OnCommand(IDC_FW_FILE_SAVE_AS, &V::OnRefused),
      ::OnUpdate(IDC_FW_FILE_SAVE_AS, &V::OnUpdateRefused),
      OnCommand(IDC_FW_FORMAT_FONT, &V::OnRefused),
      ::OnUpdate(IDC_FW_FORMAT_FONT, &V::OnUpdateRefused),
      OnCommand(ID_VIEWER_TABS, &V::OnRefused),
      ::OnUpdate(ID_VIEWER_TABS, &V::OnUpdateRefused),
  };
  // The next request after this starts a new window.
  if (message == WM_DESTROY) HelpWindowClosed(m_hWnd);
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CViewerView::OnWndMsg(message, wParam, lParam, result);
}
