// What every test process gets of its own: a settings key (Windows) and scratch folders.
#pragma once
#include <string>

// A fresh, empty temporary directory for the calling test, removed when the process ends.
// Returns an absolute path without a trailing separator.
std::string MakeTestDir();
// Writes a file (creating its folder); returns the full path.
std::string WriteTestFile(const std::string& dir, const std::string& name,
                          const std::string& contents);

#ifdef _WIN32
// Dispatches the calling thread's waiting messages, a few rounds apart so that posted
// follow-ups arrive too. Bounded: a window that keeps asking to be painted cannot hold a test.
void PumpWaitingMessages();

// "Software\TarnwickTest\<process>": this process's own settings key under HKEY_CURRENT_USER,
// deleted when the process ends.
const std::string& TestSettingsKey();

// Gives the file a last-write time in 2030: changed on disk since any load of it.
void SetLaterWriteTime(const std::string& path);
#endif
