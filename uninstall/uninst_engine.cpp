/*
 * Undoes an installation from the lines its installer recorded. A first pass gathers what a single
 * line cannot show: which use count belongs to which file, what was created, which registry names
 * and directories are on record. The lines are then undone last to first, directories follow, and
 * registry keys come at the end, only if no problem was noted. The decisions are made here, while
 * files, use counts and the registry are reached through IUninstallSystem. The steps share the
 * report and the sets of names, kept in upper case because Windows ignores case in them.
 */
#include "uninst_engine.h"

#include <algorithm>
#include <map>
#include <set>

#include "text.h"
#include "uninst_paths.h"
#include "winpath.h"

namespace {

const char kUninstallKeys[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The longest part between backslashes that ProductUninstallKey accepts.
const size_t kKeyNameChars = 255;

bool EndsWithNoCase(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && EqualNoCase(s.substr(s.size() - t.size()), t);
}

bool InsideOrEqual(const std::string& path, const std::string& dir) {
  return EqualNoCase(path, dir) || IsInsideDir(path, dir);
}

// Good for one run: the report and the sets grow during Run and are not reset. The three arguments
// are held by reference and m_made points into the entries, so all of them must outlive the run
// and the entries must not change.
class CUndoRun {
 public:
  CUndoRun(const UninstInfo& info, const UninstallSettings& settings, IUninstallSystem& system)
      : m_info(info), m_settings(settings), m_sys(system),
        m_productKey(ProductUninstallKey(info.product)) {}

  UninstallReport Run() {
    m_report.log.push_back(Format("Uninstalling %s", m_info.product.c_str()));
    for (const UninstBadLine& bad : m_info.badLines)
      Problem(Format("Line %d skipped, it cannot be read: %s", bad.lineNumber, bad.text.c_str()));
    // Comes before the first removal: pairing needs the whole list, and the registrations have to
    // be read while they are still there.
    CollectRecords();
    const std::vector<UninstEntry>& entries = m_info.entries;
    // What was installed last goes first. Testing before the decrement stops the unsigned index at
    // 0 without wrapping, for an empty list too.
    for (size_t i = entries.size(); i-- > 0;) {
      const UninstEntry& e = entries[i];
      switch (e.kind) {
        case UninstEntryKind::File: UndoFile(e, m_pairedInc.count(i) > 0); break;
        case UninstEntryKind::Inc:
          if (!m_incPaired.count(i))
            Problem(Format("Line %d refused: it raises a use count for no installed file: %s",
                           e.lineNumber, e.path.c_str()));
          break;
        case UninstEntryKind::Tmp: UndoReplacementCopy(e); break;
        case UninstEntryKind::Pmngr: UndoProgman(e); break;
        case UninstEntryKind::Key: break;  // the registration goes when all else is gone
        case UninstEntryKind::Dir: break;  // directories go last, once emptied
        case UninstEntryKind::Made: break;  // read with its file
      }
    }
    UndoDirectories();
    // While something is left, the product stays registered, so that the user finds the
    // uninstaller again.
    std::vector<const UninstEntry*> keys;
    // All key lines are judged before the problems are looked at, because a refused line is a
    // problem itself: one key out of scope keeps the others as well.
    for (size_t i = entries.size(); i-- > 0;) {
      const UninstEntry& e = entries[i];
      if (e.kind != UninstEntryKind::Key) continue;
      if (KeyInScope(e))
        keys.push_back(&e);
      else
        Problem(Format("Line %d refused: %s\\%s lies outside the product's uninstall key",
                       e.lineNumber, e.root.c_str(), e.path.c_str()));
    }
    // Fixed before the first key goes, so a key that fails to go does not stop the ones after it.
    const bool left = !m_report.problems.empty();
    for (const UninstEntry* e : keys) {
      if (left)
        Log(Format("Registry entry %s\\%s kept: something of the installation is left",
                   e->root.c_str(), e->path.c_str()));
      else
        UndoKey(*e);
    }
    return m_report;
  }

 private:
  void Log(const std::string& line) { m_report.log.push_back(line); }
  // Unlike Log, this also decides the end of the run: a single problem, even an unreadable line,
  // keeps the registry entries. Use Log or Kept for something left in place on purpose.
  void Problem(const std::string& line) {
    m_report.log.push_back("** " + line);
    m_report.problems.push_back(line);
  }

  // Keys and values share this one form, so a value is looked up as its key's path plus its name.
  static std::string RegName(const std::string& root, const std::string& path) {
    return ToUpper(root + "\\" + path);
  }

  void CollectRecords() {
    // For each path, the inc lines no file line has claimed yet. With inc, file, inc, file at 0 to
    // 3 for one path, 1 pairs with 0 and 3 with 2; a further file line finds the list empty and
    // stays unpaired.
    std::map<std::string, std::vector<size_t>> openIncs;
    for (size_t i = 0; i < m_info.entries.size(); ++i) {
      const UninstEntry& e = m_info.entries[i];
      if (e.kind == UninstEntryKind::Dir) {
        m_dirs.push_back(e.path);
        if (EqualNoCase(e.path, m_settings.infoDir)) m_report.infoDirRecorded = true;
      } else if (e.kind == UninstEntryKind::Key) {
        m_recordedKeys.insert(RegName(e.root, e.path));
        NoteRegisteredProduct(e);
      } else if (e.kind == UninstEntryKind::Inc) {
        openIncs[ToUpper(e.path)].push_back(i);
      } else if (e.kind == UninstEntryKind::Made) {
        m_made[ToUpper(e.path)] = &e;  // the latest installation's record counts
      } else if (e.kind == UninstEntryKind::File) {
        // The installer raises the count just before it records the file.
        std::vector<size_t>& incs = openIncs[ToUpper(e.path)];
        if (!incs.empty()) {
          m_pairedInc.insert(i);
          m_incPaired.insert(incs.back());
          incs.pop_back();
        }
      }
    }
  }

  bool InInstallation(const std::string& path) const {
    return IsInsideDir(path, m_settings.infoDir);
  }
  bool InProgramsFolder(const std::string& path) const {
    for (const std::string& f : m_settings.programsFolders)
      if (IsInsideDir(path, f)) return true;
    return false;
  }
  // The information, the logs and the running uninstaller go at the very end.
  bool RemovedLast(const std::string& path) {
    for (const char* name : {".UnInst.inf", ".Install.Log", ".UnInst.Log"})
      if (EqualNoCase(path, m_settings.infoDir + "\\" + name)) return true;
    if (!m_settings.selfPath.empty() && EqualNoCase(path, m_settings.selfPath)) {
      // The question leaves a mark too: the caller learns from the report that the uninstaller's
      // own file is on record and still there.
      m_report.selfRecorded = true;
      return true;
    }
    return false;
  }

  // The name the use count is kept under: the normal form, or the form the line recorded
  // (earlier installers wrote doubled backslashes into the name).
  bool FindCount(const UninstEntry& e, std::string& name, unsigned long& count) {
    // The normal form is tried first. The caller gets the name that had the count, since the
    // lowered count must be written back under that same name.
    for (const std::string& n : {e.path, e.recorded}) {
      if (m_sys.ReadSharedCount(n, count)) {
        name = n;
        return true;
      }
    }
    return false;
  }

  enum class Lowered { ToZero, StillUsed, Failed };
  Lowered LowerCount(const std::string& name, unsigned long count) {
    // A count of 0 is handled like 1, as the last use; subtracting from an unsigned 0 would wrap
    // to a huge count. A count of 3 becomes 2 and the file stays.
    if (count <= 1) {
      if (m_sys.DeleteSharedCount(name)) {
        Log(Format("Use count of %s removed", name.c_str()));
        return Lowered::ToZero;
      }
      Problem(Format("Could not remove the use count of %s", name.c_str()));
      return Lowered::Failed;
    }
    if (!m_sys.WriteSharedCount(name, count - 1)) {
      Problem(Format("Could not lower the use count of %s", name.c_str()));
      return Lowered::Failed;
    }
    Log(Format("Use count of %s lowered to %lu", name.c_str(), count - 1));
    return Lowered::StillUsed;
  }

  // Whether a file recorded as shared is this installation's to remove, lowering its count.
  bool SharedFileGoes(const UninstEntry& e, bool paired) {
    std::string name;
    unsigned long count = 0;
    if (!FindCount(e, name, count)) {
      // With no count, nothing speaks for another user, so a file in the installation folder goes.
      // One outside it still needs its creation record.
      if (InInstallation(e.path)) return true;
      return MadeFileGoes(e, false);
    }
    // A count that no inc line of this installation raised belongs to others: it is not lowered,
    // and the file stays.
    if (!paired) {
      Log(Format("Shared file %s kept: its use count is kept by other programs", e.path.c_str()));
      return false;
    }
    // One installation folder holds one count of a file, however often its lines repeat.
    if (!m_lowered.insert(ToUpper(name)).second) {
      // Say the count is 2 and the file has two pairs of lines. The first lowers it to 1, the
      // second stops here; without the set it would delete the count and let the file go while
      // another program still uses it.
      Log(Format("Shared file %s kept: its use count was lowered once already", e.path.c_str()));
      return false;
    }
    switch (LowerCount(name, count)) {
      // The last use has ended, but a file outside the installation folder must still pass the
      // tests of its creation record.
      case Lowered::ToZero: return InInstallation(e.path) || MadeFileGoes(e, true);
      case Lowered::StillUsed:
        Log(Format("Shared file %s kept: still in use by other programs", e.path.c_str()));
        return false;
      case Lowered::Failed: return false;
    }
    return false;
  }

  // Marked in the log like a problem but not counted as one, so the registry entries can still go.
  void Kept(const std::string& path, const char* why) {
    Log(Format("** File %s kept: %s", path.c_str(), why));
    m_report.kept.push_back(path);
  }

  // Whether a file outside the installation folder goes: only one the installation created
  // and that is still the size and time it left, and that no other program counts.
  // Without a record (earlier installers) a file whose own count ended goes as before.
  bool MadeFileGoes(const UninstEntry& e, bool countEnded) {
    // The record of the latest installation is the one found here. Once there is a record, each
    // test below can only keep the file, and passing all of them lets it go.
    auto it = m_made.find(ToUpper(e.path));
    if (it == m_made.end()) {
      if (countEnded) return true;
      Kept(e.path, "it lies outside the installation folder, and the installation did not record "
                   "making it");
      return false;
    }
    const UninstEntry& made = *it->second;
    for (const std::string& f : m_settings.documentFolders) {
      if (IsInsideDir(e.path, f)) {
        Kept(e.path, "it lies in the user's documents, where no installation makes files");
        return false;
      }
    }
    if (!made.created) {
      Kept(e.path, "the installation replaced a file that was there before it");
      return false;
    }
    unsigned long long size = 0, writeTime = 0;
    // Going on lets UndoFile cancel a scheduled replacement that would bring the file back, and
    // lets the log say that it was gone.
    if (!m_sys.FileStamp(e.path, size, writeTime)) return true;  // gone already
    if (size != made.size || writeTime != made.writeTime) {
      Kept(e.path, "it has changed since the installation made it");
      return false;
    }
    return true;
  }

  // A paired inc line makes a file shared even when neither flag is set. A shared file goes by its
  // count; an unshared one inside goes without a look at counts; an unshared one outside goes only
  // if no count exists and its creation record allows it.
  void UndoFile(const UninstEntry& e, bool paired) {
    const bool shared = e.countShared || e.systemShared || paired;
    // A shortcut in a Programs folder is treated as the installation's own although it lies
    // elsewhere; other files there are not.
    const bool inside =
        InInstallation(e.path) || (InProgramsFolder(e.path) && EndsWithNoCase(e.path, ".lnk"));
    if (shared) {
      if (!SharedFileGoes(e, paired)) return;
    } else if (!inside) {
      unsigned long count = 0;
      std::string name;
      if (FindCount(e, name, count)) {
        Log(Format("File %s kept: its use count is kept by other programs", e.path.c_str()));
        return;
      }
      if (!MadeFileGoes(e, false)) return;
    }
    if (InInstallation(e.path) && RemovedLast(e.path)) {
      Log(Format("File %s is removed last", e.path.c_str()));
      return;
    }
    CancelReplacements(e.path);
    m_gone.insert(ToUpper(e.path));
    RemoveFile(e.path);
  }

  // The folder a removal stays within: the installation folder, the Programs folder that
  // holds a shortcut, or else the file's own folder.
  std::string FolderOf(const std::string& path) const {
    if (InInstallation(path)) return m_settings.infoDir;
    for (const std::string& f : m_settings.programsFolders)
      if (IsInsideDir(path, f)) return f;
    return ParentPath(path);
  }

  // Counts as a problem, so the product stays registered when a link was met.
  void RefusedLink(const std::string& path) {
    Problem(Format("Refused to remove %s: it is a link or lies behind one, and what a link points "
                   "to is not the installation's",
                   path.c_str()));
  }

  void RemoveFile(const std::string& path) {
    unsigned long error = 0;
    switch (m_sys.RemoveFile(FolderOf(path), path, error)) {
      case FileRemoval::Removed: Log(Format("File %s removed", path.c_str())); break;
      case FileRemoval::Missing: Log(Format("File %s was already gone", path.c_str())); break;
      // Not a problem: the registry entries may go. The path is noted because UndoDirectories
      // later asks whether a folder that is not empty holds such a file.
      case FileRemoval::Scheduled:
        m_report.rebootNeeded = true;
        m_report.scheduled.push_back(path);
        Log(Format("File %s is in use: removed at the next start of Windows", path.c_str()));
        break;
      case FileRemoval::Failed:
        Problem(Format("Could not remove file %s (error %lu)", path.c_str(), error));
        break;
      case FileRemoval::Link: RefusedLink(path); break;
    }
  }

  // A file that goes must not come back at the next start from a scheduled replacement;
  // the copy that would have replaced it goes too when it is this installation's.
  void CancelReplacements(const std::string& target) {
    std::vector<std::string> sources;
    if (!m_sys.CancelReplacement(target, sources)) {
      Problem(Format("Could not cancel the replacement of %s at the next start", target.c_str()));
      return;
    }
    for (const std::string& source : sources) {
      Log(Format("Replacement of %s by %s at the next start cancelled", target.c_str(),
                 source.c_str()));
      // The second test covers targets outside the installation folder: for C:\Windows\x.dll the
      // copy C:\Windows\x.dll.tmp goes too. Any other source outside loses its scheduled
      // replacement but stays on disk.
      if (InInstallation(source) || EqualNoCase(source, target + ".tmp")) {
        m_gone.insert(ToUpper(source));
        RemoveFile(source);
      }
    }
  }

  // The copy goes with the file it was to replace, and stays when that file stays.
  void UndoReplacementCopy(const UninstEntry& e) {
    if (m_gone.count(ToUpper(e.path))) return;  // already taken with its replacement
    // Cuts the four characters of the ending: C:\App\x.dll.tmp replaces C:\App\x.dll. As lines are
    // undone last to first, that file is already in m_gone when its line stands after this one.
    std::string target = e.path.substr(0, e.path.size() - 4);
    if (!m_gone.count(ToUpper(target))) {
      Log(Format("File %s kept: the file it replaces stays", e.path.c_str()));
      return;
    }
    m_gone.insert(ToUpper(e.path));
    RemoveFile(e.path);
  }

  void UndoProgman(const UninstEntry& e) {
    if (m_sys.RemoveProgmanItem(e.group, e.item))
      Log(Format("Program Manager item %s in group %s removed", e.item.c_str(), e.group.c_str()));
    else
      Problem(Format("Could not remove Program Manager item %s in group %s", e.item.c_str(),
                     e.group.c_str()));
  }

  // True when everything in the key is recorded too, down to its last value.
  bool HoldsOnlyRecorded(const std::string& root, const std::string& path, int depth = 0) {
    std::vector<std::string> values, subkeys;
    // A key that cannot be listed, or is nested more than 64 levels deep, counts as holding
    // something foreign and is therefore kept.
    if (depth > 64 || !m_sys.ListKey(root, path, values, subkeys)) return false;
    for (const std::string& v : values)
      if (!m_recordedKeys.count(RegName(root, path + "\\" + v))) return false;
    for (const std::string& k : subkeys) {
      std::string sub = path + "\\" + k;
      // A subkey has to be on record itself, and so does all it holds; one foreign value far down
      // keeps the whole key.
      if (!m_recordedKeys.count(RegName(root, sub)) || !HoldsOnlyRecorded(root, sub, depth + 1))
        return false;
    }
    return true;
  }

  // A later installation into the same folder adds its lines to the same file under the
  // first product's name: its key is in scope too when its registration names this file.
  // Read before anything is removed.
  void NoteRegisteredProduct(const UninstEntry& e) {
    std::string key = UninstallKeyAbove(e.path);
    // Many lines lie under the same uninstall key, so its registration is read once and the answer
    // kept, also when it is no.
    if (e.root != "HKEY_LOCAL_MACHINE" || key.empty() || m_registered.count(ToUpper(key))) return;
    std::string command;
    bool ours = false;
    if (!m_settings.infoPath.empty() && m_sys.ReadString(e.root, key, "UninstallString", command)) {
      // The information file is the quoted argument of the uninstaller.
      for (size_t open = command.find('"'); open != std::string::npos;) {
        size_t close = command.find('"', open + 1);
        if (close == std::string::npos) break;
        ours = ours ||
               EqualNoCase(NormalPath(command.substr(open + 1, close - open - 1)), m_settings.infoPath);
        open = command.find('"', close + 1);
      }
    }
    m_registered[ToUpper(key)] = ours;
  }

  // Two ways into scope: the key lies at or under the key of the product named in the file, or
  // under one whose UninstallString names this file. Anything outside HKEY_LOCAL_MACHINE is
  // refused.
  bool KeyInScope(const UninstEntry& e) const {
    if (e.root != "HKEY_LOCAL_MACHINE") return false;
    if (!m_productKey.empty() && InsideOrEqual(e.path, m_productKey)) return true;
    auto it = m_registered.find(ToUpper(UninstallKeyAbove(e.path)));
    return it != m_registered.end() && it->second;
  }

  void UndoKey(const UninstEntry& e) {
    std::string where = e.root + "\\" + e.path;
    std::string parent = ParentPath(e.path);
    std::string name = LastComponent(e.path);
    // A line does not say whether its last part is a value or a key, so the registry is asked,
    // values first. The product's own key is exempt: a value of the same name beside it must not
    // be taken for it.
    if (!EqualNoCase(e.path, m_productKey) && m_sys.ValueExists(e.root, parent, name)) {
      if (m_sys.DeleteValue(e.root, parent, name))
        Log(Format("Registry value %s removed", where.c_str()));
      else
        Problem(Format("Could not remove registry value %s", where.c_str()));
      return;
    }
    if (!m_sys.KeyExists(e.root, e.path)) {
      Log(Format("Registry entry %s was already gone", where.c_str()));
      return;
    }
    // Entries that other programs or the user added would be lost with the key, so one of them is
    // enough to keep it.
    if (!HoldsOnlyRecorded(e.root, e.path)) {
      Log(Format("Registry key %s kept: it holds entries this installation did not make",
                 where.c_str()));
      return;
    }
    if (m_sys.DeleteKey(e.root, e.path))
      Log(Format("Registry key %s removed", where.c_str()));
    else
      Problem(Format("Could not remove registry key %s", where.c_str()));
  }

  bool DirInScope(const std::string& d) const {
    if (IsInsideDir(d, m_settings.infoDir)) return true;
    for (const std::string& f : m_settings.programsFolders)
      if (IsInsideDir(d, f)) return true;
    return false;
  }

  void UndoDirectories() {
    // Newest first, and every directory before the one that holds it.
    std::vector<std::string> dirs;
    std::set<std::string> seen;
    // A directory recorded by several installations is tried once, at the place of its newest
    // line.
    for (size_t i = m_dirs.size(); i-- > 0;)
      if (seen.insert(ToUpper(m_dirs[i])).second) dirs.push_back(m_dirs[i]);
    // C:\App\a\b has to go before C:\App\a, which is not empty until then. The stable sort keeps
    // the newest first among directories of equal depth.
    std::stable_sort(dirs.begin(), dirs.end(), [](const std::string& a, const std::string& b) {
      return PathDepth(a) > PathDepth(b);
    });
    for (const std::string& d : dirs) {
      // Stands before the test for system places: IsInstallationFolder accepts the Program Files
      // folder itself, and refusing that here would be a problem that keeps the product
      // registered.
      if (EqualNoCase(d, m_settings.infoDir)) continue;  // still holds the information
      if (IsSystemPlace(d, m_settings.systemFolders)) {
        Problem(Format("Refused to remove directory %s: it is a folder of the system or holds one",
                       d.c_str()));
        continue;
      }
      if (!DirInScope(d)) {
        Log(Format("Directory %s kept: it lies outside the installation folder", d.c_str()));
        continue;
      }
      unsigned long error = 0;
      switch (m_sys.RemoveDir(FolderOf(d), d, error)) {
        case DirRemoval::Removed: Log(Format("Directory %s removed", d.c_str())); break;
        case DirRemoval::Missing: Log(Format("Directory %s was already gone", d.c_str())); break;
        case DirRemoval::NotEmpty:
          // The scheduled folder joins the same list as the files, so its parent finds it there in
          // turn: a file in use in C:\App\a\b gets b scheduled, then a.
          if (HoldsScheduled(d) && m_sys.ScheduleDirRemoval(d)) {
            m_report.scheduled.push_back(d);
            Log(Format("Directory %s is removed at the next start of Windows", d.c_str()));
          } else {
            Log(Format("Directory %s kept: it is not empty", d.c_str()));
          }
          break;
        case DirRemoval::Failed:
          Problem(Format("Could not remove directory %s (error %lu)", d.c_str(), error));
          break;
        case DirRemoval::Link: RefusedLink(d); break;
      }
    }
  }

  bool HoldsScheduled(const std::string& dir) const {
    for (const std::string& p : m_report.scheduled)
      if (IsInsideDir(p, dir)) return true;
    return false;
  }

  const UninstInfo& m_info;
  const UninstallSettings& m_settings;
  IUninstallSystem& m_sys;
  const std::string m_productKey;
  UninstallReport m_report;
  std::vector<std::string> m_dirs;
  std::set<std::string> m_recordedKeys;
  std::set<size_t> m_pairedInc;  // file entries with their inc entry
  std::set<size_t> m_incPaired;
  std::set<std::string> m_gone;  // files removed or scheduled (upper case)
  std::set<std::string> m_lowered;  // use counts lowered by this run (upper case)
  std::map<std::string, const UninstEntry*> m_made;  // path (upper case) -> its "made" record
  std::map<std::string, bool> m_registered;  // uninstall key (upper case) -> names this file
};

}  // namespace

// The arguments of InsideOrEqual are turned round on purpose: it asks whether a system folder lies
// in dir. With C:\Windows\System32 listed, C:\Windows is a system place, but C:\Windows\Temp is
// not unless listed itself.
bool IsSystemPlace(const std::string& dir, const std::vector<std::string>& systemFolders) {
  if (IsRootPath(dir)) return true;
  for (const std::string& f : systemFolders)
    if (!f.empty() && InsideOrEqual(f, dir)) return true;
  return false;
}

// The Program Files folder is the one system place allowed, for products installed straight into
// it.
bool IsInstallationFolder(const std::string& dir, const UninstallSettings& settings) {
  return !IsSystemPlace(dir, settings.systemFolders) || EqualNoCase(dir, settings.programFilesDir);
}

// An empty result means that no key can be derived, and KeyInScope then relies on the
// registrations alone. An empty name must not get through: it would yield the Uninstall key that
// all products share.
std::string ProductUninstallKey(const std::string& product) {
  if (product.empty() || product.front() == '\\' || product.back() == '\\' ||
      product.find("\\\\") != std::string::npos)
    return std::string();
  size_t start = 0;
  for (;;) {
    // A name may have several parts: Tools\Demo is measured as 5 and 4 characters, each against
    // the limit.
    size_t slash = product.find('\\', start);
    size_t len = (slash == std::string::npos ? product.size() : slash) - start;
    if (len > kKeyNameChars) return std::string();
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return std::string(kUninstallKeys) + "\\" + product;
}

// Cuts a path down to the first key below Uninstall: ...\Uninstall\Demo\DisplayName gives
// ...\Uninstall\Demo. The Uninstall key itself and paths elsewhere give an empty text, which
// callers take as no product.
std::string UninstallKeyAbove(const std::string& keyPath) {
  std::string prefix = std::string(kUninstallKeys) + "\\";
  if (keyPath.size() <= prefix.size() || !EqualNoCase(keyPath.substr(0, prefix.size()), prefix))
    return std::string();
  size_t end = keyPath.find('\\', prefix.size());
  return end == std::string::npos ? keyPath : keyPath.substr(0, end);
}

// A fresh CUndoRun for each call, so nothing carries over from an earlier run.
UninstallReport UndoInstallation(const UninstInfo& info, const UninstallSettings& settings,
                                 IUninstallSystem& system) {
  return CUndoRun(info, settings, system).Run();
}
