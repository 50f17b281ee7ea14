// What the installer's tests share: fixture programs, a session whose machine-wide places
// are this process's own, file helpers and helper processes that hold files.
#pragma once
#include <windows.h>

#include <string>

#include "session.h"

// A fixture program built beside the test program, e.g. "setup_fixture_v2_0_0_0.exe".
std::string FixturePath(const std::string& name);
std::string ReadTextFile(const std::string& path);
bool FileExists(const std::string& path);
// Sets a file's last-write time to midnight, 1 January of the year.
void SetWriteYear(const std::string& path, int year);
std::string CopyFixture(const std::string& name, const std::string& dir, const std::string& as);

// Folders under dir, registry keys under TestSettingsKey(), wininit.ini in dir.
void RedirectSession(CSetupSession& s, const std::string& dir, int platformKind);

// Opens the session's log in dir; CloseLog returns what was written.
void OpenLog(CSetupSession& s, const std::string& dir);
std::string CloseLog(CSetupSession& s);

// A fixture process that holds path open without sharing ("hold") or runs from path ("run").
class CHelperProcess {
 public:
  CHelperProcess(const std::string& mode, const std::string& path);
  ~CHelperProcess();
  bool Ready() const { return m_ready; }

 private:
  PROCESS_INFORMATION m_pi = {};
  bool m_ready = false;
};

// The values of HKLM\...\Session Manager "PendingFileRenameOperations" (machine-wide).
std::string PendingRenames();
// Drops the pending renames whose source contains text.
void RemovePendingRenames(const std::string& text);

// A distribution directory: Setup.inf with the text, plus the named files.
std::string MakeDistribution(const std::string& dir, const std::string& script);
// Reads a REG_SZ or REG_DWORD value (as text) below HKEY_CURRENT_USER or another root.
bool ReadRegistryValue(HKEY root, const std::string& key, const std::string& name,
                       std::string& text, DWORD* number = nullptr);
// The target of a shell link file, or empty.
std::string LinkTarget(const std::string& link);
