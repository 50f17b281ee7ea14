#include "tray_icon.h"

#include <cstring>

#include "app.h"
#include "bar_menu.h"
#include "edgebar.h"

namespace {
NotifyIconFunction g_notifyIcon = Shell_NotifyIconA;
}

NotifyIconFunction SetNotifyIconFunction(NotifyIconFunction fn) {
  NotifyIconFunction previous = g_notifyIcon;
  g_notifyIcon = fn ? fn : Shell_NotifyIconA;
  return previous;
}

CTrayIcon::CTrayIcon(UINT id, CEdgeBarDialog* owner) : m_record(), m_pOwner(owner) {
  m_record.cbSize = sizeof(m_record);
  m_record.uID = id;
  LoadTip(id);
}

CTrayIcon::~CTrayIcon() { SetIcon(0u); }

void CTrayIcon::LoadTip(UINT id) {
  std::strncpy(m_record.szTip, TheApp()->LoadString(id).c_str(), sizeof(m_record.szTip) - 1);
  m_record.szTip[sizeof(m_record.szTip) - 1] = '\0';
}

void CTrayIcon::SetNotificationWnd(CWnd* window, UINT message) {
  m_record.hWnd = window ? window->m_hWnd : nullptr;
  m_record.uCallbackMessage = message;
}

BOOL CTrayIcon::SetIcon(UINT resourceId) {
  HICON icon = nullptr;
  if (resourceId != 0) {
    LoadTip(resourceId);
    // The small image of the group: the notification area shows icons at that size.
    icon = static_cast<HICON>(::LoadImageA(TheApp()->m_hInstance, MAKEINTRESOURCEA(resourceId),
                                           IMAGE_ICON, ::GetSystemMetrics(SM_CXSMICON),
                                           ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  }
  return SetIcon(icon, nullptr);
}

BOOL CTrayIcon::SetIcon(HICON icon, const char* tip) {
  DWORD operation;
  m_record.uFlags = 0;
  if (icon) {
    m_record.uFlags = NIF_ICON;
    operation = m_record.hIcon ? NIM_MODIFY : NIM_ADD;
    m_record.hIcon = icon;
  } else {
    if (!m_record.hIcon) return TRUE;  // not shown: nothing to remove
    operation = NIM_DELETE;
  }
  if (tip) {
    std::strncpy(m_record.szTip, tip, sizeof(m_record.szTip) - 1);
    m_record.szTip[sizeof(m_record.szTip) - 1] = '\0';
  }
  if (m_record.szTip[0]) m_record.uFlags |= NIF_TIP;
  if (m_record.uCallbackMessage && m_record.hWnd) m_record.uFlags |= NIF_MESSAGE;

  const BOOL done = g_notifyIcon(operation, reinterpret_cast<PNOTIFYICONDATAA>(&m_record));
  // A failed add leaves no icon: the next SetIcon adds it again.
  if (operation == NIM_DELETE || !done) m_record.hIcon = nullptr;
  return done;
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM wParam, LPARAM lParam) {
  const UINT mouse = static_cast<UINT>(lParam);
  if (wParam != m_record.uID || (mouse != WM_RBUTTONUP && mouse != WM_LBUTTONDBLCLK)) return 0;
  if (!m_pOwner || !m_pOwner->m_hWnd) return 0;
  MenuHandle menu = LoadBarMenu(m_pOwner->GetState());
  if (!menu) return 0;
  HMENU popup = ::GetSubMenu(menu.get(), 0);
  if (!popup) return 0;
  HWND owner = m_pOwner->m_hWnd;

  if (mouse == WM_RBUTTONUP) {
    ::SetMenuDefaultItem(popup, 0, TRUE);
    POINT at;
    ::GetCursorPos(&at);
    // Only a foreground owner gets the menu closed by a click elsewhere, and a message
    // after the menu ends its tracking for good before the next right click.
    ::SetForegroundWindow(owner);
    ::TrackPopupMenu(popup, 0, at.x, at.y, 0, owner, nullptr);
    ::PostMessageA(owner, WM_NULL, 0, 0);
  } else {
    ::SendMessageA(owner, WM_COMMAND, ::GetMenuItemID(popup, 0), 0);
  }
  return 1;
}
