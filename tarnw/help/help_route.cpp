#include "help_route.h"

#include <utility>

#include "help_popup.h"
#include "help_topics.h"
#include "lock.h"
#include "thread_lists.h"

namespace {

// The one help window of the process.
struct HelpWindow {
  CLock lock;
  HWND view = nullptr;      // once the window is shown
  HANDLE thread = nullptr;  // ours, while its thread may still run
  size_t topic = 0;         // the topic asked for last
};

HelpWindow& TheHelpWindow() {
  static HelpWindow window;
  return window;
}

bool Running(HANDLE thread) { return thread && ::WaitForSingleObject(thread, 0) == WAIT_TIMEOUT; }

constexpr DWORD kQuitWaitMs = 10000;

}  // namespace

size_t HelpWindowOpened(HWND view) {
  HelpWindow& w = TheHelpWindow();
  CLockGuard hold(w.lock);
  w.view = view;
  return w.topic;
}

void HelpWindowClosed(HWND view) {
  HelpWindow& w = TheHelpWindow();
  CLockGuard hold(w.lock);
  if (w.view == view) w.view = nullptr;
}

CHelpRoute::CHelpRoute(WindowContext context) : m_context(std::move(context)) {
  m_context.lists = nullptr;
}

CHelpRoute::~CHelpRoute() { Quit(); }

BOOL CHelpRoute::WinHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) {
  switch (command) {
    case HELP_CONTEXT: {
      const HelpTopic* topic = HelpTopicOfContext(static_cast<unsigned long>(data));
      return ShowTopic(helpFile, topic ? static_cast<size_t>(topic - kHelpTopics) : kHelpContentsTopic);
    }
    case HELP_CONTENTS:
    case HELP_FINDER:
      return ShowTopic(helpFile, kHelpContentsTopic);
    case HELP_WM_HELP:
    case HELP_CONTEXTMENU:
      return ShowPopup(owner, reinterpret_cast<const DWORD*>(data));
    case HELP_QUIT:
      Quit();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CHelpRoute::ShowTopic(const std::string& helpFile, size_t topic) {
  HelpWindow& w = TheHelpWindow();
  HWND view = nullptr;
  {
    CLockGuard hold(w.lock);
    w.topic = topic;
    view = w.view && ::IsWindow(w.view) ? w.view : nullptr;
    // A window on its way takes the topic when it is shown.
    if (!view && Running(w.thread)) return TRUE;
    if (!view && !StartWindow(helpFile)) return FALSE;
  }
  if (view) {
    // Outside the lock: the help window's thread answers these.
    ::PostMessageA(view, kHelpShowTopicMessage, topic, 0);
    HWND frame = ::GetParent(view);
    if (::IsIconic(frame)) ::ShowWindow(frame, SW_RESTORE);
    ::SetForegroundWindow(frame);
  }
  return TRUE;
}

bool CHelpRoute::StartWindow(const std::string& helpFile) {
  HelpWindow& w = TheHelpWindow();
  if (w.thread) ::CloseHandle(w.thread);
  w.thread = nullptr;
  w.view = nullptr;
  if (!TheWindowFactories().help) return false;
  ViewerLaunch launch;
  launch.path = helpFile;
  launch.wrapMode = 1;
  launch.readOnly = 1;
  launch.fontName = "Arial";
  launch.fontSize = 10;
  CViewerThreadBase* thread = TheWindowFactories().help(m_context, launch);
  if (!thread) return false;
  if (!thread->CreateThread(CREATE_SUSPENDED)) {
    delete thread;
    return false;
  }
  // Our own handle: the thread deletes its object when it ends.
  ::DuplicateHandle(::GetCurrentProcess(), thread->m_hThread, ::GetCurrentProcess(), &w.thread, SYNCHRONIZE,
                    FALSE, 0);
  ::ResumeThread(thread->m_hThread);
  return true;
}

BOOL CHelpRoute::ShowPopup(HWND control, const DWORD* ids) {
  DWORD helpId = HelpIdOfControl(control, ids);
  if (!helpId && control) {
    // A right click on the dialog itself names the dialog: the control is the one under the mouse.
    const DWORD at = ::GetMessagePos();
    POINT point = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ::ScreenToClient(control, &point);
    HWND child = ::ChildWindowFromPoint(control, point);
    if (child && child != control) {
      control = child;
      helpId = HelpIdOfControl(control, ids);
    }
  }
  const char* text = helpId ? HelpPopupOfControl(helpId) : nullptr;
  return text && ShowHelpPopup(control, text) ? TRUE : FALSE;
}

void CHelpRoute::Quit() {
  HelpWindow& w = TheHelpWindow();
  HANDLE thread = nullptr;
  {
    CLockGuard hold(w.lock);
    if (w.view && ::IsWindow(w.view)) ::PostMessageA(::GetParent(w.view), WM_CLOSE, 0, 0);
    thread = w.thread;
    w.thread = nullptr;
  }
  if (!thread) return;
  // The window asks nothing (it cannot be edited); messages it sends this thread meanwhile
  // are answered.
  for (DWORD start = ::GetTickCount(); ::GetTickCount() - start < kQuitWaitMs;) {
    if (::MsgWaitForMultipleObjects(1, &thread, FALSE, 100, QS_SENDMESSAGE) == WAIT_OBJECT_0) break;
    MSG msg;
    ::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  }
  ::CloseHandle(thread);
}
