// Start-menu entries: shell links in a Programs folder (Windows 95, NT 4) or Program
// Manager groups and items through its DDE interface (NT 3.51).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "script.h"

class CSetupSession;

// Where the shell link of a file goes: the Start-menu folder of the installation (empty when
// it is the Programs folder itself) and the link file. False without a Programs folder.
struct StartMenuPlace {
  std::string folder;
  std::string link;
};
bool StartMenuPlaceOf(const CSetupSession& s, const SetupFile& file, StartMenuPlace& place);

// The entry of an installed file whose shortcutKind is not 0.
void MakeStartMenuEntry(CSetupSession& s, const SetupFile& file, const std::string& targetPath);

HRESULT CreateShortcut(const std::string& target, const std::string& link,
                       const std::string& description);

bool CreateProgmanGroup(CSetupSession& s, const std::string& name);
bool AddProgmanItem(CSetupSession& s, const std::string& item, const std::string& target);
// The names of the Program Manager's groups.
bool ListProgmanGroups(CSetupSession& s, std::vector<std::string>& groups);
