// The installation run in-process against fixture distributions, with every machine-wide
// place of the session redirected into the test's own folder and registry key.
#pragma once
#include <gtest/gtest.h>

#include <objbase.h>

#include <memory>
#include <sstream>

#include "install.h"
#include "scripted_prompts.h"
#include "script_builder.h"
#include "setup_test_util.h"
#include "test_env.h"


inline const char kV1[] = "setup_fixture_v1_0_0_0.exe";
inline const char kV2[] = "setup_fixture_v2_0_0_0.exe";
inline const char kDone[] = "Installation complete. You can now run the installed program.";
inline const char kReboot[] = "Installation complete. You must now reboot the machine.";

inline size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t p = text.find(part); p != std::string::npos; p = text.find(part, p + 1)) ++n;
  return n;
}

class InstallRunTest : public testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    dir = MakeTestDir();
    dist = dir + "\\dist";
    inst = dir + "\\inst";
    CreateDirectoryA(dist.c_str(), nullptr);
  }
  void TearDown() override {
    SetCurrentDirectoryA(dir.c_str());
    CoUninitialize();
  }
  // Writes the script into the distribution and reads it into a fresh session from there.
  void Prepare(const std::string& script, int kind) {
    MakeDistribution(dist, script);
    SetCurrentDirectoryA(dist.c_str());
    s = std::make_unique<CSetupSession>();
    RedirectSession(*s, dir, kind);
    std::istringstream in(script);
    std::string message;
    EXPECT_TRUE(ParseSetupScript(in, kind, s->script, message)) << message;
  }
  // Prepares the script and runs an installation.
  bool Run(const std::string& script, int kind, const InstallChoices& choices) {
    Prepare(script, kind);
    return RunInstallation(*s, choices, nullptr);
  }
  InstallChoices Choices(int type = kInstallTypical) const {
    InstallChoices c;
    c.installDir = inst;
    c.installType = type;
    c.programFolderName = "Tarnwick Group";
    return c;
  }
  std::string Log() const { return ReadTextFile(inst + "\\.Install.Log"); }
  std::string Uninst() const { return ReadTextFile(inst + "\\.UnInst.inf"); }
  std::string UninstallKey() const { return TestSettingsKey() + "\\Uninstall\\Tarnwick 1.0"; }

  CScriptedPrompts prompts;
  std::unique_ptr<CSetupSession> s;
  std::string dir, dist, inst;
};

