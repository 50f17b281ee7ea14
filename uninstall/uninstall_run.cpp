#include "uninstall_run.h"

#include <cstdio>

#include "prompts.h"
#include "self_removal.h"
#include "system_functions.h"
#include "text.h"
#include "whole_file.h"
#include "uninst_engine.h"
#include "uninst_info.h"
#include "uninst_paths.h"

namespace {

std::string FullPath(const std::string& path) {
  char buf[MAX_PATH];
  char* name = nullptr;
  DWORD n = GetFullPathNameA(path.c_str(), sizeof(buf), buf, &name);
  return n > 0 && n < sizeof(buf) ? std::string(buf) : path;
}

std::string ProblemList(const std::vector<std::string>& problems) {
  const size_t kShown = 12;  // a message box must fit on the screen; the log has them all
  std::string list;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) list += "\r\n" + problems[i];
  if (problems.size() > kShown) list += Format("\r\n... and %u more", unsigned(problems.size() - kShown));
  return list;
}

}  // namespace

void Tell(bool silent, const std::string& text, UINT type) {
  if (silent)
    WriteErrorLine(text);
  else
    AppMessageBox(text, type);
}

int RunUninstall(const UninstallCommand& cmd, const UninstallRoots& roots) {
  const bool silent = cmd.silent;
  std::string infoPath = FullPath(cmd.infoPath);
  std::string infoDir = ParentPath(infoPath);
  std::string text;
  if (!ReadWholeFile(infoPath, text)) {
    Tell(silent, Format("ERROR : Cannot open the uninstall information file %s.", infoPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }
  UninstInfo info = ParseUninstInfo(text);
  if (info.product.empty() && info.entries.empty()) {
    Tell(silent, Format("ERROR : %s holds no uninstall information.", infoPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }
  if (!silent &&
      AppMessageBox(Format("Do you want to remove %s and all of its components from this computer?",
                           info.product.c_str()),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return kUninstallAborted;

  std::string logPath = infoDir + "\\" + kUninstallLogName;
  FILE* log = std::fopen(logPath.c_str(), "w");
  if (!log) {
    Tell(silent, Format("ERROR : Cannot create the log file %s. Uninstall aborted.", logPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }

  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof(self));
  UninstallSettings settings;
  settings.infoDir = infoDir;
  settings.selfPath = self;
  CWin32UninstallSystem system(roots, UninstallPlatformKind());
  UninstallReport report = UndoInstallation(info, settings, system);
  for (const std::string& line : report.log) std::fprintf(log, "%s\n", line.c_str());

  if (!report.Success()) {
    std::fprintf(log, "\nUninstall done. Elements left: %u\n", unsigned(report.problems.size()));
    std::fclose(log);
    Tell(silent,
         Format("ERROR : Some elements of %s could not be removed:", info.product.c_str()) +
             ProblemList(report.problems) + Format("\r\n\r\nSee %s.", logPath.c_str()),
         MB_OK | MB_ICONEXCLAMATION);
    return kUninstallLeft;
  }
  std::fprintf(log, "\nUninstall done.%s\n", report.rebootNeeded ? " Machine must reboot" : "");
  std::fclose(log);

  // Done: what remains of the installation is its information, its logs and this program.
  std::vector<std::string> left;
  for (const std::string& file : {infoPath, infoDir + "\\.Install.Log", logPath})
    if (!DeleteFileA(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) left.push_back(file);
  std::string dir = report.infoDirRecorded ? infoDir : std::string();
  if (report.selfRecorded) {
    if (!StartSelfRemoval(self, dir)) left.push_back(self);
  } else if (!dir.empty()) {
    RemoveDirectoryA(dir.c_str());
  }
  if (!left.empty()) {
    Tell(silent,
         Format("ERROR : %s was removed, but these files are left:", info.product.c_str()) +
             ProblemList(left),
         MB_OK | MB_ICONEXCLAMATION);
    return kUninstallLeft;
  }
  if (!silent)
    AppMessageBox(report.rebootNeeded
                      ? Format("%s was removed. Some files are removed when Windows restarts.",
                               info.product.c_str())
                      : Format("%s was removed from this computer.", info.product.c_str()),
                  MB_OK | MB_ICONINFORMATION);
  return kUninstallDone;
}
