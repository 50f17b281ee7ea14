// Installations made by the real setup.exe, run unattended in a process of its own, from a
// small fixture distribution written into a test directory. The product, its Start-menu
// folder and the paths are the test process's own, so these runs never meet each other.
#pragma once
#include <string>

// The fixture's setup script, in parts that a test may change before writing it again.
struct FixtureScript {
  std::string product;
  std::string app, shared;        // the two file names
  std::string appDestination = "(NULL)";
  std::string entryName;          // the Start-menu entry of app
  std::string commonDir;          // the shared module's directory
  std::string extraLines;         // more script lines at the end, in the shared module
  std::string Text() const;
};

struct FixtureDistribution {
  std::string dir;      // where setup.exe, Setup.inf and the files lie
  std::string product;  // also the uninstall key's name
  FixtureScript script;
};
// Writes the script as Setup.inf of the distribution.
void WriteScript(const FixtureDistribution& dist, const FixtureScript& script);
// A script field between its two Ctrl-A bytes.
std::string ScriptText(const std::string& s);

struct RealInstall {
  std::string product;
  std::string dir;    // the installation directory
  std::string group;  // the Start-menu folder's name
  std::string info;   // dir\.UnInst.inf
};

// A distribution whose main module installs app.txt (with a Start-menu entry), doc\app.txt
// and Uninstall.exe into the installation directory, and whose shared module installs
// shared.dll into commonDir (which must exist) with its use count kept.
// tag makes file and product names differ between two distributions.
FixtureDistribution MakeFixtureDistribution(const std::string& tag, const std::string& commonDir);
// setup.exe /S /D=dir /GROUP=group; returns setup's exit status, and what it wrote to
// standard error when errorText is given.
int RunSetup(const FixtureDistribution& dist, const std::string& installDir, const std::string& group,
             std::string* errorText = nullptr);

// The uninstall key of a product and its registered command line.
std::string UninstallKeyOf(const std::string& product);
std::string RegisteredUninstallString(const std::string& product);
// The machine's SharedDLLs key (the same view as the programs under test).
extern const char kSharedDllsKey[];

// Runs the registered uninstall string with /S added and returns its exit status; with
// waitForFinish, also waits for the uninstaller's finishing copy, which removes the
// installed uninstaller and its folder after the uninstaller has ended.
int RunRegisteredUninstall(const std::string& product, bool waitForFinish = false);
