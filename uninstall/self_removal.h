// A running program cannot delete its own file: a copy in the temporary directory waits for
// the program to end, deletes its file and then its directory when empty. The copy itself is
// scheduled for deletion at the next start of Windows.
#pragma once
#include <string>

// Starts the finishing copy; false when it could not be started.
bool StartSelfRemoval(const std::string& selfPath, const std::string& dirToRemove);
// The finishing copy's work (Uninstall.exe /FINISH=handle "file" "directory").
int FinishSelfRemoval(unsigned long waitHandle, const std::string& file, const std::string& dir);
