/*
 * Puts the system's message boxes and common dialogs behind one process-wide atomic pointer.
 * Prompts reads it for each request, so a replacement put in by SetPrompts takes effect from the
 * next one. AppMessageBox goes the same way after adding the caption.
 */
#include "prompts.h"

#include <atomic>

#include "app.h"
#include "message_box_help.h"
#include "system_functions.h"

int CSystemPrompts::MessageBox(HWND owner, const std::string& text, const std::string& caption,
                               UINT type) {
  // Context 0 means no help context, the same convention as in AppMessageBox.
  return HelpMessageBox(owner, text, caption, type, 0);
}

int CSystemPrompts::HelpMessageBox(HWND owner, const std::string& text, const std::string& caption,
                                   UINT type, DWORD helpContext) {
  return MessageBoxWithHelp(owner, text.c_str(), caption.c_str(), type, helpContext);
}

namespace {
BOOL OldSizeFileDialog(BOOL(WINAPI* dialog)(LPOPENFILENAMEA), OPENFILENAMEA& ofn) {
  // Set just before the call, so both file dialogs get the same size and callers need not fill it
  // in.
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  return dialog(&ofn);
}
}  // namespace

BOOL CSystemPrompts::GetOpenFileName(OPENFILENAMEA& ofn) {
  return OldSizeFileDialog(::GetOpenFileNameA, ofn);
}
BOOL CSystemPrompts::GetSaveFileName(OPENFILENAMEA& ofn) {
  return OldSizeFileDialog(::GetSaveFileNameA, ofn);
}
BOOL CSystemPrompts::ChooseFont(CHOOSEFONTA& cf) { return ::ChooseFontA(&cf); }
// The folder browser came with the Windows 95 shell; without it (NT 3.51) the answer is Cancel.
LPITEMIDLIST CSystemPrompts::BrowseForFolder(BROWSEINFOA& bi) {
  using Browse = LPITEMIDLIST(WINAPI*)(LPBROWSEINFOA);
  auto browse = SystemFunction<Browse>("shell32.dll", "SHBrowseForFolderA");
  return browse ? browse(&bi) : nullptr;
}
BOOL CSystemPrompts::PrintDlg(PRINTDLGA& pd) { return ::PrintDlgA(&pd); }

namespace {
CSystemPrompts g_systemPrompts;
std::atomic<IPrompts*> g_prompts{&g_systemPrompts};
}  // namespace

IPrompts& Prompts() { return *g_prompts.load(); }

IPrompts* SetPrompts(IPrompts* prompts) {
  // The pointer is not owned: the installed object must outlive its use here.
  return g_prompts.exchange(prompts ? prompts : &g_systemPrompts);
}

int AppMessageBox(const std::string& text, UINT type, HWND owner, DWORD helpContext) {
  CWinApp* app = TheApp();
  // Without an application object the caption is an empty string.
  std::string caption = app ? app->AppTitle() : std::string();
  if (helpContext) return Prompts().HelpMessageBox(owner, text, caption, type, helpContext);
  return Prompts().MessageBox(owner, text, caption, type);
}
