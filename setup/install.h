// The installation run: selects the modules, writes the log and the uninstall information,
// installs every file (version-aware copy, shared copies in the Windows directories,
// replacement at the next start of Windows, shared use counts, Start-menu entries) and
// registers the uninstaller.
#pragma once
#include <windows.h>

#include <string>

#include "options.h"
#include "script.h"

class CSetupSession;

// What the user chose in the wizard (or on the command line).
struct InstallChoices {
  std::string installDir;
  int installType = kInstallTypical;
  int checks[10] = {};  // the module check boxes, in module list order
  std::string programFolderName;
};

// What the wizard proposes before the user changes anything: page 1's destination, page 2's
// typical installation, page 3's boxes (inTypical), page 4's folder (script line 3).
InstallChoices DefaultChoices(const CSetupSession& s);

// The progress window as the run sees it.
class IInstallProgress {
 public:
  virtual ~IInstallProgress() = default;
  virtual void SetPhase(const std::string& text) = 0;
  virtual void SetFile(const std::string& text) = 0;
  virtual void SetRange(int files) = 0;
  virtual void Step() = 0;
  virtual void Close() = 0;
};

// Where a file of a module goes, in normal form.
struct FilePlacement {
  std::string destination;  // the file's new destination when it named a directory, else empty
  std::string dirPart;      // the expanded path up to its last backslash
  std::string destName;     // the name part of the destination
  std::string targetDir;
  std::string targetPath;
};
FilePlacement PlaceFile(const CSetupSession& s, const SetupModule& module, const SetupFile& file);

// Runs the installation; false when it was aborted (steps that end the program).
bool RunInstallation(CSetupSession& s, const InstallChoices& choices, IInstallProgress* progress);
bool InstallFile(CSetupSession& s, const SetupModule& module, SetupFile& file);
void IncrementSharedCount(CSetupSession& s, const std::string& path);
// "VIF_..." names of the set flags, as the failure message lists them.
std::string FlagNames(DWORD flags);
