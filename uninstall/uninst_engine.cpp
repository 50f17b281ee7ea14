#include "uninst_engine.h"

#include <algorithm>
#include <map>
#include <set>

#include "text.h"
#include "uninst_paths.h"

namespace {

class CUndoRun {
 public:
  CUndoRun(const UninstInfo& info, const UninstallSettings& settings, IUninstallSystem& system)
      : m_info(info), m_settings(settings), m_sys(system) {}

  UninstallReport Run() {
    m_report.log.push_back(Format("Uninstalling %s", m_info.product.c_str()));
    for (const UninstBadLine& bad : m_info.badLines)
      Problem(Format("Line %d skipped, it cannot be read: %s", bad.lineNumber, bad.text.c_str()));
    CollectRecords();
    const std::vector<UninstEntry>& entries = m_info.entries;
    for (size_t i = entries.size(); i-- > 0;) {
      const UninstEntry& e = entries[i];
      switch (e.kind) {
        case UninstEntryKind::File: UndoFile(e, m_pairedInc.count(i) ? m_pairedInc[i] : -1); break;
        case UninstEntryKind::Inc:
          if (!m_incPaired.count(i)) DecrementCount(e.path);
          break;
        case UninstEntryKind::Pmngr: UndoProgman(e); break;
        case UninstEntryKind::Key: UndoKey(e); break;
        case UninstEntryKind::Dir: break;  // directories go last, once emptied
      }
    }
    UndoDirectories();
    return m_report;
  }

 private:
  void Log(const std::string& line) { m_report.log.push_back(line); }
  void Problem(const std::string& line) {
    m_report.log.push_back("** " + line);
    m_report.problems.push_back(line);
  }

  static std::string RegName(const std::string& root, const std::string& path) {
    return ToUpper(root + "\\" + path);
  }

  void CollectRecords() {
    std::map<std::string, std::vector<size_t>> openIncs;
    for (size_t i = 0; i < m_info.entries.size(); ++i) {
      const UninstEntry& e = m_info.entries[i];
      if (e.kind == UninstEntryKind::Dir) {
        m_dirs.push_back(e.path);
        if (EqualNoCase(e.path, StripTrailingBackslash(m_settings.infoDir)))
          m_report.infoDirRecorded = true;
      } else if (e.kind == UninstEntryKind::Key) {
        m_recordedKeys.insert(RegName(e.root, e.path));
      } else if (e.kind == UninstEntryKind::Inc) {
        openIncs[ToUpper(e.path)].push_back(i);
      } else if (e.kind == UninstEntryKind::File) {
        // The installer raises the count just before it records the file.
        std::vector<size_t>& incs = openIncs[ToUpper(e.path)];
        if (!incs.empty()) {
          m_pairedInc[i] = static_cast<long>(incs.back());
          m_incPaired.insert(incs.back());
          incs.pop_back();
        }
      }
    }
  }

  bool InsideRecordedDir(const std::string& path) const {
    for (const std::string& d : m_dirs)
      if (IsInsideDir(path, d)) return true;
    return false;
  }

  // Lowers the count; returns true when the count is now zero (its value deleted).
  bool DecrementCount(const std::string& path) {
    unsigned long count = 0;
    if (!m_sys.ReadSharedCount(path, count) || count <= 1) {
      if (m_sys.DeleteSharedCount(path) || !m_sys.ReadSharedCount(path, count)) {
        Log(Format("Use count of %s removed", path.c_str()));
        return true;
      }
      Problem(Format("Could not remove the use count of %s", path.c_str()));
      return false;
    }
    if (!m_sys.WriteSharedCount(path, count - 1)) {
      Problem(Format("Could not lower the use count of %s", path.c_str()));
      return false;
    }
    Log(Format("Use count of %s lowered to %lu", path.c_str(), count - 1));
    return false;
  }

  void UndoFile(const UninstEntry& e, long pairedInc) {
    bool shared = e.countShared || e.systemShared || pairedInc >= 0;
    if (!shared && !InsideRecordedDir(e.path)) {
      Problem(Format("Refused to remove %s: it lies outside the installation's directories",
                     e.path.c_str()));
      return;
    }
    if (pairedInc >= 0) {
      if (!DecrementCount(e.path)) {
        Log(Format("Shared file %s kept: still in use by other programs", e.path.c_str()));
        return;
      }
    } else if (shared) {
      unsigned long count = 0;
      if (m_sys.ReadSharedCount(e.path, count)) {
        Log(Format("Shared file %s kept: its use count is kept by other programs", e.path.c_str()));
        return;
      }
    }
    if (!m_settings.selfPath.empty() && EqualNoCase(e.path, m_settings.selfPath)) {
      m_report.selfRecorded = true;
      Log(Format("File %s is removed last", e.path.c_str()));
      return;
    }
    unsigned long error = 0;
    switch (m_sys.RemoveFile(e.path, error)) {
      case FileRemoval::Removed: Log(Format("File %s removed", e.path.c_str())); break;
      case FileRemoval::Missing: Log(Format("File %s was already gone", e.path.c_str())); break;
      case FileRemoval::Scheduled:
        m_report.rebootNeeded = true;
        m_scheduled.push_back(e.path);
        Log(Format("File %s is in use: removed at the next start of Windows", e.path.c_str()));
        break;
      case FileRemoval::Failed:
        Problem(Format("Could not remove file %s (error %lu)", e.path.c_str(), error));
        break;
    }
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
    if (depth > 64 || !m_sys.ListKey(root, path, values, subkeys)) return false;
    for (const std::string& v : values)
      if (!m_recordedKeys.count(RegName(root, path + "\\" + v))) return false;
    for (const std::string& k : subkeys) {
      std::string sub = path + "\\" + k;
      if (!m_recordedKeys.count(RegName(root, sub)) || !HoldsOnlyRecorded(root, sub, depth + 1))
        return false;
    }
    return true;
  }

  void UndoKey(const UninstEntry& e) {
    std::string where = e.root + "\\" + e.path;
    std::string parent = ParentPath(e.path);
    std::string name = LastComponent(e.path);
    if (!parent.empty() && m_sys.ValueExists(e.root, parent, name)) {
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

  void UndoDirectories() {
    // Newest first, and every directory before the one that holds it.
    std::vector<std::string> dirs;
    std::set<std::string> seen;
    for (size_t i = m_dirs.size(); i-- > 0;)
      if (seen.insert(ToUpper(m_dirs[i])).second) dirs.push_back(m_dirs[i]);
    std::stable_sort(dirs.begin(), dirs.end(), [](const std::string& a, const std::string& b) {
      return PathDepth(a) > PathDepth(b);
    });
    std::string infoDir = StripTrailingBackslash(m_settings.infoDir);
    for (const std::string& d : dirs) {
      if (EqualNoCase(d, infoDir)) continue;  // still holds the information: removed at the end
      unsigned long error = 0;
      switch (m_sys.RemoveDir(d, error)) {
        case DirRemoval::Removed: Log(Format("Directory %s removed", d.c_str())); break;
        case DirRemoval::Missing: Log(Format("Directory %s was already gone", d.c_str())); break;
        case DirRemoval::NotEmpty:
          if (HoldsScheduled(d) && m_sys.ScheduleDirRemoval(d))
            Log(Format("Directory %s is removed at the next start of Windows", d.c_str()));
          else
            Log(Format("Directory %s kept: it is not empty", d.c_str()));
          break;
        case DirRemoval::Failed:
          Problem(Format("Could not remove directory %s (error %lu)", d.c_str(), error));
          break;
      }
    }
  }

  bool HoldsScheduled(const std::string& dir) const {
    for (const std::string& p : m_scheduled)
      if (IsInsideDir(p, dir)) return true;
    return false;
  }

  const UninstInfo& m_info;
  const UninstallSettings& m_settings;
  IUninstallSystem& m_sys;
  UninstallReport m_report;
  std::vector<std::string> m_dirs;
  std::set<std::string> m_recordedKeys;
  std::map<size_t, long> m_pairedInc;  // file entry -> its inc entry
  std::set<size_t> m_incPaired;
  std::vector<std::string> m_scheduled;
};

}  // namespace

UninstallReport UndoInstallation(const UninstInfo& info, const UninstallSettings& settings,
                                 IUninstallSystem& system) {
  return CUndoRun(info, settings, system).Run();
}
