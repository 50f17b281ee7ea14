/*
 * Writes registry keys and values and records each success in the uninstall information, with the
 * attempt and its outcome going to the log. RegisterUninstaller builds on the other two functions
 * to create the product's uninstall key and fill in its values.
 */
#include "registration.h"

#include "session.h"
#include "text.h"

bool CreateRegistryKey(CSetupSession& s, HKEY root, const std::string& key) {
  s.Log("Trying to create registery key: %s ", key.c_str());
  HKEY h = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, &h, nullptr) != ERROR_SUCCESS) {
    s.Log("**Failed\n");
    return false;
  }
  RegCloseKey(h);
  // Recorded only after success, so the uninstall information names no key that could not be
  // created.
  s.Uninst("key %s %s\n", RootName(root), key.c_str());
  s.Log("OK\n");
  return true;
}

bool SetRegistryString(CSetupSession& s, HKEY root, const std::string& keyPath,
                       const std::string& text) {
  s.Log("Trying to set registery key: %s ", keyPath.c_str());
  size_t slash = keyPath.rfind('\\');
  // Split at the last backslash: A\B\Name opens key A\B and sets value Name.
  std::string key = slash == std::string::npos ? std::string() : keyPath.substr(0, slash);
  std::string name = slash == std::string::npos ? keyPath : keyPath.substr(slash + 1);
  HKEY h = nullptr;
  bool ok = RegOpenKeyExA(root, key.c_str(), 0, KEY_SET_VALUE, &h) == ERROR_SUCCESS;
  if (ok) {
    // The size counts the terminating null, which REG_SZ data includes.
    ok = RegSetValueExA(h, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
    RegCloseKey(h);
  }
  if (!ok) {
    s.Log("**Failed\n");
    return false;
  }
  s.Uninst("key %s %s\n", RootName(root), keyPath.c_str());
  s.Log("OK\n");
  return true;
}

void RegisterUninstaller(CSetupSession& s) {
  HKEY root = s.places.machineRoot;
  const std::string key = s.places.uninstallKey + "\\" + s.script.productName;
  // Comes first, since SetRegistryString opens the key but does not create it.
  CreateRegistryKey(s, root, key);
  SetRegistryString(s, root, key + "\\DisplayName", s.script.productName);
  // Both paths quoted: an unquoted path with blanks would let Windows start another program.
  SetRegistryString(s, root, key + "\\UninstallString",
                    Format("\"%s\\Uninstall.exe\" \"%s\\.UnInst.inf\"", s.InstallDir.c_str(),
                           s.InstallDir.c_str()));
}
