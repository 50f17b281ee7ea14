// The installer's process-wide state: the system it runs on, the system folders, where it
// writes machine-wide entries, the open log and uninstall information, and how messages
// reach the user (message boxes, or the log and standard error when unattended).
#pragma once
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>

#include "script.h"

struct SystemFolders {
  std::string WindowsDir;
  std::string SystemDir;
  std::string ProgramFilesDir;
  std::string UserProgramsFolder;
  std::string CommonProgramsFolder;
};

// The machine-wide places the installer writes to. Tests point them at places of their own.
struct SetupPlaces {
  HKEY machineRoot = HKEY_LOCAL_MACHINE;  // the shared counts and the uninstall key
  std::string sharedDllsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";
  std::string uninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
  std::string wininitFile = "wininit.ini";  // a bare name lives in the Windows directory
  std::string progmanService = "PROGMAN";   // service and topic of the DDE conversation
};

class CSetupSession {
 public:
  int platformKind = kPlatformUnknown;
  SystemFolders folders;
  SetupPlaces places;
  SetupScript script;

  // The paths of the installation run.
  std::string SourceDir, InstallDir, ProgramFolderName, TargetDir, ExistingCopyDir;

  bool unattended = false;
  FILE* log = nullptr;     // ".Install.Log", open during the run
  FILE* uninst = nullptr;  // ".UnInst.inf", open during the run
  bool rebootNeeded = false;
  bool startMenuWarned = false;
  int failedFiles = 0;
  // Shared files whose use count this installation folder already holds (upper case): read
  // from its uninstall information, and added to as the run raises counts.
  std::set<std::string> countedHere;
  // Files outside the folder that an earlier run into it created (upper case): installed
  // again, they are still this folder's own.
  std::set<std::string> madeHere;

  // An OK message box, or when unattended a line in the log and on standard error.
  void Message(const std::string& text);
  void Log(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void Uninst(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  // Writes a line to standard error (unattended runs only).
  static void WriteStdErr(const std::string& text);
};

// The kind of the running system, from its version information.
int DetectPlatformKind();
// Fills the system folders for the kind; a failed registry read shows its message.
void ReadSystemFolders(CSetupSession& s);
// Reads root\"key\value" into value (at most 259 characters); REG_EXPAND_SZ is expanded.
bool GetRegistryString(HKEY root, const std::string& keyPath, std::string& value);
// The registry root's name as the uninstall information writes it.
const char* RootName(HKEY root);
