// setup.exe's one application object; the framework's WinMain runs it.
#include "install_app.h"

CInstallApp theApp;
