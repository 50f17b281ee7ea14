// Registry entries the installer makes, each recorded in the uninstall information, and
// the registration of the uninstaller with Windows.
#pragma once
#include <windows.h>

#include <string>

class CSetupSession;

bool CreateRegistryKey(CSetupSession& s, HKEY root, const std::string& key);
// keyPath = the key and the value name, joined by a backslash; the key must exist.
bool SetRegistryString(CSetupSession& s, HKEY root, const std::string& keyPath,
                       const std::string& text);
void RegisterUninstaller(CSetupSession& s);
