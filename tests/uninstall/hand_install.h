// An installation written by hand the way the installer records one, into a test directory:
// files, a subdirectory, a Start-menu folder with a link, a shared file with its use count
// and the uninstall registration, with ".UnInst.inf" and ".Install.Log" beside the files.
#pragma once
#include <string>

struct HandInstall {
  std::string product;
  std::string dir;        // the installation directory
  std::string menu;       // its Start-menu folder
  std::string sharedDll;  // a shared file outside the installation directory
  std::string regRoot;    // root name of the registration in the information file
  std::string uninstKey;  // the registration's key path (below the root)
  std::string info;       // dir\.UnInst.inf
  std::string extraLines; // appended to the information file

  void WriteInfo() const;
};

// withShared: also a shared file with a use count (under TestRoots' SharedDLLs).
// The registration goes under HKEY_LOCAL_MACHINE of TestRoots and the Start-menu folder into
// the test directory, or, for programs run as processes with the machine's roots, into the
// machine's uninstall key and Programs folder under names of this process's own.
HandInstall MakeHandInstall(bool redirectedRoots, bool withShared = true);
