// Every call of the help file goes through one replaceable seam, so that tests record the
// contexts asked for instead of opening help.
#pragma once
#include <windows.h>

#include <string>

class IHelp {
 public:
  virtual ~IHelp() = default;
  virtual BOOL WinHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) = 0;
};

// The system's WinHelp.
class CSystemHelp : public IHelp {
 public:
  BOOL WinHelp(HWND owner, const std::string& helpFile, UINT command, ULONG_PTR data) override;
};

IHelp& Help();
// Installs another implementation (null restores the system one); returns the previous.
IHelp* SetHelp(IHelp* help);
