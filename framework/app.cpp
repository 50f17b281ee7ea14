#include "app.h"

#include <vector>

#include "help.h"

namespace {
CWinApp* g_app = nullptr;
}

CWinApp* TheApp() { return g_app; }

CWinApp::CWinApp(const char* settingsKey) : m_settingsKey(settingsKey) {
  g_app = this;
  m_hInstance = GetModuleHandleA(nullptr);
  m_bAutoDelete = FALSE;
}

CWinApp::~CWinApp() {
  // An application object constructed later has replaced the pointer and must stay published.
  if (g_app == this) g_app = nullptr;
}

void CWinApp::AttachToMainThread(HINSTANCE instance) {
  m_hInstance = instance;
  m_nThreadID = GetCurrentThreadId();
  SetCurrent(this);
}

std::string CWinApp::LoadString(UINT id) const {
  // A string resource can be long: grow until it fits.
  std::vector<char> buf(256);
  for (;;) {
    int n = ::LoadStringA(m_hInstance, id, buf.data(), static_cast<int>(buf.size()));
    // LoadStringA cuts silently, so a full buffer may mean a cut text: 255 characters in 256 bytes
    // retries with 1,024. A missing string gives 0 and so an empty result.
    if (n < static_cast<int>(buf.size()) - 1) return std::string(buf.data(), n > 0 ? n : 0);
    buf.resize(buf.size() * 4);
  }
}

HICON CWinApp::LoadIcon(UINT id) const { return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(id)); }
HMENU CWinApp::LoadMenu(UINT id) const { return ::LoadMenuA(m_hInstance, MAKEINTRESOURCEA(id)); }
HACCEL CWinApp::LoadAccelerators(UINT id) const {
  return ::LoadAcceleratorsA(m_hInstance, MAKEINTRESOURCEA(id));
}
HBITMAP CWinApp::LoadBitmap(UINT id) const {
  return ::LoadBitmapA(m_hInstance, MAKEINTRESOURCEA(id));
}

std::string CWinApp::HelpFilePath() const {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(m_hInstance, path, sizeof(path));
  std::string help = path;
  size_t dot = help.rfind('.');
  size_t slash = help.find_last_of("\\/");
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) help.erase(dot);
  return help + m_strHelpExtension;
}

BOOL CWinApp::WinHelp(HWND owner, UINT command, ULONG_PTR data) const {
  return Help().WinHelp(owner, HelpFilePath(), command, data);
}
