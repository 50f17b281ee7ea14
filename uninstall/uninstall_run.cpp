/*
 * Carries one uninstall run from the information file to an exit status. RunUninstall reads and
 * parses the file, checks that its folder may be an installation's, asks the user and opens the
 * log before UndoInstallation removes anything. The report that comes back steers the rest:
 * problems end the run before the information file is deleted here, otherwise the information
 * goes, and the log, the folder and the program follow as far as the report and a search for
 * leftover files allow.
 */
#include "uninstall_run.h"

#include <cstdio>

#include "links.h"
#include "prompts.h"
#include "self_removal.h"
#include "system_functions.h"
#include "text.h"
#include "whole_file.h"
#include "uninst_engine.h"
#include "uninst_info.h"
#include "uninst_paths.h"
#include "winpath.h"

namespace {

std::string FullPath(const std::string& path) {
  char buf[MAX_PATH];
  char* name = nullptr;
  DWORD n = GetFullPathNameA(path.c_str(), sizeof(buf), buf, &name);
  // On success n leaves out the terminating null; for a buffer too small it is the size needed. In
  // that case the path stays as it was given.
  return n > 0 && n < sizeof(buf) ? std::string(buf) : path;
}

std::string ProblemList(const std::vector<std::string>& problems) {
  const size_t kShown = 12;  // a message box must fit on the screen; the log has them all
  std::string list;
  for (size_t i = 0; i < problems.size() && i < kShown; ++i) list += "\r\n" + problems[i];
  // With 15 problems the list shows 12 and ends in "... and 3 more".
  if (problems.size() > kShown) list += Format("\r\n... and %u more", unsigned(problems.size() - kShown));
  return list;
}

// Files below dir other than own ones and those already scheduled for removal; the first
// kListed of them.
const size_t kListed = 50;
// Empty folders add nothing to files. A folder met at depth 32 is not searched but listed by its
// own path, so that stopping there cannot make the installation folder look empty.
void ListFilesLeft(const std::string& dir, const std::vector<std::string>& own,
                   const std::vector<std::string>& scheduled, std::vector<std::string>& files,
                   int depth = 0) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = fd.cFileName;
    if (name == "." || name == "..") continue;
    std::string path = dir + "\\" + name;
    // A link to a folder is listed itself: what it points to is not the installation's.
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      // A folder scheduled for removal may still hold files of the user.
      if (depth < 32) {
        // The continue goes to the loop condition, so a nested call that filled the list up to
        // kListed stops this level too.
        ListFilesLeft(path, own, scheduled, files, depth + 1);
        continue;
      }
    } else {
      bool skip = false;
      for (const std::string& p : own) skip = skip || EqualNoCase(p, path);
      for (const std::string& p : scheduled) skip = skip || EqualNoCase(p, path);
      if (skip) continue;
    }
    files.push_back(path);
  } while (files.size() < kListed && FindNextFileA(h, &fd));
  FindClose(h);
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
  // Made a full path first: a bare file name has no parent for ParentPath to return, and infoDir
  // decides what may be removed.
  std::string infoPath = NormalPath(FullPath(cmd.infoPath));
  std::string infoDir = ParentPath(infoPath);
  std::string text;
  if (!ReadWholeFile(infoPath, text)) {
    Tell(silent, Format("ERROR : Cannot open the uninstall information file %s.", infoPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }
  UninstInfo info = ParseUninstInfo(text);
  // Bad lines alone do not count as information, while a product name without entries is enough to
  // go on.
  if (info.product.empty() && info.entries.empty()) {
    Tell(silent, Format("ERROR : %s holds no uninstall information.", infoPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }
  char self[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, self, sizeof(self));
  UninstallSettings settings;
  settings.infoDir = infoDir;
  settings.infoPath = infoPath;
  settings.selfPath = NormalPath(self);
  // Has to run before IsInstallationFolder, which judges infoDir by the folders collected here.
  ReadMachineFolders(roots, settings);
  // Everything inside the installation folder is taken as the installation's.
  if (!IsInstallationFolder(infoDir, settings)) {
    Tell(silent,
         Format("ERROR : %s lies in a folder of the system, not in an installation folder of "
                "its own. Nothing was removed.",
                infoPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }
  if (!silent &&
      AppMessageBox(Format("Do you want to remove %s and all of its components from this computer?",
                           info.product.c_str()),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return kUninstallAborted;

  std::string logPath = infoDir + "\\" + kUninstallLogName;
  // Opened before the first removal, so that a folder that cannot be written to ends the run with
  // nothing removed. The refusals above come earlier still and leave no log behind.
  FILE* log = std::fopen(logPath.c_str(), "w");
  if (!log) {
    Tell(silent, Format("ERROR : Cannot create the log file %s. Uninstall aborted.", logPath.c_str()),
         MB_OK | MB_ICONSTOP);
    return kUninstallAborted;
  }

  CWin32UninstallSystem system(roots, UninstallPlatformKind());
  UninstallReport report = UndoInstallation(info, settings, system);
  for (const std::string& line : report.log) std::fprintf(log, "%s\n", line.c_str());

  // Returning from here leaves the information file undeleted, so the uninstaller can be run again
  // for what is left.
  if (!report.Success()) {
    std::fprintf(log, "\nUninstall done. Elements left: %u\n", unsigned(report.problems.size()));
    std::fclose(log);
    Tell(silent,
         Format("ERROR : Some elements of %s could not be removed:", info.product.c_str()) +
             ProblemList(report.problems) + Format("\r\n\r\nSee %s.", logPath.c_str()),
         MB_OK | MB_ICONEXCLAMATION);
    return kUninstallLeft;
  }

  // Done: what remains of the installation is its information, its logs and this program.
  std::vector<std::string> left;
  // A file that is not there is no failure. One that lies behind a link is not deleted but
  // reported as left.
  for (const std::string& file : {infoPath, infoDir + "\\.Install.Log"})
    if (PassesThroughLink(infoDir, file) ||
        (!DeleteFileA(file.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND))
      left.push_back(file);
  // Without this list the log would count as a user's file and keep the folder. The uninstaller
  // joins it only when recorded, because only then is it removed below.
  std::vector<std::string> ownFiles = {logPath};
  if (report.selfRecorded) ownFiles.push_back(settings.selfPath);
  std::vector<std::string> userFiles;
  ListFilesLeft(infoDir, ownFiles, report.scheduled, userFiles);
  // The log goes only with the whole folder; a folder that stays says why in it, and so
  // does one whose installation left files outside it.
  const bool folderGoes = report.infoDirRecorded && userFiles.empty() && report.kept.empty();
  if (!report.kept.empty())
    std::fprintf(log, "Directory %s kept with this log: files outside it were kept\n",
                 infoDir.c_str());
  else if (!report.infoDirRecorded)
    std::fprintf(log, "Directory %s kept: the installation did not record it\n", infoDir.c_str());
  else if (!userFiles.empty())
    std::fprintf(log, "Directory %s kept: it holds files this installation did not make\n",
                 infoDir.c_str());
  for (const std::string& f : userFiles) std::fprintf(log, "  %s\n", f.c_str());
  std::fprintf(log, "\nUninstall done.%s\n", report.rebootNeeded ? " Machine must reboot" : "");
  // Closed before the deletion below, since Windows does not delete a file the C runtime still
  // holds open.
  std::fclose(log);

  // Set only when the folder can go in this run. When the folder stays or waits for the restart,
  // dir remains empty and the steps below leave it alone.
  std::string dir;
  if (folderGoes && report.rebootNeeded) {
    // Files in use go at the next start: the log and the folder after them.
    if (!system.ScheduleRemoval(logPath) || !system.ScheduleRemoval(infoDir))
      left.push_back(infoDir);
  } else if (folderGoes) {
    // The log goes before the folder, because a directory can be removed only when it is empty.
    if (!DeleteFileA(logPath.c_str())) left.push_back(logPath);
    dir = infoDir;
  }
  // A running program cannot delete its own file, so StartSelfRemoval gets the file and dir
  // together. When the uninstaller is not a recorded file, the folder is removed directly.
  if (report.selfRecorded) {
    if (!StartSelfRemoval(self, dir)) left.push_back(self);
  } else if (!dir.empty()) {
    RemoveDirectoryA(dir.c_str());
  }
  // The outcomes are tested from worst to mildest: files left give 1 even when a restart is needed
  // too, kept files also give 1, and a restart alone gives 3.
  if (!left.empty()) {
    Tell(silent,
         Format("ERROR : %s was removed, but these files are left:", info.product.c_str()) +
             ProblemList(left),
         MB_OK | MB_ICONEXCLAMATION);
    return kUninstallLeft;
  }
  if (!report.kept.empty()) {
    Tell(silent,
         Format("ERROR : %s was removed, but it had replaced or changed files outside its folder, "
                "which were kept:",
                info.product.c_str()) +
             ProblemList(report.kept) + Format("\r\n\r\nSee %s.", logPath.c_str()),
         MB_OK | MB_ICONEXCLAMATION);
    return kUninstallLeft;
  }
  if (report.rebootNeeded) {
    Tell(silent,
         Format("%s was removed. Some of its files are in use: they are removed when Windows "
                "restarts.",
                info.product.c_str()),
         MB_OK | MB_ICONINFORMATION);
    return kUninstallRestart;
  }
  if (!silent)
    AppMessageBox(Format("%s was removed from this computer.", info.product.c_str()),
                  MB_OK | MB_ICONINFORMATION);
  return kUninstallDone;
}
