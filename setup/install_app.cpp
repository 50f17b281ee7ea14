/*
 * Runs setup from start to exit status. InitInstance passes the command line to RunSetup, which
 * detects the platform, reads the system folders, parses Setup.inf and then takes the choices from
 * the wizard or from the options. Both ways end in RunInstallation, whose result ExitCodeOfRun
 * turns into the status. m_session carries the platform, folders and script between these steps,
 * so their order matters.
 */
#include "install_app.h"

#include <objbase.h>

#include <sstream>

#include "install.h"
#include "whole_file.h"
#include "wizard.h"

namespace {

// The command line without the program's own name.
std::string ArgumentsOf(const char* commandLine) {
  const char* p = commandLine;
  bool quoted = false;
  // Blanks inside quotes belong to the name: "C:\My Files\setup.exe" /S yields /S.
  while (*p && (quoted || (*p != ' ' && *p != '\t'))) {
    if (*p == '"') quoted = !quoted;
    ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}
}  // namespace

CInstallApp::CInstallApp() : CWinApp("Software\\Tarnwick") {}

BOOL CInstallApp::InitInstance() {
  m_exitCode = RunSetup(ArgumentsOf(GetCommandLineA()));
  return FALSE;
}

bool CInstallApp::ReadSetupScript() {
  // Read whole, not through a file stream: the C++ library's file streams import _fstat64,
  // which the Visual C++ 6 runtime of Windows 95 and NT 4 lacks.
  std::string text;
  if (!ReadWholeFile("Setup.inf", text, FileReadMode::Text)) {
    m_session.Message("Failed to open file.");
    return false;
  }
  std::istringstream in(text);
  std::string message;
  // Parsing adds modules and notes to what is there, so it starts from an empty script.
  m_session.script = SetupScript();
  if (!ParseSetupScript(in, m_session.platformKind, m_session.script, message)) {
    m_session.Message(message);
    return false;
  }
  return true;
}

int CInstallApp::ExitCodeOfRun(bool completed) const {
  if (!completed) return kExitAborted;
  // A failed file outranks a pending restart: with both, the status is 1, not 3.
  if (m_session.failedFiles) return kExitFileFailed;
  if (m_session.rebootNeeded) return kExitRestart;
  return kExitOk;
}

int CInstallApp::RunUnattended(const UnattendedOptions& options) {
  InstallChoices choices = DefaultChoices(m_session);
  if (options.hasDir) choices.installDir = options.dir;
  if (options.hasGroup) choices.programFolderName = options.group;
  choices.installType = options.installType;
  if (options.hasModules) {
    size_t boxes = m_session.script.modules.size() < 10 ? m_session.script.modules.size() : 10;
    // The list replaces the default boxes instead of adding to them: /MODULES=2 leaves only
    // checks[1] set.
    for (int& c : choices.checks) c = 0;
    for (int n : options.modules) {
      if (static_cast<size_t>(n) > boxes) {
        m_session.Message(std::string("There is no module check box ") + std::to_string(n) +
                          ".\n" + kUsageText);
        return kExitAborted;
      }
      choices.checks[n - 1] = 1;
    }
  }
  return ExitCodeOfRun(RunInstallation(m_session, choices, nullptr));
}

int CInstallApp::RunSetup(const std::string& commandLine) {
  UnattendedOptions options;
  std::string usage;
  bool optionsOk = ParseCommandLine(commandLine, options, usage);
  // Set even when parsing failed, since Message chooses between a box and standard error by it.
  m_session.unattended = options.unattended;
  if (!optionsOk) {
    m_session.Message(usage);
    return kExitAborted;
  }

  CStartWnd start;
  if (!options.unattended) start.Create();
  CInstallSheet sheet(m_session);
  CoInitialize(nullptr);
  // Declared after start and sheet, so on each later return COM is released before those two are
  // destroyed.
  struct ComScope {
    ~ComScope() { CoUninitialize(); }
  } com;

  m_session.platformKind = DetectPlatformKind();
  if (m_session.platformKind == kPlatformUnknown) {
    m_session.Message("Unknown version of Windows. Install aborted.");
    return kExitAborted;
  }
  ReadSystemFolders(m_session);
  if (!ReadSetupScript()) return kExitAborted;
  start.DestroyWindow();

  if (options.unattended) return RunUnattended(options);
  if (sheet.DoModal() != ID_WIZFINISH) return kExitOk;
  CProgressWnd progress;
  progress.Open();
  return ExitCodeOfRun(RunInstallation(m_session, sheet.Choices(), &progress));
}
