#include "tarnwapp.h"

#include <commctrl.h>

#include "edgebar.h"
#include "help_route.h"
#include "options_resource.h"
#include "richedit_view.h"
#include "system_functions.h"
#include "tarnwdlg.h"
#include "text.h"

// The shell's toolbar notifications need their message before any window exists.
CTarnwApp::CTarnwApp() {
  RegisterAppBarNotifyMessage();
  // The help is a rich text file the program shows itself (tarnw/help).
  m_strHelpExtension = ".rtf";
}

CTarnwApp* TheTarnwApp() { return static_cast<CTarnwApp*>(TheApp()); }

std::string ReadFileVersion(const std::string& fileName) {
  std::string version = "0.0.0.0";
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(const_cast<LPSTR>(fileName.c_str()), &handle);
  if (size == 0) return version;
  void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size);
  if (!block) return version;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (GetFileVersionInfoA(const_cast<LPSTR>(fileName.c_str()), handle, size, block) &&
      VerQueryValueA(block, const_cast<LPSTR>("\\"), reinterpret_cast<void**>(&info),
                     &infoSize) &&
      info && infoSize >= sizeof(VS_FIXEDFILEINFO)) {
    version = Format("%d.%d.%d.%d", HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                     HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
  }
  HeapFree(GetProcessHeap(), 0, block);
  return version;
}

// The executable's name without its folder and extension, followed by ".EXE".
static std::string ProgramFileName() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string name = path;
  size_t slash = name.find_last_of("\\/");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name + ".EXE";
}

void CTarnwApp::OnHelp() {
  if (m_bOptionsSheet) WinHelp(m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr, HELP_CONTEXT, HID_OPTIONS_SHEET);
}

BOOL CTarnwApp::InitInstance() {
  m_strVersion = ReadFileVersion(ProgramFileName());

  // OLE control containment: OLE on the bar's thread (shell links, the clipboard's objects).
  // Three-dimensional controls need nothing: from Windows 95 on the system draws them.
  COleThreadInit ole;
  InitCommonControlClasses(ICC_WIN95_CLASSES);

  CTarnwDlg bar;
  CHelpRoute help(bar.ContextForWindows());
  IHelp* systemHelp = SetHelp(&help);
  m_pMainWnd = &bar;
  bar.DoModal();
  m_pMainWnd = nullptr;
  SetHelp(systemHelp);
  return FALSE;
}
