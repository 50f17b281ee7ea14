// The entry point of the programs: the global application object runs on the main thread.
#include <windows.h>

#include "app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  CWinApp* app = TheApp();
  if (!app) return 1;
  app->AttachToMainThread(instance);
  if (!app->InitInstance()) return app->ExitInstance();
  return app->Run();
}
