// The main of every test program: on Windows the application's settings key becomes the
// process's own, no real dialog may ever block a test, and a run may be made under an older
// Windows version (windows_version.h).
#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include <windows.h>

#include "app.h"
#include "test_env.h"
#include "windows_version.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  int status = 0;
  if (RunUnderRequestedWindowsVersion(argc, argv, status)) return status;
#endif
  testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
  // No system error boxes: a missing disk or a crash must not wait for a click.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  if (CWinApp* app = TheApp()) {
    app->AttachToMainThread(GetModuleHandleA(nullptr));
    app->SetSettingsKey(TestSettingsKey());
  }
#endif
  int result = RUN_ALL_TESTS();
#ifdef _WIN32
  // A run under another version names its tests: one that matches none must not pass.
  if (!RequestedWindowsVersion().empty() &&
      testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
    std::fprintf(stderr, "no test matches the filter of this %s run\n",
                 RequestedWindowsVersion().c_str());
    return 1;
  }
#endif
  return result;
}
