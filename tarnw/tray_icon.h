// The bar's icon in the taskbar's notification area. Its mouse messages come back to the
// bar as WM_BAR_TRAYNOTIFY and become the bar's context menu and commands.
#pragma once
#include <windows.h>
#include <shellapi.h>

#include <cstddef>

#include "bar_messages.h"  // WM_BAR_TRAYNOTIFY: wParam the icon, lParam the mouse message
#include "cmdtarget.h"

class CEdgeBarDialog;
class CWnd;

// The notification area's record in the form Windows 95 and NT 4 know (88 bytes in a
// 32-bit program); every later shell takes it too, whatever the headers' level.
struct TrayIconRecord {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  CHAR szTip[64];
};
static_assert(sizeof(TrayIconRecord) == offsetof(NOTIFYICONDATAA, szTip) + 64 &&
                  offsetof(TrayIconRecord, hIcon) == offsetof(NOTIFYICONDATAA, hIcon),
              "the leading fields of the shell's record");

// The shell call behind every icon operation; tests put a recording one in its place.
using NotifyIconFunction = BOOL(WINAPI*)(DWORD message, PNOTIFYICONDATAA data);
// Installs fn (null restores Shell_NotifyIcon); returns the previous function.
NotifyIconFunction SetNotifyIconFunction(NotifyIconFunction fn);

class CTrayIcon : public CCmdTarget {
 public:
  // The icon with this identifier; its tip is the string resource of the same number.
  // owner: the bar whose docking flags the menu shows and whose window gets its commands.
  CTrayIcon(UINT id, CEdgeBarDialog* owner);
  // Removes the icon when it is shown.
  ~CTrayIcon() override;

  // The window the shell sends the mouse messages to, as message; null for none.
  void SetNotificationWnd(CWnd* window, UINT message);
  // Shows the group icon resource resourceId with the string of that number as tip;
  // 0 removes the icon.
  BOOL SetIcon(UINT resourceId);
  // Shows icon (null: removes it); a tip, when given, replaces the record's.
  BOOL SetIcon(HICON icon, const char* tip);

  // The shell's mouse message: the menu on a right click, its first command on a double
  // click. Returns 1 when it acted, else 0.
  virtual LRESULT OnTrayNotification(WPARAM wParam, LPARAM lParam);

  const TrayIconRecord& Record() const { return m_record; }

 private:
  void LoadTip(UINT id);

  TrayIconRecord m_record;
  CEdgeBarDialog* m_pOwner;
};
