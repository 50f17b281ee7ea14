/*
 * Builds a small installed program without running the installer: its files, a menu link, registry
 * values and the information file that lists them. MakeHandInstall fills the fields of a
 * HandInstall while creating what they name, then WriteInfo turns the fields into lines. After a
 * later change to a field, such as extraLines, WriteInfo has to be called again for the file to
 * show it.
 */
#include "hand_install.h"

#include <windows.h>

#include "test_env.h"
#include "text.h"
#include "uninst_paths.h"
#include "win_fixture.h"

void HandInstall::WriteInfo() const {
  // The installer writes the file in text mode: lines end with CR LF.
  std::string t = product + "\r\n";
  t += "dir " + dir + "\r\n";
  t += "file 0 0 " + dir + "\\tarnw.exe\r\n";
  t += "dir " + menu + "\r\n";
  t += "file 0 0 " + menu + "\\Tarnwick.lnk\r\n";
  t += "dir " + dir + "\\doc\r\n";
  t += "file 0 0 " + dir + "\\doc\\README.txt\r\n";
  // An empty sharedDll means there is no shared file, and both lines are left out together.
  if (!sharedDll.empty()) {
    t += "inc " + sharedDll + "\r\n";
    t += "file 1 0 " + sharedDll + "\r\n";
  }
  t += "key " + regRoot + " " + uninstKey + "\r\n";
  t += "key " + regRoot + " " + uninstKey + "\\DisplayName\r\n";
  t += "key " + regRoot + " " + uninstKey + "\\UninstallString\r\n";
  t += extraLines;
  WriteTestFile(dir, ".UnInst.inf", t);
}

HandInstall MakeHandInstall(bool redirectedRoots, bool withShared) {
  HandInstall h;
  std::string base = MakeTestDir();
  // The process id keeps programs that run at the same time from sharing a registration.
  h.product = Format("Tarnwick Test %lu", GetCurrentProcessId());
  h.dir = base + "\\Program Files\\Tarnwick";
  h.menu = redirectedRoots ? base + "\\Start Menu\\Programs\\Tarnwick"
                           : UserProgramsFolder() + "\\" + h.product;
  h.info = h.dir + "\\.UnInst.inf";
  WriteTestFile(h.dir, "tarnw.exe", "MZ program");
  WriteTestFile(h.dir, "doc\\README.txt", "read me");
  WriteTestFile(h.dir, ".Install.Log", "Ready to install\n");
  WriteTestFile(h.menu, "Tarnwick.lnk", "link");
  std::string prefix;
  HKEY root;
  // The information file names this root in both modes; only the key that SetString writes to
  // differs.
  h.regRoot = "HKEY_LOCAL_MACHINE";
  h.uninstKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + h.product;
  if (redirectedRoots) {
    root = TestRootKey(h.regRoot, prefix);
    // Joins the prefix to uninstKey; with the machine's own roots prefix stays empty.
    prefix += "\\";
    // The Start menu of the redirected machine.
    std::string userPrefix;
    HKEY user = TestRootKey("HKEY_CURRENT_USER", userPrefix);
    SetString(user, userPrefix + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
              "Programs", ParentPath(h.menu));
  } else {
    root = HKEY_LOCAL_MACHINE;
  }
  SetString(root, prefix + h.uninstKey, "DisplayName", h.product);
  // Each path has its own quotes because dir contains the space of "Program Files".
  SetString(root, prefix + h.uninstKey, "UninstallString", "\"" + h.dir + "\\Uninstall.exe\" \"" + h.info + "\"");
  // With the machine's own roots no shared file is made, even when withShared is true.
  if (withShared && redirectedRoots) {
    h.sharedDll = base + "\\Windows\\System32\\tarnwshared.dll";
    WriteTestFile(base + "\\Windows\\System32", "tarnwshared.dll", "MZ dll");
    SetDword(HKEY_CURRENT_USER, TestRoots().sharedDlls.prefix, h.sharedDll, 1);
  }
  h.WriteInfo();
  return h;
}
