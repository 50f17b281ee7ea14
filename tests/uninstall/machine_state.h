// What an installation and its removal may change on the machine, taken before and after
// to be compared: drive C: outside the Windows and temporary folders, the uninstall keys,
// the shared-file use counts, the file operations pending for the next start and Windows
// 95's "wininit.ini". The test programs are 32-bit: registry reads are of the 32-bit view.
#pragma once
#include <set>
#include <string>

struct MachineState {
  std::set<std::string> files;         // "path\" for a folder, "path|size|write time" for a file
  std::set<std::string> uninstallKey;  // subkeys and values with their data
  std::set<std::string> sharedDlls;
  std::set<std::string> pending;       // "source -> target"
  std::string wininit;
};

MachineState CaptureMachineState();
// Empty when equal; otherwise one line per entry gone or added.
std::string Differences(const std::set<std::string>& before, const std::set<std::string>& after);
std::string Differences(const MachineState& before, const MachineState& after);
// Drive C: alone.
std::set<std::string> ListDriveC();
std::set<std::string> ListUninstallKey();
std::string TempDirPath();

// Takes away the files, folders, uninstall keys and use counts added since before: what a
// run that should have made nothing left behind.
void RemoveAdditions(const MachineState& before);

// The state as a restart leaves it: every pending operation, also those other runs left, is
// carried out and "wininit.ini" is done.
MachineState AfterRestart(MachineState state);

// Carries out what Windows does at its next start (the pending file operations and
// "wininit.ini"), as Wine's restart does, without ending any program.
bool SimulateRestart();
