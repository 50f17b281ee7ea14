/*
 * Forwards help requests to whichever implementation is installed, through an atomic pointer that
 * starts at the system one and is never null.
 */
#include "help.h"

#include <atomic>

BOOL CSystemHelp::WinHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) {
  return ::WinHelpA(owner, helpFile.c_str(), command, data);
}

namespace {
CSystemHelp g_systemHelp;
std::atomic<IHelp*> g_help{&g_systemHelp};
}  // namespace

IHelp& Help() { return *g_help.load(); }

IHelp* SetHelp(IHelp* help) { return g_help.exchange(help ? help : &g_systemHelp); }
