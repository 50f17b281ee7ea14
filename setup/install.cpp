/*
 * Carries an installation from the user's choices to files on disk and the records that undo it.
 * RunInstallation fills the CSetupSession shared by the other functions, then hands InstallFile
 * each file of the selected modules in turn. PlaceFile works out a target from a const session, so
 * refusal.cpp can test the same paths before the disk is touched. Each step appends its line to
 * the uninstall information as it happens. The sets countedHere and madeHere start from the lines
 * of earlier runs, so that a repeated installation neither counts a shared file twice nor takes
 * its own file for a foreign one.
 */
#include "install.h"

#include <fcntl.h>
#include <io.h>

#include <vector>

#include "refusal.h"
#include "registration.h"
#include "session.h"
#include "startmenu.h"
#include "text.h"
#include "uninst_info.h"
#include "uninst_paths.h"
#include "win_system.h"
#include "whole_file.h"
#include "vercopy.h"
#include "winpath.h"

namespace {

bool EndsWithSlash(const std::string& s) { return !s.empty() && s.back() == '\\'; }

std::string CurrentDirectory() {
  char buf[MAX_PATH] = {};
  // On success the length excludes the terminating null; when the buffer is too small it is the
  // size needed. So n >= sizeof(buf) means nothing usable was stored, and the result is empty as
  // on failure.
  DWORD n = GetCurrentDirectoryA(sizeof(buf), buf);
  return n > 0 && n < sizeof(buf) ? buf : "";
}

// True for a directory as well as a file.
bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Looks for copies of a shared file in the three Windows directories; the last one found
// is the copy to compare and replace. More than one copy gives the user a warning.
void FindSharedCopies(CSetupSession& s, const std::string& name) {
  const std::string& win = s.folders.WindowsDir;
  struct Place {
    std::string path, dir, logLine;
  };
  const Place places[] = {
      {win + "\\" + name, win, Format("\tTarget found in %s\n", win.c_str())},
      {win + "\\System\\" + name, win + "\\system", Format("\tTarget found in %s\\System\n", win.c_str())},
      {win + "\\System32\\" + name, win + "\\system32",
       Format("\tTarget found in %s\\System32\n", win.c_str())},
  };
  std::string warning =
      Format("Warning. Multiple copies of the shared file %s is found in the following paths:",
             name.c_str());
  int found = 0;
  for (const Place& p : places) {
    if (!Exists(p.path)) continue;
    // Stays empty when no place holds the file; InstallFile then falls back to the target folder.
    s.ExistingCopyDir = p.dir;
    s.Log("%s", p.logLine.c_str());
    warning += "\r\n" + p.path;
    ++found;
  }
  if (found > 1) {
    warning +=
        "\r\nThis can cause problems with this and other programs. Please consider appropriate "
        "actions to resolve this possible problem.";
    s.Message(warning);
    s.Log("\tUser alerted about %d targets...\n", found);
  }
}

// Copies the new file beside the target and has Windows move it into place at the next
// start: the distribution's own file stays where it is.
void ScheduleReplacement(CSetupSession& s, const std::string& sourceName,
                         const std::string& targetPath) {
  s.Log("\tFile is in use... ");
  // A move delayed until the restart cannot cross volumes, so the copy has to lie in the target's
  // own folder.
  const std::string temp = targetPath + ".tmp";
  const std::string source = s.SourceDir + "\\" + sourceName;
  bool copied = CopyFileA(source.c_str(), temp.c_str(), FALSE) != 0;
  if (s.platformKind == kPlatformNT351 || s.platformKind == kPlatformNT4) {
    if (copied && MoveFileExA(temp.c_str(), targetPath.c_str(),
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT)) {
      // Recorded only once the move is scheduled; otherwise the copy is deleted again and there is
      // nothing to note.
      s.Uninst("tmp %s\n", temp.c_str());
      s.Log("NT: MoveFileEx() OK\n");
      s.rebootNeeded = true;
    } else {
      if (copied) DeleteFileA(temp.c_str());
      s.Log("NT: ***MoveFileEx() failed!\n");
      s.Message("MoveFileEx() failed.");
      ++s.failedFiles;
    }
    return;
  }
  // Windows 95 has no delayed MoveFileEx. Its start-up reads the [rename] section instead, where
  // the key is the final path and the value the file to move there.
  if (copied && WritePrivateProfileStringA("rename", targetPath.c_str(), temp.c_str(),
                                           s.places.wininitFile.c_str())) {
    s.Uninst("tmp %s\n", temp.c_str());
    s.rebootNeeded = true;
    s.Log("Win95: Scheduled replace at boot OK\n");
  } else {
    if (copied) DeleteFileA(temp.c_str());
    s.Log("Win95: ***Scheduled replace at boot failed!\n");
    s.Message("Failed to schedule the replacement of the file in use.");
    ++s.failedFiles;
  }
}

}  // namespace

InstallChoices DefaultChoices(const CSetupSession& s) {
  InstallChoices c;
  c.installDir = Format("%s\\%s", s.folders.ProgramFilesDir.c_str(), s.script.defaultDirName.c_str());
  // There are ten check boxes, so modules from the eleventh on get no proposal here;
  // RunInstallation selects those itself in a custom installation.
  for (size_t i = 0; i < 10 && i < s.script.modules.size(); ++i)
    c.checks[i] = s.script.modules[i].inTypical ? 1 : 0;
  c.programFolderName = s.script.defaultProgramFolder;
  return c;
}

// Names follow each other in table order without a separator: 0x84 gives
// "VIF_SRCOLDVIF_FILEINUSE". Bits not in the table add nothing, and 0 gives an empty string.
std::string FlagNames(DWORD flags) {
  static const struct {
    DWORD flag;
    const char* name;
  } kNames[] = {
      {0x1, "VIF_TEMPFILE"},          {0x2, "VIF_MISMATCH"},        {0x4, "VIF_SRCOLD"},
      {0x8, "VIF_DIFFLANG"},          {0x10, "VIF_DIFFCODEPG"},     {0x20, "VIF_DIFFTYPE"},
      {0x40, "VIF_WRITEPROT"},        {0x80, "VIF_FILEINUSE"},      {0x100, "VIF_OUTOFSPACE"},
      {0x200, "VIF_ACCESSVIOLATION"}, {0x400, "VIF_SHARINGVIOLATION"},
      {0x800, "VIF_CANNOTCREATE"},    {0x4000, "VIF_CANNOTDELETECUR"},
      {0x2000, "VIF_CANNOTRENAME"},   {0x8000, "VIF_OUTOFMEMORY"},
      {0x10000, "VIF_CANNOTREADSRC"}, {0x40000, "VIF_BUFFTOOSMALL"},
      {0x20000, "VIF_CANNOTREADDST"},
  };
  std::string names;
  for (const auto& n : kNames)
    if (flags & n.flag) names += n.name;
  return names;
}

// The value is named by the full path of the file. A stored 2 becomes 3, and a value that cannot
// be read starts at 1. When the key itself cannot be opened, no "inc" line is written, since
// nothing was counted.
void IncrementSharedCount(CSetupSession& s, const std::string& path) {
  HKEY h = nullptr;
  LONG rc = RegOpenKeyExA(s.places.machineRoot, s.places.sharedDllsKey.c_str(), 0,
                          KEY_QUERY_VALUE | KEY_SET_VALUE, &h);
  if (rc != ERROR_SUCCESS) {
    s.Message(Format("Failed to open the registery counter for this shared file. Error = %u",
                     static_cast<unsigned>(rc)));
    return;
  }
  DWORD count = 0, size = sizeof(count);
  if (RegQueryValueExA(h, path.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&count),
                       &size) == ERROR_SUCCESS)
    ++count;
  else
    count = 1;
  if (RegSetValueExA(h, path.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                     sizeof(count)) != ERROR_SUCCESS)
    s.Message("Failed to increment the registery counter for this shared file.");
  RegCloseKey(h);
  s.Uninst("inc %s\n", path.c_str());
}

// Joins module directory and file destination, expands the placeholders, then anchors a relative
// result. With InstallDir "C:\App", directory "bin" and destination "a.dll", dirPart is "bin\",
// targetDir "C:\App\bin" and targetPath "C:\App\bin\a.dll".
FilePlacement PlaceFile(const CSetupSession& s, const SetupModule& module, const SetupFile& file) {
  FilePlacement p;
  std::string path = module.directory;
  if (!EndsWithSlash(path) && !(!path.empty() && path[0] == '\\')) path += '\\';
  path = ExpandPlaceholders(path + file.destination, s.InstallDir, s.folders.WindowsDir);
  // A destination that names only a folder takes the file name of the source. The completed path
  // is returned in destination, and InstallFile stores it back into the file's entry.
  if (EndsWithSlash(path)) {
    path += NamePart(file.source);
    p.destination = path;
  }
  size_t slash = path.rfind('\\');
  p.dirPart = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  p.destName = NamePart(path);
  const std::string dirNoSlash =
      p.dirPart.empty() ? p.dirPart : p.dirPart.substr(0, p.dirPart.size() - 1);
  // A colon in the folder part means a drive was given, so the path is complete; otherwise it is
  // relative to the system or installation folder.
  if (p.dirPart.find(':') != std::string::npos) {
    p.targetDir = dirNoSlash;
  } else {
    p.targetDir = module.systemShared ? s.folders.SystemDir : s.InstallDir;
    if (!p.dirPart.empty()) {
      if (!EndsWithSlash(p.targetDir)) p.targetDir += '\\';
      p.targetDir += dirNoSlash;
    }
  }
  // One form for every path written down: the uninstaller compares them as text.
  p.targetDir = NormalPath(p.targetDir);
  // The join may double a backslash: targetDir "C:\" and "a.txt" give "C:\\a.txt", which
  // NormalPath turns into "C:\a.txt".
  p.targetPath = NormalPath(p.targetDir + "\\" + p.destName);
  return p;
}

// False when the target is newer or the copy failed; only the failure raises failedFiles.
// Start-menu entries and use counts come after the copy, so neither exists for a skipped file.
bool InstallFile(CSetupSession& s, const SetupModule& module, SetupFile& file) {
  // The session outlives the file: a folder left from the previous one would pass for a shared
  // copy of this one.
  s.ExistingCopyDir.clear();
  s.SourceDir = CurrentDirectory();

  const FilePlacement place = PlaceFile(s, module, file);
  if (!place.destination.empty()) file.destination = place.destination;
  const std::string sourceName = NamePart(file.source);
  const std::string& destName = place.destName;
  s.Log("InstallFile: %s\n", place.dirPart.c_str());

  if (module.systemShared) FindSharedCopies(s, destName);

  s.TargetDir = place.targetDir;
  // CreateDirectoryA succeeds only if it made the folder, so a folder that was already there gets
  // no "dir" line.
  if (!place.dirPart.empty() && CreateDirectoryA(s.TargetDir.c_str(), nullptr)) {
    s.Uninst("dir %s\n", s.TargetDir.c_str());
    s.Log("\tDirectory %s created.\n", s.TargetDir.c_str());
  }
  if (s.ExistingCopyDir.empty()) s.ExistingCopyDir = s.TargetDir;
  const std::string& targetPath = place.targetPath;

  // A file put outside the installation folder is recorded as made or replaced, so that the
  // uninstaller removes only what this installation made.
  const bool outside = !IsInsideDir(targetPath, s.InstallDir);
  // Has to be settled before the copy, after which the target exists in either case. A file that
  // an earlier run into this folder created is in madeHere and so does not count as replaced.
  const bool replacing = outside && Exists(targetPath) && !s.madeHere.count(ToUpper(targetPath));

  DWORD flags =
      MyVerInstallFile(s, 0, sourceName, destName, s.SourceDir, s.TargetDir, s.ExistingCopyDir);
  s.Log("\tMyVerInstallFile() returned %d\n", static_cast<int>(flags));
  // Tested before the forced attempt below, which would otherwise overwrite the newer file.
  if (flags & VIF_SRCOLD) {
    s.Log("\tTarget is newer than the install fille. Skipping...\n");
    return false;
  }
  if (flags != 0) {
    s.Log("\tTrying to force installation...\n");
    flags = MyVerInstallFile(s, kViffForceInstall, sourceName, destName, s.SourceDir, s.TargetDir,
                             s.ExistingCopyDir);
  }
  if (flags & (VIF_FILEINUSE | VIF_OUTOFMEMORY)) {
    ScheduleReplacement(s, sourceName, targetPath);
  } else if (flags != 0) {
    std::string text = Format("Failed to install file: %s\\%s --> %s\\%s\r\nFlags = ",
                              s.SourceDir.c_str(), sourceName.c_str(), s.TargetDir.c_str(),
                              destName.c_str()) +
                       FlagNames(flags);
    s.Message(text);
    s.Log("%s\n", text.c_str());
    ++s.failedFiles;
    return false;
  }

  const bool onNT = s.platformKind == kPlatformNT351 || s.platformKind == kPlatformNT4;
  if (onNT && (module.countShared || module.systemShared)) {
    // One installation folder holds one count, however often it installs the file.
    if (s.countedHere.insert(ToUpper(targetPath)).second)
      IncrementSharedCount(s, targetPath);
    else
      s.Log("\tUse count of %s is already held by this folder\n", targetPath.c_str());
  }
  s.Log("\tFile is installed or scheduled OK\n");
  if (outside) {
    unsigned long long size = 0, writeTime = 0;
    ReadFileStamp(targetPath, size, writeTime);
    s.Uninst("%s\n", MadeLine(!replacing, size, writeTime, targetPath).c_str());
    // Only created files are remembered. A replaced one stays out, so that installing it again in
    // this run still finds it replaced.
    if (!replacing) s.madeHere.insert(ToUpper(targetPath));
  }
  s.Uninst("file %d %d %s\n", module.countShared, module.systemShared, targetPath.c_str());
  if (file.shortcutKind != 0) MakeStartMenuEntry(s, file, targetPath);
  return true;
}

namespace {

// Creates the log for writing in text mode, shared for reading only; locked is set when
// another process holds it.
FILE* OpenFolderLog(const std::string& path, bool& locked) {
  // The first holder has write access and does not share it, so a second open fails with a sharing
  // violation. CREATE_ALWAYS empties the old log only when the open succeeds, which leaves a
  // running installation's log intact.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  locked = h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  // From here the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
  // Each failure therefore closes only the outermost owner.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_TEXT | _O_WRONLY);
  if (fd == -1) {
    CloseHandle(h);
    return nullptr;
  }
  FILE* f = _fdopen(fd, "w");
  if (!f) _close(fd);
  return f;
}

// Closes whatever is open on every way out of RunInstallation, early aborts included, and clears
// the pointers because the session lives on.
struct OpenFiles {
  explicit OpenFiles(CSetupSession& s) : m_s(s) {}
  ~OpenFiles() {
    if (m_s.uninst) fclose(m_s.uninst);
    if (m_s.log) fclose(m_s.log);
    m_s.uninst = m_s.log = nullptr;
  }
  CSetupSession& m_s;
};

}  // namespace

// True means the run reached its end, even if single files failed; those are counted in
// failedFiles.
bool RunInstallation(CSetupSession& s, const InstallChoices& choices, IInstallProgress* progress) {
  if (progress) progress->SetPhase("Prepering to copy files");
  // The folder, the program folder name and the module selection must be set before RefusalOf,
  // which judges all three.
  s.InstallDir = NormalPath(choices.installDir);
  s.ProgramFolderName = choices.programFolderName;

  int fileCount = 0;
  for (size_t i = 0; i < s.script.modules.size(); ++i) {
    SetupModule& m = s.script.modules[i];
    switch (choices.installType) {
      case kInstallTypical: m.selected = m.inTypical != 0; break;
      case kInstallMinimum: m.selected = m.inMinimum != 0; break;
      // Only a custom installation looks at the boxes; modules beyond the tenth have none and are
      // always taken.
      default: m.selected = i < 10 ? choices.checks[i] != 0 : 1; break;
    }
    if (m.selected) fileCount += static_cast<int>(m.files.size());
  }

  OpenFiles files(s);
  auto abort = [&](const char* text) {
    if (progress) progress->Close();
    s.Message(text);
    return false;
  };
  const std::string refusal = RefusalOf(s);
  if (!refusal.empty()) return abort(refusal.c_str());
  if (!CreateDirectoryA(s.InstallDir.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return abort("Failed to create destination directory. Install aborted.");
  // The log, held without write sharing until the run ends, is the folder's lock: a second
  // installation into it stops before it writes anything.
  bool locked = false;
  s.log = OpenFolderLog(Format("%s\\.Install.Log", s.InstallDir.c_str()), locked);
  // A locked log also comes back null, so this test must precede the general one to give the right
  // message.
  if (locked) return abort("Another installation into this folder is running.");
  if (!s.log) return abort("Failed to create Log file. Install aborted.");
  const std::string uninstPath = Format("%s\\.UnInst.inf", s.InstallDir.c_str());
  std::string earlier;
  s.countedHere.clear();
  s.madeHere.clear();
  // Gathers what earlier runs into this folder recorded. A missing file, as on a first
  // installation, leaves both sets empty.
  if (ReadWholeFile(uninstPath, earlier))
    for (const UninstEntry& e : ParseUninstInfo(earlier).entries) {
      if (e.kind == UninstEntryKind::Inc) s.countedHere.insert(ToUpper(e.path));
      if (e.kind == UninstEntryKind::Made && e.created) s.madeHere.insert(ToUpper(e.path));
    }
  s.uninst = fopen(uninstPath.c_str(), "a");
  if (!s.uninst) return abort("Failed to create Uninstall information file. Install aborted.");

  for (const std::string& note : s.script.cutNotes) {
    s.Log("%s\n", note.c_str());
    if (s.unattended) CSetupSession::WriteStdErr(note);
  }
  s.Log("Ready to install %s to %s\n", s.script.productName.c_str(), s.InstallDir.c_str());
  // A stream opened for appending need not stand at the end before its first write, so ftell alone
  // could report 0 for a filled file and the two heading lines would be written again.
  fseek(s.uninst, 0, SEEK_END);
  if (ftell(s.uninst) == 0) {
    s.Uninst("%s\n", s.script.productName.c_str());
    s.Uninst("dir %s\n", s.InstallDir.c_str());
  }
  if (progress) progress->SetRange(fileCount);

  for (SetupModule& m : s.script.modules) {
    if (!m.selected) {
      s.Log("Skipping %s...\n", m.name.c_str());
      continue;
    }
    if (progress) progress->SetPhase(Format("Copying files (%s)...", m.name.c_str()));
    for (SetupFile& f : m.files) {
      if (progress) progress->SetFile(f.destination);
      // The result is ignored on purpose of the loop: a skipped or failed file does not stop the
      // others, and Step still brings the progress up to fileCount.
      InstallFile(s, m, f);
      if (progress) progress->Step();
    }
  }

  if (progress) {
    progress->SetFile("");
    progress->SetPhase("Registering Uninstall program...");
  }
  RegisterUninstaller(s);

  if (progress) progress->Close();
  // Both files are closed, and the folder's lock released, before the closing message. Clearing
  // the pointers keeps OpenFiles from closing them a second time.
  fclose(s.uninst);
  s.uninst = nullptr;
  s.Log("\nInstall done.%s\n", s.rebootNeeded ? " Machine must reboot" : "");
  fclose(s.log);
  s.log = nullptr;
  s.Message(s.rebootNeeded ? "Installation complete. You must now reboot the machine."
                           : "Installation complete. You can now run the installed program.");
  return true;
}
