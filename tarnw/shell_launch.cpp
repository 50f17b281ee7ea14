/*
 * Passes both requests to the Windows shell through whichever launcher g_launcher points to, at
 * first the system one. ShellLauncher reads that pointer and SetShellLauncher swaps it, both
 * atomically.
 */
#include "shell_launch.h"

#include <shellapi.h>

#include <atomic>

namespace {

class CSystemShellLauncher : public IShellLauncher {
 public:
  INT_PTR FindProgram(const std::string& file, const std::string& dir,
                         std::string& program) override {
    // Zero-filled, so program comes out empty if the call writes nothing.
    char result[512] = {};
    INT_PTR r = reinterpret_cast<INT_PTR>(::FindExecutableA(file.c_str(), dir.c_str(), result));
    result[sizeof(result) - 1] = 0;
    program = result;
    return r;
  }
  INT_PTR Start(HWND owner, const std::string& file, const std::string& params,
                       const std::string& dir, int show) override {
    return reinterpret_cast<INT_PTR>(::ShellExecuteA(owner, nullptr, file.c_str(),
                                                     params.empty() ? nullptr : params.c_str(),
                                                     dir.c_str(), show));
  }
};

CSystemShellLauncher g_system;
std::atomic<IShellLauncher*> g_launcher{&g_system};

}  // namespace

IShellLauncher& ShellLauncher() { return *g_launcher.load(); }

// The pointer is not owned: the caller keeps its launcher alive while it is installed, and can put
// back the one returned.
IShellLauncher* SetShellLauncher(IShellLauncher* launcher) {
  return g_launcher.exchange(launcher ? launcher : &g_system);
}
