/*
 * Decides, before anything is written, whether an installation can be carried out and later
 * undone. RefusalOf walks through the product name, the destination and each file of the selected
 * modules, and returns the first objection as text for the user; an empty string means none. It
 * relies on PlaceFile for the real target paths and on the uninstall information's own rules for
 * what can be recorded.
 */
#include "refusal.h"

#include <algorithm>
#include <cstring>

#include "install.h"
#include "session.h"
#include "startmenu.h"
#include "text.h"
#include "uninst_engine.h"
#include "uninst_info.h"
#include "win_system.h"
#include "winpath.h"

namespace {

// The longest name a registry key may have.
const size_t kKeyNameChars = 255;

std::string Unrecordable(const std::string& path) {
  return Format("The name %s cannot be recorded for the uninstaller: a name may not hold a double "
                "quote, a control character or any of * ? < > | :, nor end in a dot or a blank.",
                path.c_str());
}

std::string Escaping(const std::string& what, const std::string& path) {
  return Format("The %s %s of the setup script leaves its folder.", what.c_str(), path.c_str());
}

// A Program Manager item as the uninstall information records it: "group@item".
bool RecordableProgmanItem(const std::string& group, const std::string& item) {
  // Writes the line and parses it back: both names must return unchanged, or the record would
  // point to another item.
  UninstEntry entry;
  return ParseUninstLine("pmngr " + group + "@" + item, entry) && entry.group == group &&
         entry.item == item;
}

std::string StartMenuRefusal(const CSetupSession& s, const SetupFile& f) {
  if (LeavesItsFolder(f.shortcutName)) return Escaping("Start-menu entry", f.shortcutName);
  if (LeavesItsFolder(s.ProgramFolderName)) return Escaping("Start-menu folder", s.ProgramFolderName);
  // On NT 3.51 the entry is a Program Manager item, recorded by group and name; elsewhere it is a
  // link file, so its folder and path are tested instead.
  if (s.platformKind == kPlatformNT351) {
    return RecordableProgmanItem(s.ProgramFolderName, f.shortcutName)
               ? std::string()
               : Unrecordable(s.ProgramFolderName + "@" + f.shortcutName);
  }
  StartMenuPlace place;
  if (!StartMenuPlaceOf(s, f, place)) return std::string();  // no entry is made
  if (!place.folder.empty() && !IsRecordablePath(place.folder)) return Unrecordable(place.folder);
  return IsRecordablePath(place.link) ? std::string() : Unrecordable(place.link);
}

}  // namespace

// Looks for a component of two or more dots, trailing blanks ignored: "docs\.. \x" is caught at
// ".. ", while "." and "a..b" pass. It does not resolve the path, so "a\..\b" is refused too.
bool LeavesItsFolder(const std::string& path) {
  size_t start = 0;
  for (;;) {
    size_t end = path.find_first_of("\\/", start);
    std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    while (!part.empty() && part.back() == ' ') part.pop_back();
    if (part.size() >= 2 && part.find_first_not_of('.') == std::string::npos) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

std::string DestinationRefusal(const std::string& installDir) {
  UninstallSettings settings;
  ReadMachineFolders(UninstallRoots(), settings);
  // Normalised first, so that "C:\Windows\.." is judged as "C:\".
  if (IsInstallationFolder(NormalPath(installDir), settings)) return std::string();
  return Format("The destination %s is a drive root or a folder of the system. Choose a folder of "
                "its own for the program.",
                installDir.c_str());
}

// Expects InstallDir, ProgramFolderName and the selected flags of the modules to be set already.
std::string RefusalOf(const CSetupSession& s) {
  const std::string& product = s.script.productName;
  if (Trim(product).empty()) return "The setup script names no product.";
  // The product names its uninstall key.
  if (product.size() > kKeyNameChars) return "The product name of the setup script is too long.";
  // A backslash separates levels in the registry, so "A\B" would name a key B below A.
  if (product.find('\\') != std::string::npos)
    return "The product name of the setup script holds a backslash.";
  std::string refusal = DestinationRefusal(s.InstallDir);
  if (!refusal.empty()) return refusal;
  if (!IsRecordablePath(s.InstallDir)) return Unrecordable(s.InstallDir);
  // Every file must stay reachable by its path, the scheduled copies (".tmp") and the
  // uninstaller's log (".UnInst.Log") included.
  size_t longest = s.InstallDir.size() + std::strlen("\\.UnInst.Log");
  for (const SetupModule& m : s.script.modules) {
    if (!m.selected) continue;
    for (const SetupFile& f : m.files) {
      // Must look at the script's own text: PlaceFile resolves ".." and would hide the climb.
      if (LeavesItsFolder(m.directory + "\\" + f.destination))
        return Escaping("destination", f.destination);
      const FilePlacement place = PlaceFile(s, m, f);
      if (!IsRecordablePath(place.targetPath)) return Unrecordable(place.targetPath);
      if (f.shortcutKind != 0) {
        refusal = StartMenuRefusal(s, f);
        if (!refusal.empty()) return refusal;
      }
      longest = std::max(longest, place.targetPath.size() + std::strlen(".tmp"));
    }
  }
  // MAX_PATH is 260 with the terminating null, so 259 characters still pass. That leaves a target
  // path 255 beside its ".tmp", and the installation folder 247 beside the 12 of "\.UnInst.Log".
  if (longest >= MAX_PATH) return "The destination directory name is too long.";
  return std::string();
}
