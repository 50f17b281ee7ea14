// The uninstaller's portable part: reading ".UnInst.inf", the command line, and the
// decisions of what to remove, on an in-memory machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_system.h"
#include "text.h"
#include "uninst_cmdline.h"
#include "uninst_info.h"
#include "uninst_paths.h"

namespace {

const char* const kUninstKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tarnwick";

// What a typical installation into C:\Apps\Tarnwick records, in the installer's order.
std::string TypicalInfo() {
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
  sys.AddFile("C:\\Apps\\Tarnwick\\.UnInst.inf");
  sys.AddFile("C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk");
  sys.AddFile("C:\\Win\\System32\\shared.dll");
  sys.SetCount("C:\\Win\\System32\\shared.dll", 1);
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "DisplayName");
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "UninstallString");
}

UninstallSettings Settings() {
  UninstallSettings s;
  s.infoDir = "C:\\Apps\\Tarnwick";
  s.selfPath = "C:\\Apps\\Tarnwick\\Uninstall.exe";
  return s;
}

UninstallReport Undo(const std::string& text, CFakeSystem& sys) {
  return UndoInstallation(ParseUninstInfo(text), Settings(), sys);
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

size_t IndexOf(const std::vector<std::string>& ops, const std::string& op) {
  return static_cast<size_t>(std::find(ops.begin(), ops.end(), op) - ops.begin());
}

}  // namespace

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
  EXPECT_EQ(info.entries[3].group, "My Group");
  EXPECT_EQ(info.entries[3].item, "My Item");
  EXPECT_EQ(info.entries[4].root, "HKEY_CURRENT_USER");
  EXPECT_EQ(info.entries[4].path, "Software\\My\\Value");
}

TEST(UninstInfo, LinesThatDoNotParseAreKeptAside) {
  const char* bad[] = {
      "remove C:\\x",                    // unknown entry
      "file 0 C:\\x\\y",                 // a number missing
      "file 0  0 C:\\x\\y",              // two blanks
      "file a 0 C:\\x\\y",               // not a number
      "file 0 0 x\\y",                   // not a full path
      "file 0 0 C:\\x\\..\\Windows\\y",  // climbs out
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
    EXPECT_EQ(ParseUninstallArgs(ArgumentsOf(c.line), cmd, error), c.ok) << c.line;
    if (!c.ok) {
      EXPECT_EQ(error.rfind("ERROR : ", 0), 0u) << c.line;
      continue;
    }
    EXPECT_EQ(cmd.silent, c.silent) << c.line;
    EXPECT_EQ(cmd.infoPath, c.path) << c.line;
    EXPECT_FALSE(cmd.finish);
  }
  UninstallCommand cmd;
  std::string error;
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
  EXPECT_TRUE(r.Success()) << r.problems.front();
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  EXPECT_FALSE(sys.HasFile("C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk"));
  EXPECT_FALSE(sys.HasFile("C:\\Win\\System32\\shared.dll"));
  EXPECT_FALSE(sys.HasCount("C:\\Win\\System32\\shared.dll"));
  EXPECT_FALSE(sys.HasDir("C:\\Apps\\Tarnwick\\doc"));
  EXPECT_FALSE(sys.HasDir("C:\\Menu\\Programs\\Tarnwick"));
  EXPECT_FALSE(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey));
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
  EXPECT_LT(IndexOf(ops, "delete C:\\Apps\\Tarnwick\\doc\\README.txt"),
            IndexOf(ops, "delete C:\\Menu\\Programs\\Tarnwick\\Tarnwick.lnk"));
  EXPECT_LT(IndexOf(ops, "delete C:\\Apps\\Tarnwick\\tarnw.exe"),
            IndexOf(ops, "rmdir C:\\Apps\\Tarnwick\\doc"));
  EXPECT_LT(IndexOf(ops, "delete C:\\Win\\System32\\shared.dll"), ops.size());
}

TEST(UninstEngine, SharedFileStillCountedIsKeptWithItsCountLowered) {
  CFakeSystem sys;
  Installed(sys);
  sys.SetCount("C:\\Win\\System32\\shared.dll", 3);
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  unsigned long count = 0;
  EXPECT_TRUE(sys.HasCount("C:\\Win\\System32\\shared.dll", &count));
  EXPECT_EQ(count, 2u);
  EXPECT_TRUE(sys.HasFile("C:\\Win\\System32\\shared.dll"));
  EXPECT_TRUE(Contains(r.log, "still in use"));
}

TEST(UninstEngine, TwoInstallationsIntoOneDirectoryLowerTheCountTwice) {
  std::string twice = TypicalInfo() +
                      "file 0 0 C:\\Apps\\Tarnwick\\extra.txt\n"
                      "inc c:\\win\\system32\\SHARED.DLL\n"
                      "file 1 0 c:\\win\\system32\\SHARED.DLL\n";
  CFakeSystem sys;
  Installed(sys);
  sys.AddFile("C:\\Apps\\Tarnwick\\extra.txt");
  sys.SetCount("C:\\Win\\System32\\shared.dll", 3);
  UninstallReport r = Undo(twice, sys);
  EXPECT_TRUE(r.Success());
  unsigned long count = 0;
  EXPECT_TRUE(sys.HasCount("C:\\Win\\System32\\shared.dll", &count));
  EXPECT_EQ(count, 1u);
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\extra.txt"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  // With the count at 2, both installations' shares end it.
  CFakeSystem sys2;
  Installed(sys2);
  sys2.AddFile("C:\\Apps\\Tarnwick\\extra.txt");
  sys2.SetCount("C:\\Win\\System32\\shared.dll", 2);
  EXPECT_TRUE(Undo(twice, sys2).Success());
  EXPECT_FALSE(sys2.HasCount("C:\\Win\\System32\\shared.dll"));
  EXPECT_FALSE(sys2.HasFile("C:\\Win\\System32\\shared.dll"));
}

TEST(UninstEngine, KeyIsRemovedOnlyWhenItHoldsNothingElse) {
  CFakeSystem sys;
  Installed(sys);
  sys.AddValue("HKEY_LOCAL_MACHINE", kUninstKey, "InstallDate");  // not ours
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey));
  EXPECT_TRUE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "InstallDate"));
  EXPECT_FALSE(sys.HasValue("HKEY_LOCAL_MACHINE", kUninstKey, "DisplayName"));
  EXPECT_TRUE(Contains(r.log, "kept: it holds entries"));

  CFakeSystem sub;
  Installed(sub);
  sub.AddKey("HKEY_LOCAL_MACHINE", std::string(kUninstKey) + "\\Other");  // a subkey not ours
  Undo(TypicalInfo(), sub);
  EXPECT_TRUE(sub.HasKey("HKEY_LOCAL_MACHINE", std::string(kUninstKey) + "\\Other"));
}

TEST(UninstEngine, KeyLineNamesAValueWhenTheParentHoldsOne) {
  // "Settings" is both a value of Software\Co and a key below it: the value is meant.
  CFakeSystem sys;
  sys.AddValue("HKEY_CURRENT_USER", "Software\\Co", "Settings");
  sys.AddKey("HKEY_CURRENT_USER", "Software\\Co\\Settings");
  sys.AddKey("HKEY_CURRENT_USER", "Software\\Co\\Made");
  UninstallReport r = Undo("P\n"
                           "key HKEY_CURRENT_USER Software\\Co\\Made\n"
                           "key HKEY_CURRENT_USER Software\\Co\\Settings\n",
                           sys);
  EXPECT_TRUE(r.Success());
  EXPECT_FALSE(sys.HasValue("HKEY_CURRENT_USER", "Software\\Co", "Settings"));
  EXPECT_TRUE(sys.HasKey("HKEY_CURRENT_USER", "Software\\Co\\Settings"));
  EXPECT_FALSE(sys.HasKey("HKEY_CURRENT_USER", "Software\\Co\\Made"));
  EXPECT_TRUE(sys.HasKey("HKEY_CURRENT_USER", "Software\\Co"));
}

TEST(UninstEngine, DirectoryWithAForeignFileIsKept) {
  CFakeSystem sys;
  Installed(sys);
  sys.AddFile("C:\\Apps\\Tarnwick\\doc\\my notes.txt");
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(sys.HasDir("C:\\Apps\\Tarnwick\\doc"));
  EXPECT_TRUE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\my notes.txt"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  EXPECT_TRUE(Contains(r.log, "Directory C:\\Apps\\Tarnwick\\doc kept: it is not empty"));
}

TEST(UninstEngine, FilesOutsideTheRecordedDirectoriesAreRefusedUnlessShared) {
  CFakeSystem sys;
  Installed(sys);
  sys.AddFile("C:\\Win\\win.ini");
  sys.AddFile("C:\\Win\\System32\\common.dll");
  UninstallReport r = Undo(TypicalInfo() +
                               "file 0 0 C:\\Win\\win.ini\n"
                               "file 0 1 C:\\Win\\System32\\common.dll\n",
                           sys);
  EXPECT_TRUE(sys.HasFile("C:\\Win\\win.ini"));
  EXPECT_FALSE(sys.HasFile("C:\\Win\\System32\\common.dll"));  // shared, no count kept
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("Refused to remove C:\\Win\\win.ini"), std::string::npos);
  // A shared file whose count other programs keep (this installation raised none) stays.
  CFakeSystem counted;
  counted.AddFile("C:\\Win\\System32\\common.dll");
  counted.SetCount("C:\\Win\\System32\\common.dll", 1);
  Undo("P\nfile 0 1 C:\\Win\\System32\\common.dll\n", counted);
  EXPECT_TRUE(counted.HasFile("C:\\Win\\System32\\common.dll"));
  EXPECT_TRUE(counted.HasCount("C:\\Win\\System32\\common.dll"));
}

TEST(UninstEngine, BadLineIsSkippedAndReportedTheRestIsDone) {
  std::string text = TypicalInfo();
  text.insert(text.find("file 0 0 C:\\Apps\\Tarnwick\\tarnw.exe"), "file 0 0 C:\\Apps\\..\\boot.ini\n");
  CFakeSystem sys;
  Installed(sys);
  sys.AddFile("C:\\boot.ini");
  UninstallReport r = Undo(text, sys);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0], "Line 3 skipped, it cannot be read: file 0 0 C:\\Apps\\..\\boot.ini");
  EXPECT_TRUE(sys.HasFile("C:\\boot.ini"));
  EXPECT_FALSE(sys.HasFile("C:\\Apps\\Tarnwick\\tarnw.exe"));
  EXPECT_FALSE(sys.HasKey("HKEY_LOCAL_MACHINE", kUninstKey));
}

TEST(UninstEngine, FileInUseIsScheduledAndItsDirectoryToo) {
  CFakeSystem sys;
  Installed(sys);
  sys.inUse.insert(ToUpper("C:\\Apps\\Tarnwick\\doc\\README.txt"));
  UninstallReport r = Undo(TypicalInfo(), sys);
  EXPECT_TRUE(r.Success());
  EXPECT_TRUE(r.rebootNeeded);
  ASSERT_EQ(sys.scheduled.size(), 2u);
  EXPECT_EQ(sys.scheduled[0], "C:\\Apps\\Tarnwick\\doc\\README.txt");
  EXPECT_EQ(sys.scheduled[1], "C:\\Apps\\Tarnwick\\doc");
}

TEST(UninstEngine, ProgramManagerItemsAndFailuresAreReported) {
  CFakeSystem sys;
  sys.progmanItems.insert(ToUpper("Tarnwick@Tarnwick"));
  UninstallReport r = Undo("P\npmngr Tarnwick@Tarnwick\npmngr Tarnwick@Gone\n", sys);
  EXPECT_TRUE(sys.progmanItems.empty());
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("Gone"), std::string::npos);
}
