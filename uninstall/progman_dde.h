// The Program Manager's "PROGMAN" DDE service, as the uninstaller needs it.
#pragma once
#include <string>

// Deletes the item from the group; the group goes too when the Program Manager reports it
// empty (a group whose contents cannot be asked for is kept).
bool RemoveProgmanItem(const std::string& group, const std::string& item);
