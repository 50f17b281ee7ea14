// The main of every test program: on Windows the application's settings key becomes the
// process's own, and no real dialog may ever block a test.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "app.h"
#include "test_env.h"
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
#ifdef _WIN32
  // No system error boxes: a missing disk or a crash must not wait for a click.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  if (CWinApp* app = TheApp()) {
    app->AttachToMainThread(GetModuleHandleA(nullptr));
    app->SetSettingsKey(TestSettingsKey());
  }
#endif
  return RUN_ALL_TESTS();
}
