// The uninstaller's portable part: reading ".UnInst.inf", the command line, and the
// decisions of what to remove, on an in-memory machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_system.h"
#include "text.h"
#include "uninst_cmdline.h"
#include "uninst_info.h"
#include "uninst_paths.h"
#include "winpath.h"

namespace {

// The last part equals the product name on the first line of TypicalInfo. Key lines that lead
// elsewhere are refused, as the tests further down show.
const char* const kUninstKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick";

// What a typical installation into C:\Apps\Tarnwick records, in the installer's order.
std::string TypicalInfo() {
  // The order matters, because the engine works from the last line back to the first. The shared
  // file has two lines, "inc" for its use count and "file" for the file itself, and "key" lines
  // name both the registration key and its values.
  return std::string("Tarnwick\n") +
         "dir C:\\Apps\\Tarnwick\n"
         "file 0 0 C:\\Apps\\Tarnwick\\tarnw.exe\n"
         "dir C:\\Menu\\Programs\\Tarnwick\n"
         "file 0 0 C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk\n"
         "file 0 0 C:\\Apps\\Tarnwick\\Uninstall.exe\n"
         "dir C:\\Apps\\Tarnwick\\doc\n"
         "file 0 0 C:\\Apps\\Tarnwick\\doc\\README.txt\n"
         "inc C:\\Win\\System32\\shared.dll\n"
         "file 1 0 C:\\Win\\System32\\shared.dll\n"
         "key HKEY_LOCAL_MACHINE " + kUninstKey + "\n" +
         "key HKEY_LOCAL_MACHINE " + kUninstKey + "\\DisplayName\n" +
         "key HKEY_LOCAL_MACHINE " + kUninstKey + "\\UninstallString\n";
}

// The machine right after that installation.
void Installed(CFakeSystem& sys) {
  sys.AddDir("C:\\Apps\\Tarnwick");
  sys.AddDir("C:\\Apps\\Tarnwick\\doc");
  sys.AddDir("C:\\Menu\\Programs\\Tarnwick");
  sys.AddFile("C:\\Apps\\Tarnwick\\tarnw.exe");
  sys.AddFile("C:\\Apps\\Tarnwick\\Uninstall.exe");
  sys.AddFile("C:\\Apps\\Tarnwick\\doc\\README.txt");
  // The information file lies on the disk but has no line in TypicalInfo.
  sys.AddFile("C:\\Apps\\Tarnwick\\.UnInst.inf");
  sys.AddFile("C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk");
  sys.AddFile("C:\\Win\\System32\\shared.dll");
  // A count of 1 means this installation is the only user, so undoing it should remove the file as
  // well as the count. Tests that need other users set a higher count afterwards.
  sys.SetCount("C:\\Win\\System32\\shared.dll", 1);
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "DisplayName");
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "UninstallString");
}

// Leaves infoPath unset; the test about a later product in the same folder sets it. The system
// folders are places that a "dir" line must never take away, even though the installation folder
// and the shared file lie below some of them.
UninstallSettings Settings() {
  UninstallSettings s;
  s.infoDir = "C:\\Apps\\Tarnwick";
  s.selfPath = "C:\\Apps\\Tarnwick\\Uninstall.exe";
  s.programsFolders = {"C:\\Menu\\Programs"};
  s.systemFolders = {"C:\\Menu\\Programs", "C:\\Win", "C:\\Win\\System32", "C:\\Apps",
                     "C:\\Users\\me"};
  return s;
}

// The changes are made in sys, so a test looks at the report for what was said and at sys for what
// was done.
UninstallReport Undo(const std::string& text, CFakeSystem& sys) {
  return UndoInstallation(ParseUninstInfo(text), Settings(), sys);
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Returns ops.size() when the operation is not there. In an "IndexOf(a) < IndexOf(b)" check a
// missing a therefore fails, but a missing b passes.
size_t IndexOf(const std::vector<std::string>& ops, const std::string& op) {
  return static_cast<size_t>(std::find(ops.begin(), ops.end(), op) - ops.begin());
}

}  // namespace

// Also covers what surrounds the entries: CR LF line ends are accepted, the trailing backslash of
// a directory is dropped, and an empty line is neither an entry nor a bad line. A path may contain
// blanks, since it runs to the end of its line.
TEST(UninstInfo, ReadsEveryEntryForm) {
  UninstInfo info = ParseUninstInfo(
      "My Product\r\n"
      "dir C:\\P\\\r\n"
      "file 1 0 C:\\P\\a b.dll\r\n"
      "inc C:\\P\\a b.dll\r\n"
      "pmngr My Group@My Item\r\n"
      "key HKEY_CURRENT_USER Software\\My\\Value\r\n"
      "\r\n");
  EXPECT_EQ(info.product, "My Product");
  ASSERT_EQ(info.entries.size(), 5u);
  EXPECT_TRUE(info.badLines.empty());
  EXPECT_EQ(info.entries[0].kind, UninstEntryKind::Dir);
  EXPECT_EQ(info.entries[0].path, "C:\\P");
  EXPECT_EQ(info.entries[1].kind, UninstEntryKind::File);
  EXPECT_EQ(info.entries[1].countShared, 1);
  EXPECT_EQ(info.entries[1].systemShared, 0);
  EXPECT_EQ(info.entries[1].path, "C:\\P\\a b.dll");
  EXPECT_EQ(info.entries[1].lineNumber, 3);
  EXPECT_EQ(info.entries[2].kind, UninstEntryKind::Inc);
  // A Program Manager line is split at the '@': the group before it, the item after it. Both parts
  // must be there, as the list of bad lines below shows.
  EXPECT_EQ(info.entries[3].group, "My Group");
  EXPECT_EQ(info.entries[3].item, "My Item");
  EXPECT_EQ(info.entries[4].root, "HKEY_CURRENT_USER");
  EXPECT_EQ(info.entries[4].path, "Software\\My\\Value");
}

TEST(UninstInfo, LinesThatDoNotParseAreKeptAside) {
  // Each line breaks one rule of the format. The parser is strict about blanks and letter case
  // ("DIR" is not "dir"), and it refuses names that Windows would quietly turn into another file,
  // since the uninstaller would then delete something the line does not name.
  const char* bad[] = {
      "remove C:\\x",                    // unknown entry
      "file 0 C:\\x\\y",                 // a number missing
      "file 0  0 C:\\x\\y",              // two blanks
      "file a 0 C:\\x\\y",               // not a number
      "file 0 0 x\\y",                   // not a full path
      "file 0 0 C:\\x\\..\\..\\y",  // climbs above the root
      "file 0 0 C:\\x\\y.",              // Windows drops the dot: another file
      "file 0 0 C:\\x\\y ",              // and the blank
      "file 0 0 C:\\x\\y:stream",        // a stream
      "file 0 0 C:\\x\\*",               // a wildcard
      "file 0 0 \\\\.\\C:\\x",          // a device path
      "file 0 0 \\\\server",             // no share
      "tmp C:\\x\\y.dll",                // a replacement copy is a ".tmp"
      "file 0 0 C:\\x\\",                // a directory
      "dir relative",
      "inc",
      "pmngr GroupOnly",
      "pmngr @Item",
      "key HKEY_NOWHERE Software\\x",
      "key HKEY_CURRENT_USER \\Software",
      "key HKEY_CURRENT_USER",
      "DIR C:\\x",
  };
  for (const char* line : bad) {
    UninstInfo info = ParseUninstInfo(std::string("P\n") + line + "\n");
    EXPECT_TRUE(info.entries.empty()) << line;
    ASSERT_EQ(info.badLines.size(), 1u) << line;
    EXPECT_EQ(info.badLines[0].lineNumber, 2);
    EXPECT_EQ(info.badLines[0].text, line);
  }
}

// Full means a drive with a backslash or a server with a share. "C:a" and "\a" depend on the
// current directory or drive and do not count. IsInsideDir ignores letter case, does not count a
// directory as inside itself, and compares whole names: "C:\AB\c" starts with "C:\A" but is not in
// it.
TEST(UninstPaths, FullPathsAndInside) {
  EXPECT_TRUE(IsSafeFullPath("C:\\"));
  EXPECT_TRUE(IsSafeFullPath("c:\\a\\b.txt"));
  EXPECT_TRUE(IsSafeFullPath("\\\\server\\share\\x"));
  EXPECT_FALSE(IsSafeFullPath("C:a"));
  EXPECT_FALSE(IsSafeFullPath("\\a"));
  EXPECT_FALSE(IsSafeFullPath("C:\\a\\.\\b"));
  EXPECT_FALSE(IsSafeFullPath("C:\\a/b"));
  EXPECT_TRUE(IsInsideDir("C:\\A\\b\\c", "c:\\a"));
  EXPECT_TRUE(IsInsideDir("C:\\A\\b", "c:\\a\\"));
  EXPECT_FALSE(IsInsideDir("C:\\A", "C:\\A"));
  EXPECT_FALSE(IsInsideDir("C:\\AB\\c", "C:\\A"));
}

TEST(UninstCommandLine, SilentBeforeOrAfterThePath) {
  // The path is expected without its quotes. Exactly one path is required: none, two, or an
  // unknown option such as /Q is an error.
  struct Case {
    const char* line;
    bool ok;
    bool silent;
    const char* path;
  } cases[] = {
      {"\"C:\\P F\\Uninstall.exe\" \"C:\\P F\\.UnInst.inf\"", true, false, "C:\\P F\\.UnInst.inf"},
      {"Uninstall.exe /S \"C:\\P F\\.UnInst.inf\"", true, true, "C:\\P F\\.UnInst.inf"},
      {"Uninstall.exe \"C:\\P F\\.UnInst.inf\" /s", true, true, "C:\\P F\\.UnInst.inf"},
      {"Uninstall.exe C:\\x\\.UnInst.inf", true, false, "C:\\x\\.UnInst.inf"},
      {"Uninstall.exe", false, false, ""},
      {"Uninstall.exe /S", false, false, ""},
      {"Uninstall.exe a b", false, false, ""},
      {"Uninstall.exe /Q a", false, false, ""},
  };
  for (const Case& c : cases) {
    UninstallCommand cmd;
    std::string error;
    // ArgumentsOf drops the program name first, whether quoted or not, so the parser sees only
    // what follows it.
    EXPECT_EQ(ParseUninstallArgs(ArgumentsOf(c.line), cmd, error), c.ok) << c.line;
    if (!c.ok) {
      // rfind with start position 0 can match only at the beginning, so this checks that the
      // message starts with "ERROR : ".
      EXPECT_EQ(error.rfind("ERROR : ", 0), 0u) << c.line;
      continue;
    }
    EXPECT_EQ(cmd.silent, c.silent) << c.line;
    EXPECT_EQ(cmd.infoPath, c.path) << c.line;
    EXPECT_FALSE(cmd.finish);
  }
  UninstallCommand cmd;
  std::string error;
  // The form used for the finishing step: a handle number to wait for, then the file and the
  // directory to remove. This command carries no information file.
  ASSERT_TRUE(ParseUninstallArgs(ArgumentsOf("x /FINISH=124 \"C:\\a\\U.exe\" C:\\a"), cmd, error));
  EXPECT_TRUE(cmd.finish);
  EXPECT_EQ(cmd.waitHandle, 124u);
  EXPECT_EQ(cmd.finishFile, "C:\\a\\U.exe");
  EXPECT_EQ(cmd.finishDir, "C:\\a");
}

TEST(UninstEngine, RemovesWhatATypicalInstallationMade) {
  CFakeSystem sys;
  Installed(sys);
  UninstallReport r = Undo(TypicalInfo(), sys);
  // The message after << is evaluated only when the check fails, so front() is not called on the
  // empty list of a successful run.
  EXPECT_TRUE(r.Success()) << r.problems.front();
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  EXPECT_FALSE(sys.HasFile("C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk"));
  EXPECT_FALSE(sys.HasFile("C:\\Win\\System32\\shared.dll"));
  // The count falls from 1 to 0, so the count entry disappears together with the file instead of
  // staying behind as 0.
  EXPECT_FALSE(sys.HasCount("C:\\Win\\System32\\shared.dll"));
  EXPECT_FALSE(sys.HasDir("C:\\Apps\\Tarnwick\\doc"));
  EXPECT_FALSE(sys.HasDir("C:\\Menu\\Programs\\Tarnwick"));
  EXPECT_FALSE(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey));
  // Only the product's own key goes; the Uninstall key above it belongs to all installed programs.
  EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE", ParentPath(kUninstKey)));
  // The running uninstaller, its information and their directory are left to the end.
  EXPECT_TRUE(r.selfRecorded);
  EXPECT_TRUE(r.infoDirRecorded);
  EXPECT_TRUE(sys.HasFile("C:\\Apps\\Tarnwick\\Uninstall.exe"));
  EXPECT_TRUE(sys.HasDir("C:\\Apps\\Tarnwick"));
  EXPECT_FALSE(r.rebootNeeded);
  // Newest first: the registration values before their key, files before their directories.
  const std::vector<std::string>& ops = sys.operations;
  EXPECT_LT(IndexOf(ops, "delvalue HKEY_LOCAL_MACHINE\\" + std::string(kUninstKey) + "\\UninstallString"),
            IndexOf(ops, "delvalue HKEY_LOCAL_MACHINE\\" + std::string(kUninstKey) + "\\DisplayName"));
  // The README line comes after the Start-menu link in the information file, so it is deleted
  // before it.
  EXPECT_LT(IndexOf(ops, "delete C:\\Apps\\Tarnwick\\doc\\README.txt"),
            IndexOf(ops, "delete C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk"));
  // Going strictly backwards would reach the doc directory before tarnw.exe, whose line is older.
  // That the file still goes first shows that directories wait until the files are done.
  EXPECT_LT(IndexOf(ops, "delete C:\\Apps\\Tarnwick\\tarnw.exe"),
            IndexOf(ops, "rmdir C:\\Apps\\Tarnwick\\doc"));
  // An index below the size means that the deletion was really carried out.
  EXPECT_LT(IndexOf(ops, "delete C:\\Win\\System32\\shared.dll"), ops.size());
}

TEST(UninstEngine, SharedFileStillCountedIsKeptWithItsCountLowered) {
  CFakeSystem sys;
  Installed(sys);
  // With two other users the count goes from 3 to 2. The "inc" and the "file" line of the shared
  // file together lower it once, not twice.
  sys.SetCount("C:\\Win\\System32\\shared.dll", 3);
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  unsigned long count = 0;
  EXPECT_TRUE(sys.HasCount("C:\\Win\\System32\\shared.dll", &count));
  EXPECT_EQ(count, 2u);
  EXPECT_TRUE(sys.HasFile("C:\\Win\\System32\\shared.dll"));
  EXPECT_TRUE(Contains(r.log, "still in use"));
}

// One installation folder holds one count of a shared file: two installations into it (or
// repeated lines) lower the count once.
TEST(UninstEngine, TwoInstallationsIntoOneDirectoryLowerTheCountOnce) {
  // The second installation writes the same shared file in other letter case, so lines are matched
  // without regard to case. If each pair lowered the count, a count of 2 would fall to 0 and the
  // file would be deleted while another program still uses it.
  std::string twice = TypicalInfo() +
                      "file 0 0 C:\\Apps\\Tarnwick\\extra.txt\n"
                      "inc c:\\win\\system32\\SHARED.DLL\n"
                      "file 1 0 c:\\win\\system32\\SHARED.DLL\n";
  // Counts of 3 and 2 become 2 and 1, and the file stays. A count of 1 becomes 0, and file and
  // count both go.
  struct Case {
    unsigned long before;
    bool fileStays;
  } cases[] = {{3, true}, {2, true}, {1, false}};
  for (const Case& c : cases) {
    CFakeSystem sys;
    Installed(sys);
    sys.AddFile("C:\\Apps\\Tarnwick\\extra.txt");
    sys.SetCount("C:\\Win\\System32\\shared.dll", c.before);
    UninstallReport r = Undo(twice, sys);
    EXPECT_TRUE(r.Success()) << c.before;
    unsigned long count = 0;
    EXPECT_EQ(sys.HasCount("C:\\Win\\System32\\shared.dll", &count), c.fileStays) << c.before;
    if (c.fileStays) {
      EXPECT_EQ(count, c.before - 1);
    }
    EXPECT_EQ(sys.HasFile("C:\\Win\\System32\\shared.dll"), c.fileStays) << c.before;
    // The folder's own files go in every case, whatever happens to the shared one.
    EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\extra.txt"));
    EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  }
}

TEST(UninstEngine, KeyIsRemovedOnlyWhenItHoldsNothingElse) {
  CFakeSystem sys;
  Installed(sys);
  // The value has no line in the information file. The recorded values are still removed, but the
  // key stays for the foreign one, and this is logged without counting as a problem.
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "InstallDate");  // not ours
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey));
  EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "InstallDate"));
  EXPECT_FALSE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "DisplayName"));
  EXPECT_TRUE(Contains(r.log, "kept: it holds entries"));

  // The same rule for a subkey: removing the product's key with everything below it would take
  // this one along.
  CFakeSystem sub;
  Installed(sub);
  sub.AddKey("HKEY_LOCAL_MACHINE", std::string(kUninstKey) + "\\Other");  // a subkey not ours
  Undo(TypicalInfo(), sub);
  EXPECT_TRUE(sub.HasKey("HKEY_LOCAL_MACHINE", std::string(kUninstKey) + "\\Other"));
}

TEST(UninstEngine, KeyLineNamesAValueWhenTheParentHoldsOne) {
  // "Settings" is both a value of the product's key and a key below it: the value is meant.
  const std::string co = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\P";
  // A "key" line does not say whether it means a value or a key, so the engine has to look at the
  // machine. "Settings" exists as both and only the value goes; "Made" has no value of that name
  // in the parent, so the key goes. The product's own key stays because no line names it.
  CFakeSystem sys;
  sys.AddValue("HKEY_LOCAL_MACHINE", co, "Settings");
  sys.AddKey("HKEY_LOCAL_MACHINE", co + "\\Settings");
  sys.AddKey("HKEY_LOCAL_MACHINE", co + "\\Made");
  UninstallReport r = Undo("P\n"
                           "key HKEY_LOCAL_MACHINE " + co + "\\Made\n"
                           "key HKEY_LOCAL_MACHINE " + co + "\\Settings\n",
                           sys);
  EXPECT_TRUE(r.Success());
  EXPECT_FALSE(sys.HasValue("HKEY_LOCAL_MACHINE", co, "Settings"));
  EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE", co + "\\Settings"));
  EXPECT_FALSE(sys.HasKey("HKEY_LOCAL_MACHINE", co + "\\Made"));
  EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE", co));
}

TEST(UninstEngine, DirectoryWithAForeignFileIsKept) {
  CFakeSystem sys;
  Installed(sys);
  // A file the user added keeps its directory, while the recorded file beside it is still removed.
  // Success stays true, because leaving foreign files alone is the expected result.
  sys.AddFile("C:\\Apps\\Tarnwick\\doc\\my notes.txt");
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(sys.HasDir("C:\\Apps\\Tarnwick\\doc"));
  EXPECT_TRUE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\my notes.txt"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  EXPECT_TRUE(Contains(r.log, "Directory C:\\Apps\\Tarnwick\\doc kept: it is not empty"));
}

TEST(UninstEngine, BadLineIsSkippedAndReportedTheRestIsDone) {
  std::string text = TypicalInfo();
  text.insert(text.find("file 0 0 C:\\Apps\\Tarnwick\\tarnw.exe"), "file 0 0 C:\\Apps\\..\\..\\boot.ini\n");
  CFakeSystem sys;
  Installed(sys);
  sys.AddFile("C:\\boot.ini");
  UninstallReport r = Undo(text, sys);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0], "Line 3 skipped, it cannot be read: file 0 0 C:\\Apps\\..\\..\\boot.ini");
  EXPECT_TRUE(sys.HasFile("C:\\boot.ini"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  // The registration is what lets the user start the uninstaller again, so it stays while a
  // problem is open.
  EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "UninstallString"))
      << "registered until all of it is gone";
}

TEST(UninstEngine, FileInUseIsScheduledAndItsDirectoryToo) {
  CFakeSystem sys;
  Installed(sys);
  // The fake machine looks names up in upper case, so a test that fills its sets directly must
  // convert them with ToUpper.
  sys.inUse.insert(ToUpper("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(r.rebootNeeded);
  // A file in use is removed at the next start, and its directory cannot go before it. The
  // operations run in the order in which they were scheduled, so the file must come first. Waiting
  // for a restart is not a failure: Success is true and rebootNeeded tells of it.
  ASSERT_EQ(sys.scheduled.size(), 2u);
  EXPECT_EQ(sys.scheduled[0], "C:\\Apps\\Tarnwick\\doc\\README.txt");
  EXPECT_EQ(sys.scheduled[1], "C:\\Apps\\Tarnwick\\doc");
}

TEST(UninstEngine, ProgramManagerItemsAndFailuresAreReported) {
  CFakeSystem sys;
  // Only one of the two items exists. The existing one is removed although the other fails, and
  // the failure is reported with the name of the missing item.
  sys.progmanItems.insert(ToUpper("Tarnwick@Tarnwick"));
  UninstallReport r = Undo("P\npmngr Tarnwick@Tarnwick\npmngr Tarnwick@Gone\n", sys);
  EXPECT_TRUE(sys.progmanItems.empty());
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("Gone"), std::string::npos);
}

TEST(PathForm, OneFormForEveryWayOfWritingAPath) {
  // The normal form has single backslashes, no "." or ".." parts, and no trailing backslash except
  // on a drive root. Letter case is kept: "c:/a/./b/../c" becomes "c:\a\c". The ok column is false
  // when ".." climbs above the root, which for a network path is the share, not the server.
  struct Case {
    const char* path;
    const char* normal;
    bool ok;
  } cases[] = {
      {"C:\\Dest\\", "C:\\Dest", true},
      {"C:\\Dest\\\\tgrep.exe", "C:\\Dest\\tgrep.exe", true},
      {"C:\\Program Files\\\\", "C:\\Program Files", true},
      {"C:\\", "C:\\", true},
      {"C:\\\\", "C:\\", true},
      {"c:/a/./b/../c", "c:\\a\\c", true},
      {"C:\\a\\..\\..\\b", "C:\\b", false},
      {"\\\\server\\share\\\\x\\", "\\\\server\\share\\x", true},
      {"\\\\server\\share\\..\\x", "\\\\server\\share\\x", false},
      {"\\\\?\\C:\\a\\\\b\\", "\\\\?\\C:\\a\\b", true},
      {"\\x\\\\y", "\\x\\y", true},
      {"a\\\\b", "a\\b", true},
  };
  for (const Case& c : cases) {
    std::string normal;
    // A path that climbs too far still gets a normal form, stopped at the root: "C:\a\..\..\b"
    // gives "C:\b" together with false. Callers must therefore look at the result and not only at
    // the text.
    EXPECT_EQ(NormalisePath(c.path, normal), c.ok) << c.path;
    EXPECT_EQ(normal, c.normal) << c.path;
    // Normalising a normal path changes nothing, so it does no harm to do it twice.
    EXPECT_EQ(NormalPath(normal), normal) << c.path;
  }
}

TEST(UninstInfo, PathsOfEarlierInstallersAreReadInTheNormalForm) {
  UninstInfo info = ParseUninstInfo("P\ndir C:\\Dest\\\nfile 0 1 C:\\Dest\\\\tgrep.exe\n"
                                    "tmp C:\\Dest\\sub\\..\\a.exe.tmp\n");
  ASSERT_EQ(info.entries.size(), 3u);
  EXPECT_EQ(info.entries[0].path, "C:\\Dest");
  EXPECT_EQ(info.entries[1].path, "C:\\Dest\\tgrep.exe");
  // The path as written is kept beside the normal one, because an earlier installer may have
  // stored the use count under that very spelling.
  EXPECT_EQ(info.entries[1].recorded, "C:\\Dest\\\\tgrep.exe");
  EXPECT_EQ(info.entries[2].kind, UninstEntryKind::Tmp);
  EXPECT_EQ(info.entries[2].path, "C:\\Dest\\a.exe.tmp");
}

// Lines a crafted or damaged information file may hold, each against files and values of
// the machine that are not the installation's: all of them survive; a line the installer
// never writes is refused (a problem: exit status 1), one it may write is only logged.
TEST(UninstEngine, HostileLinesTouchNothingOutsideTheScope) {
  // The lines of a case are appended to TypicalInfo, so they are undone before the real
  // installation. Small differences decide: "inc" followed by its "file" line is only logged,
  // while "inc" alone is refused. "dir C:\Users" is refused although it is not in the list of
  // system folders, since a listed folder lies below it.
  struct Case {
    const char* lines;
    bool refused;
  } cases[] = {
      {"file 0 1 C:\\Win\\System32\\KERNEL32.DLL\n", false},
      {"file 1 0 C:\\Users\\me\\Documents\\x.txt\n", false},
      {"file 7 7 C:\\Users\\me\\Documents\\x.txt\n", false},
      {"inc C:\\Win\\System32\\KERNEL32.DLL\nfile 0 1 C:\\Win\\System32\\KERNEL32.DLL\n", false},
      {"file 0 0 C:\\Users\\me\\Documents\\x.txt\n", false},
      {"dir C:\\\nfile 0 0 C:\\Users\\me\\Documents\\x.txt\n", true},
      {"dir C:\\\n", true},
      {"dir C:\\Win\n", true},
      {"dir C:\\Win\\System32\n", true},
      {"dir C:\\Apps\n", true},
      {"dir C:\\Users\\me\n", true},
      {"dir C:\\Users\n", true},
      {"dir C:\\Menu\\Programs\n", true},
      {"dir C:\\Users\\me\\Empty\n", false},
      {"file 0 0 C:\\Menu\\Programs\\Other\\readme.txt\n", false},
      {"file 0 0 C:\\Apps\\Tarnwick\\..\\Other\\data.db\n", false},
      {"inc C:\\Users\\me\\Documents\\x.txt\n", true},
      {"tmp C:\\Users\\me\\Documents\\x.txt.tmp\n", false},
      {"key HKEY_LOCAL_MACHINE Software\\Other\\v\n", true},
      {"key HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\n", true},
      {"key HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other\n", true},
      {"key HKEY_CURRENT_USER SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick\n", true},
  };
  // The files that the lines aim at. "C:\Apps\Other\data.db" is aimed at through
  // "C:\Apps\Tarnwick\..\Other", which only looks like a path inside the installation until it is
  // normalised.
  const char* const victims[] = {
      "C:\\Win\\System32\\KERNEL32.DLL", "C:\\Users\\me\\Documents\\x.txt",
      "C:\\Users\\me\\Documents\\x.txt.tmp", "C:\\Menu\\Programs\\Other\\readme.txt",
      "C:\\Apps\\Other\\data.db"};
  // "C:\Users\me\Empty" holds nothing, so the rule that keeps a directory with contents would not
  // save it; only the check of the scope does.
  const char* const victimDirs[] = {"C:\\Win", "C:\\Win\\System32", "C:\\Users\\me\\Empty",
                                    "C:\\Users\\me", "C:\\Menu\\Programs", "C:\\Apps"};
  for (const Case& c : cases) {
    CFakeSystem sys;
    Installed(sys);
    for (const char* v : victims) sys.AddFile(v);
    for (const char* d : victimDirs) sys.AddDir(d);
    sys.AddValue("HKEY_LOCAL_MACHINE", "Software\\Other", "v");
    sys.AddKey("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other");
    // The same key path as the product's registration but under another root, so comparing the
    // path without the root would not be enough.
    sys.AddKey("HKEY_CURRENT_USER", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick");
    // A replacement pending for a file that is not the installation's. The "tmp" line naming its
    // copy must neither delete the copy nor cancel the replacement.
    sys.replacements[ToUpper("C:\\Users\\me\\Documents\\x.txt")] = "C:\\Users\\me\\Documents\\x.txt.tmp";
    UninstallReport r = Undo(TypicalInfo() + c.lines, sys);
    for (const char* v : victims) EXPECT_TRUE(sys.HasFile(v)) << c.lines << v;
    for (const char* d : victimDirs) EXPECT_TRUE(sys.HasDir(d)) << c.lines << d;
    EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", "Software\\Other", "v")) << c.lines;
    EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE",
                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Other"));
    EXPECT_TRUE(sys.HasKey("HKEY_CURRENT_USER",
                           "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick"));
    EXPECT_EQ(sys.replacements.size(), 1u) << c.lines;
    // At most one problem per case: in the case of "dir C:\" with a file line, only the directory
    // is refused and the file is merely logged.
    EXPECT_EQ(r.problems.size(), c.refused ? 1u : 0u) << c.lines;
    // The installation itself is still removed; while a line is refused it stays registered.
    EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe")) << c.lines;
    // One refused line is enough to keep the registration, though the program's files are gone.
    EXPECT_EQ(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey), c.refused) << c.lines;
  }
}

TEST(UninstEngine, KeysNeedAProductName) {
  CFakeSystem sys;
  sys.AddValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "DisplayName");
  // The first line is empty. With an empty name, the product's key would be the Uninstall key
  // itself, and the registrations of all programs would come into scope. Key lines are therefore
  // refused when there is no product name.
  UninstallReport r = Undo("\nkey HKEY_LOCAL_MACHINE SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DisplayName\n", sys);
  EXPECT_EQ(r.problems.size(), 1u);
  EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "DisplayName"));
}

TEST(UninstEngine, SharedFileWithoutACountStaysUnlessItIsInsideTheInstallation) {
  CFakeSystem sys;
  Installed(sys);
  // Neither file gets a use count, so there is no number to tell whether others use them and the
  // place decides: outside the installation folder the file stays, inside it goes.
  sys.AddFile("C:\\Win\\System32\\other.dll");
  sys.AddFile("C:\\Apps\\Tarnwick\\private.dll");
  UninstallReport r = Undo(TypicalInfo() +
                               "inc C:\\Win\\System32\\other.dll\nfile 1 0 C:\\Win\\System32\\other.dll\n"
                               "inc C:\\Apps\\Tarnwick\\private.dll\nfile 1 0 C:\\Apps\\Tarnwick\\private.dll\n",
                           sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(sys.HasFile("C:\\Win\\System32\\other.dll"));
  // Undoing an "inc" line must not create a count where there was none.
  EXPECT_FALSE(sys.HasCount("C:\\Win\\System32\\other.dll"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\private.dll"));
  // Without a record of making it, the file outside stays, and says so.
  EXPECT_EQ(r.kept, std::vector<std::string>{"C:\\Win\\System32\\other.dll"});
  EXPECT_TRUE(Contains(r.log, "** File C:\\Win\\System32\\other.dll kept: it lies outside the "
                              "installation folder, and the installation did not record making it"));
}

TEST(UninstEngine, DoubledBackslashesOfEarlierInstallersAreRemovedWithTheirCounts) {
  CFakeSystem sys;
  sys.AddDir("C:\\Dest");
  sys.AddFile("C:\\Dest\\tgrep.exe");
  sys.AddFile("C:\\Win\\System32\\x.dll");
  sys.AddFile("C:\\Win\\System32\\y.dll");
  sys.SetCount("C:\\Win\\System32\\\\x.dll", 1);  // recorded as written
  sys.SetCount("C:\\Win\\System32\\y.dll", 1);    // in the normal form, by another installer
  // The installation lies in C:\Dest here, so the information directory has to match; otherwise
  // the "dir" line would not be recognised as the installation's own folder.
  UninstallSettings settings = Settings();
  settings.infoDir = "C:\\Dest";
  // Both files are recorded with doubled backslashes, but only the count of x.dll is stored under
  // that spelling. The engine has to look under the recorded and the normal form, or one of the
  // counts would remain and its file with it.
  UninstallReport r = UndoInstallation(
      ParseUninstInfo("P\ndir C:\\Dest\\\nfile 0 0 C:\\Dest\\\\tgrep.exe\n"
                      "inc C:\\Win\\System32\\\\x.dll\nfile 0 1 C:\\Win\\System32\\\\x.dll\n"
                      "inc C:\\Win\\System32\\\\y.dll\nfile 0 1 C:\\Win\\System32\\\\y.dll\n"),
      settings, sys);
  EXPECT_TRUE(r.Success()) << r.problems.front();
  EXPECT_TRUE(r.infoDirRecorded);
  EXPECT_FALSE(sys.HasFile("C:\\Dest\\tgrep.exe"));
  EXPECT_FALSE(sys.HasFile("C:\\Win\\System32\\x.dll"));
  EXPECT_FALSE(sys.HasCount("C:\\Win\\System32\\\\x.dll"));
  EXPECT_FALSE(sys.HasFile("C:\\Win\\System32\\y.dll"));
  EXPECT_FALSE(sys.HasCount("C:\\Win\\System32\\y.dll"));
}

TEST(UninstEngine, ReplacementAtTheNextStartIsCancelledWithItsCopy) {
  const std::string target = "C:\\Apps\\Tarnwick\\tarnw.exe";
  CFakeSystem sys;
  Installed(sys);
  // The state before the restart: the new version lies beside the target as ".tmp" and is to take
  // its place at the next start. If only the target were deleted, that start would bring the
  // program back.
  sys.AddFile(target + ".tmp");
  sys.replacements[ToUpper(target)] = target + ".tmp";
  // A kept shared file keeps its replacement: another program uses the new copy.
  sys.SetCount("C:\\Win\\System32\\shared.dll", 2);
  sys.AddFile("C:\\Win\\System32\\shared.dll.tmp");
  sys.replacements[ToUpper("C:\\Win\\System32\\shared.dll")] = "C:\\Win\\System32\\shared.dll.tmp";
  std::string info = TypicalInfo();
  // Each "tmp" line goes before the "file" line it belongs to. Since the lines are undone
  // backwards, the file is dealt with first and its copy after it.
  info.insert(info.find("file 0 0 " + target), "tmp " + target + ".tmp\n");
  info.insert(info.find("file 1 0 C:\\Win"), "tmp C:\\Win\\System32\\shared.dll.tmp\n");
  UninstallReport r = Undo(info, sys);
  EXPECT_TRUE(r.Success()) << r.problems.front();
  EXPECT_FALSE(sys.HasFile(target));
  EXPECT_FALSE(sys.HasFile(target + ".tmp"));
  EXPECT_FALSE(sys.replacements.count(ToUpper(target)));
  EXPECT_TRUE(sys.HasFile("C:\\Win\\System32\\shared.dll.tmp"));
  EXPECT_TRUE(sys.replacements.count(ToUpper("C:\\Win\\System32\\shared.dll")));
  // After the start that made the replacement, the copy is gone already: nothing to cancel.
  CFakeSystem later;
  Installed(later);
  EXPECT_TRUE(Undo(info, later).Success());
  EXPECT_FALSE(later.HasFile(target));
}

TEST(UninstEngine, ALaterProductInTheSameFolderIsInScopeWhenItsRegistrationNamesThisFile) {
  const std::string keys = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  UninstallSettings settings = Settings();
  // Needed here because another product is accepted only when its registered command names this
  // very information file.
  settings.infoPath = "C:\\Apps\\Tarnwick\\.UnInst.inf";
  struct Case {
    const char* product;
    const char* command;
    bool ours;
  } cases[] = {
      {"Later", "\"C:\\Apps\\Tarnwick\\Uninstall.exe\" \"C:\\Apps\\Tarnwick\\\\.UnInst.inf\"", true},
      {"Stranger", "\"C:\\Other\\Uninstall.exe\" \"C:\\Other\\.UnInst.inf\"", false},
  };
  for (const Case& c : cases) {
    CFakeSystem sys;
    Installed(sys);
    sys.AddValue("HKEY_LOCAL_MACHINE", keys + c.product, "DisplayName");
    sys.AddValue("HKEY_LOCAL_MACHINE", keys + c.product, "UninstallString");
    sys.strings[ToUpper("HKEY_LOCAL_MACHINE\\" + keys + c.product + "\\UninstallString")] = c.command;
    std::string lines;
    // The three lines are the key itself and its two values. They are undone backwards, so
    // UninstallString goes first although it is the proof for the other two; what it says must be
    // known before it is removed.
    for (const char* part : {"", "\\DisplayName", "\\UninstallString"})
      lines += "key HKEY_LOCAL_MACHINE " + keys + c.product + part + "\n";
    UninstallReport r = UndoInstallation(ParseUninstInfo(TypicalInfo() + lines), settings, sys);
    // For the stranger each of the three lines is a problem of its own, and its key and values
    // stay as they were.
    EXPECT_EQ(r.problems.size(), c.ours ? 0u : 3u) << c.product;
    EXPECT_EQ(sys.HasKey("HKEY_LOCAL_MACHINE", keys + c.product), !c.ours) << c.product;
    EXPECT_EQ(sys.HasValue("HKEY_LOCAL_MACHINE", keys + c.product, "UninstallString"), !c.ours);
  }
}

// A link met on the way (a folder of the installation, or a Start-menu folder, turned into a
// link) is refused and reported; everything else goes, the registration stays for another run.
TEST(UninstEngine, LinksOnTheWayAreRefusedAndReported) {
  // One link inside the installation folder and one in the Start menu, each on a fresh machine.
  // Deleting through a link would reach files in whatever place it points to.
  for (const char* link : {"C:\\Apps\\Tarnwick\\doc", "C:\\Menu\\Programs\\Tarnwick"}) {
    CFakeSystem sys;
    Installed(sys);
    sys.links.insert(ToUpper(link));
    UninstallReport r = Undo(TypicalInfo(), sys);
    EXPECT_FALSE(r.Success()) << link;
    EXPECT_TRUE(sys.HasDir(link)) << link;
    // Nothing at the link or behind it was touched.
    for (const std::string& op : sys.operations) {
      // An operation is a verb, a blank and a path. Cutting at the first blank leaves paths that
      // contain blanks whole.
      std::string path = op.substr(op.find(' ') + 1);
      EXPECT_FALSE(EqualNoCase(path, link) || IsInsideDir(path, link)) << op;
    }
    bool reported = false;
    // find() == 0 requires the message to begin with the refusal and to name the link itself, not
    // only a file behind it.
    for (const std::string& p : r.problems) reported = reported || p.find("Refused to remove " + std::string(link)) == 0;
    EXPECT_TRUE(reported) << link;
    EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe")) << link;
    EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "DisplayName")) << link;
  }
}

// Files the installation put outside its folder: one it created goes while it is still the
// size and time it left (and no other program counts it); one it replaced, or one changed
// since, stays and is named.
TEST(UninstEngine, FilesMadeOutsideTheFolderGoOnlyAsTheInstallationLeftThem) {
  const std::string win = "C:\\Win\\made.dll";
  // The "made" line records whether the installation created the file (true) or replaced it
  // (false), with the size and time it left. Size 5 and time 77 are recorded in each case; a file
  // now at time 78 or size 6 has been changed since and stays. A replaced file stays even when its
  // count ends, because something was there before the installation.
  struct Case {
    const char* what;
    std::string lines;
    unsigned long long size, time;  // the file now
    int otherCount;                  // another program's count, 0 for none
    bool goes;
  } cases[] = {
      {"created, unchanged", MadeLine(true, 5, 77, win) + "\nfile 0 0 " + win + "\n", 5, 77, 0, true},
      {"created, written since", MadeLine(true, 5, 77, win) + "\nfile 0 0 " + win + "\n", 5, 78, 0, false},
      {"created, grown", MadeLine(true, 5, 77, win) + "\nfile 0 0 " + win + "\n", 6, 77, 0, false},
      {"created, counted by another", MadeLine(true, 5, 77, win) + "\nfile 0 0 " + win + "\n", 5, 77, 1, false},
      {"replaced", MadeLine(false, 5, 77, win) + "\nfile 0 0 " + win + "\n", 5, 77, 0, false},
      {"shared, created, its count ending", "inc " + win + "\n" + MadeLine(true, 5, 77, win) + "\nfile 0 1 " + win + "\n", 5, 77, -1, true},
      {"shared, replaced, its count ending", "inc " + win + "\n" + MadeLine(false, 5, 77, win) + "\nfile 0 1 " + win + "\n", 5, 77, -1, false},
      {"shared without counts, created", MadeLine(true, 5, 77, win) + "\nfile 0 1 " + win + "\n", 5, 77, 0, true},
  };
  for (const Case& c : cases) {
    CFakeSystem sys;
    Installed(sys);
    sys.AddFile(win);
    sys.stamps[ToUpper(win)] = {c.size, c.time};
    // Turns otherCount into the count on the machine: 1 gives 2, this installation's and
    // another's; -1 gives 1, this installation's alone; 0 sets none.
    if (c.otherCount != 0) sys.SetCount(win, c.otherCount > 0 ? 2 : 1);
    UninstallReport r = Undo(TypicalInfo() + c.lines, sys);
    EXPECT_TRUE(r.Success()) << c.what;
    EXPECT_EQ(sys.HasFile(win), !c.goes) << c.what;
    const bool named = !r.kept.empty() && r.kept[0] == win;
    // A file that another program counts stays without being named, since it is known to be in
    // use. The kept list names only files that stay although no other program counts them.
    EXPECT_EQ(named, !c.goes && c.otherCount <= 0) << c.what;
  }
}

TEST(UninstInfo, MadeLinesReadBackAndBadOnesAreRefused) {
  UninstEntry e;
  // Reads back what MadeLine writes. The time needs more than 32 bits, so a lost upper half would
  // show.
  ASSERT_TRUE(ParseUninstLine(MadeLine(true, 0x1234, 0x01dd9a9829bfd840ULL, "C:\\Win\\a.dll"), e));
  EXPECT_EQ(e.kind, UninstEntryKind::Made);
  EXPECT_TRUE(e.created);
  EXPECT_EQ(e.size, 0x1234u);
  EXPECT_EQ(e.writeTime, 0x01dd9a9829bfd840ULL);
  EXPECT_EQ(e.path, "C:\\Win\\a.dll");
  // Both numbers have exactly 16 hexadecimal digits, padded with zeros. The reader insists on that
  // width, so a number that lost a digit is refused instead of being read as another size or time.
  EXPECT_EQ(MadeLine(false, 1, 2, "C:\\x"), "made 0 0000000000000001 0000000000000002 C:\\x");
  // The bad lines in turn: a flag other than 0 or 1, a number of 15 digits, a letter that is no
  // hexadecimal digit, a relative path, and a path that climbs above the root.
  for (const char* bad : {"made 2 0000000000000001 0000000000000002 C:\\x",
                          "made 1 000000000000001 0000000000000002 C:\\x",
                          "made 1 000000000000000G 0000000000000002 C:\\x",
                          "made 1 0000000000000001 0000000000000002 x",
                          "made 1 0000000000000001 0000000000000002 C:\\x\\..\\..\\y."})
    EXPECT_FALSE(ParseUninstLine(bad, e)) << bad;
}
