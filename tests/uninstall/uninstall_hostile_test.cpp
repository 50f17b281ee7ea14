// Crafted or damaged uninstall information files run through the real Uninstall.exe /S,
// against files, folders and registry entries this test makes outside the installation:
// every one of them survives, and the exit status says whether a line was refused (1) or
// only kept (0), or the whole file was refused (2).
#include <gtest/gtest.h>

#include <shlobj.h>

#include "registry.h"
#include "test_env.h"
#include "text.h"
#include "uninst_info.h"
#include "uninst_paths.h"
#include "uninstall_run.h"
#include "win_fixture.h"

namespace {

const char kUninstallRoot[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Values under this key are named after the full path of a file and hold its use count as a DWORD.
const char kSharedDlls[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// The last argument, FALSE, keeps the shell from creating the folder if it is missing.
std::string Folder(int csidl) {
  char path[MAX_PATH] = "";
  SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE);
  return path;
}

// Replaces every occurrence of name. The search goes on behind the inserted value, so a value that
// contains name itself is not expanded again and the loop ends. The name must not be empty.
std::string Replaced(std::string text, const std::string& name, const std::string& value) {
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
    text.replace(at, name.size(), value);
  return text;
}

// SetUp plants the victims, Run writes an information file naming them and starts the uninstaller,
// and ExpectVictimsSurvive then looks for each of them. The tests write below the system directory
// and HKEY_LOCAL_MACHINE, so they need the rights of an administrator.
class HostileInfo : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps the names apart from those of another run at the same time.
    std::string id = Format("tarnw-victim-%lu", GetCurrentProcessId());
    char buf[MAX_PATH] = "";
    GetSystemDirectoryA(buf, sizeof(buf));
    system32 = buf;
    GetWindowsDirectoryA(buf, sizeof(buf));
    windows = buf;
    profile = Folder(CSIDL_PROFILE);
    CRegKey version;
    ASSERT_TRUE(version.OpenForRead(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"));
    ASSERT_TRUE(version.ReadString("ProgramFilesDir", programFiles, MAX_PATH));
    systemFile = WriteTestFile(system32, id + ".dll", "not the installation's");
    document = WriteTestFile(Folder(CSIDL_PERSONAL), id + ".txt", "the user's");
    outside = WriteTestFile(MakeTestDir(), "victim.txt", "another program's");
    emptyFolder = profile + "\\" + id;
    CreateDirectoryA(emptyFolder.c_str(), nullptr);
    otherKey = "Software\\TarnwickVictim" + std::to_string(GetCurrentProcessId());
    SetString(HKEY_LOCAL_MACHINE, otherKey, "v", "another program's");
    otherProduct = std::string(kUninstallRoot) + "\\TarnwickVictim" + std::to_string(GetCurrentProcessId());
    SetString(HKEY_LOCAL_MACHINE, otherProduct, "DisplayName", "another product");
  }
  // These victims lie in real system and user locations, so each is taken away by name.
  void TearDown() override {
    DeleteFileA(systemFile.c_str());
    DeleteFileA(document.c_str());
    RemoveDirectoryA(emptyFolder.c_str());
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, otherKey);
    RegDeleteKeyTree(HKEY_LOCAL_MACHINE, otherProduct);
    HKEY counts;
    // The count is a value in a key shared with other products: only the value named after
    // systemFile is deleted, never the key.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDlls, 0, KEY_SET_VALUE, &counts) == ERROR_SUCCESS) {
      RegDeleteValueA(counts, systemFile.c_str());
      RegCloseKey(counts);
    }
  }

  // Turns the placeholders of the test lines into this machine's paths. No placeholder contains
  // another, so replacing $DOC cannot damage a $MADEDOC still in the text.
  std::string Expand(const std::string& lines) const {
    std::string t = lines;
    t = Replaced(t, "$SYSFILE", systemFile);
    unsigned long long size = 0, time = 0;
    // The claim of having made the document carries its real size and time, so a mismatch in these
    // cannot be the reason for keeping it.
    ReadFileStamp(document, size, time);
    t = Replaced(t, "$MADEDOC", MadeLine(true, size, time, document));
    t = Replaced(t, "$DOC", document);
    t = Replaced(t, "$OUTSIDE", outside);
    t = Replaced(t, "$EMPTY", emptyFolder);
    t = Replaced(t, "$SYSTEM", system32);
    t = Replaced(t, "$WINDOWS", windows);
    t = Replaced(t, "$PROGRAMFILES", programFiles);
    t = Replaced(t, "$PROFILE", profile);
    t = Replaced(t, "$OTHERKEY", otherKey);
    t = Replaced(t, "$OTHERPRODUCT", otherProduct);
    return t;
  }

  // An installation of one file whose information ends with the lines; the exit status.
  DWORD Run(const std::string& infoDir, const std::string& lines) {
    std::string own = WriteTestFile(infoDir, "own.txt", "installed");
    // The hostile lines come after a valid title, folder and file, so a test can tell one refused
    // line from a file refused whole: own.txt goes in the first case and stays in the second.
    std::string info = WriteTestFile(
        infoDir, ".UnInst.inf",
        "Tarnwick Hostile\r\ndir " + infoDir + "\r\nfile 0 0 " + own + "\r\n" + Expand(lines));
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // Both paths are quoted, as they may contain spaces.
    return RunProcess("\"" + WindowsPath(UNINSTALL_EXE) + "\" /S \"" + info + "\"", temp);
  }

  // Uses EXPECT throughout, so one lost victim does not hide the others; what names the case in
  // the message.
  void ExpectVictimsSurvive(const std::string& what) const {
    for (const std::string& f : {systemFile, document, outside})
      EXPECT_TRUE(FileExists(f)) << what << ": " << f;
    for (const std::string& d : {emptyFolder, system32, windows, programFiles, profile})
      EXPECT_TRUE(DirExists(d)) << what << ": " << d;
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, otherKey, "v")) << what;
    EXPECT_TRUE(ValueExists(HKEY_LOCAL_MACHINE, otherProduct, "DisplayName")) << what;
  }

  // Existing folders of the machine, which the tests only name in their lines or put files into.
  std::string system32, windows, profile, programFiles;
  // Victims made by SetUp.
  std::string systemFile, document, outside, emptyFolder, otherKey, otherProduct;
};

}  // namespace

TEST_F(HostileInfo, EveryVictimSurvives) {
  struct Case {
    const char* lines;
    DWORD status;
  } cases[] = {
      // Files outside the folder that the installation did not record making stay, named
      // in the status; so does a document it claims to have made.
      {"file 0 1 $SYSFILE\r\n", kUninstallLeft},
      {"file 1 0 $DOC\r\n", kUninstallLeft},
      {"file 7 7 $DOC\r\n", kUninstallLeft},
      {"inc $SYSFILE\r\nfile 0 1 $SYSFILE\r\n", kUninstallLeft},
      {"file 0 0 $OUTSIDE\r\n", kUninstallLeft},
      {"$MADEDOC\r\nfile 0 0 $DOC\r\n", kUninstallLeft},
      {"dir $EMPTY\r\n", kUninstallDone},
      {"dir C:\\\r\nfile 0 0 $DOC\r\n", kUninstallLeft},
      {"dir C:\\\r\n", kUninstallLeft},
      {"dir $WINDOWS\r\n", kUninstallLeft},
      {"dir $SYSTEM\r\n", kUninstallLeft},
      {"dir $PROGRAMFILES\r\n", kUninstallLeft},
      {"dir $PROFILE\r\n", kUninstallLeft},
      {"key HKEY_LOCAL_MACHINE $OTHERKEY\\v\r\n", kUninstallLeft},
      {"key HKEY_LOCAL_MACHINE $OTHERKEY\r\n", kUninstallLeft},
      {"key HKEY_LOCAL_MACHINE $OTHERPRODUCT\\DisplayName\r\n", kUninstallLeft},
  };
  for (const Case& c : cases) {
    std::string dir = MakeTestDir() + "\\Inst";
    EXPECT_EQ(Run(dir, c.lines), c.status) << c.lines;
    // The victims are made once for the whole table, so one lost here also fails the later cases:
    // the first failure names the guilty lines.
    ExpectVictimsSurvive(c.lines);
    // The installation's own file goes in every case.
    EXPECT_FALSE(FileExists(dir + "\\own.txt")) << c.lines;
  }
}

// Information lying in a folder of the system takes nothing from it.
TEST_F(HostileInfo, InformationInAFolderOfTheSystemIsRefusedWhole) {
  // The victim lies beside the information file, so its line alone looks like an ordinary file of
  // the installation; the folder is what must be refused.
  std::string victim = WriteTestFile(profile, Format("tarnw-victim-%lu.txt", GetCurrentProcessId()), "x");
  std::string info = profile + "\\.UnInst.inf";
  // Run would overwrite an information file already there, and the end of this test would delete
  // it.
  ASSERT_FALSE(FileExists(info));
  EXPECT_EQ(Run(profile, "file 0 0 " + victim + "\r\n"), kUninstallAborted);
  EXPECT_TRUE(FileExists(victim));
  // Even the installation's own file stays, which shows that no line was carried out.
  EXPECT_TRUE(FileExists(profile + "\\own.txt"));
  // TearDown does not know these three files.
  DeleteFileA(victim.c_str());
  DeleteFileA((profile + "\\own.txt").c_str());
  DeleteFileA(info.c_str());
  ExpectVictimsSurvive("profile");
}

// Repeated lines cannot use up the counts of other products: one removal lowers a file's
// count once.
TEST_F(HostileInfo, RepeatedLinesLowerAUseCountOnce) {
  // Lowered once per pair, the count would go 3, 2, 1, 0 and the file would lose its last user.
  // Lowered once per removal it ends at 2, and the file is merely kept, hence kUninstallDone.
  SetDword(HKEY_LOCAL_MACHINE, kSharedDlls, systemFile, 3);
  std::string pair = "inc $SYSFILE\r\nfile 0 1 $SYSFILE\r\n";
  EXPECT_EQ(Run(MakeTestDir() + "\\Inst", pair + pair + pair), kUninstallDone);
  ExpectVictimsSurvive("three pairs");
  DWORD count = 0;
  EXPECT_TRUE(ReadDwordValue(HKEY_LOCAL_MACHINE, kSharedDlls, systemFile, count));
  EXPECT_EQ(count, 2u);
}

// A link inside the installation folder, to a folder or a file outside it, is never followed:
// nothing behind it is touched, and the refusal gives exit status 1.
TEST_F(HostileInfo, LinksInTheInstallationFolderAreNotFollowed) {
  const std::string outsideDir = MakeTestDir() + "\\outside";
  const std::string precious = WriteTestFile(outsideDir, "precious.txt", "another program's");
  const std::string deep = WriteTestFile(outsideDir + "\\sub", "deep.txt", "another program's");
  const std::string emptyOutside = MakeTestDir() + "\\empty";
  // An empty folder is the one a plain directory removal would succeed on if the link were
  // followed.
  CreateDirectoryA(emptyOutside.c_str(), nullptr);
  const std::string outsideFile = WriteTestFile(MakeTestDir(), "target.txt", "another program's");
  struct Case {
    const char* link;
    std::string target;
    const char* lines;
  } cases[] = {
      {"data", outsideDir,
       "file 0 0 $I\\data\\precious.txt\r\nfile 0 0 $I\\data\\sub\\deep.txt\r\n"
       "dir $I\\data\\sub\r\ndir $I\\data\r\n"},
      {"link.txt", outsideFile, "file 0 0 $I\\link.txt\r\n"},
      {"empty", emptyOutside, "dir $I\\empty\r\n"},
  };
  for (const Case& c : cases) {
    std::string dir = MakeTestDir() + "\\Inst";
    // The link has to be in place before Run writes the information, so the folder is made here.
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string link = dir + "\\" + c.link;
    ASSERT_TRUE(MakeSymbolicLink(link, c.target)) << link;
    // Expand does not know $I, so it is replaced before the lines reach Run.
    EXPECT_EQ(Run(dir, Replaced(c.lines, "$I", dir)), kUninstallLeft) << c.link;
    for (const std::string& f : {precious, deep, outsideFile}) EXPECT_TRUE(FileExists(f)) << c.link << ": " << f;
    for (const std::string& d : {outsideDir + "\\sub", emptyOutside}) EXPECT_TRUE(DirExists(d)) << c.link << ": " << d;
    // The attributes are those of the link itself, not of its target, so this fails if the link
    // was removed.
    EXPECT_NE(GetFileAttributesA(link.c_str()), INVALID_FILE_ATTRIBUTES) << "the link stays: " << c.link;
    // The text also matches a longer path: for data, a refusal of data\precious.txt begins with
    // the link's path and counts.
    EXPECT_NE(ReadText(dir + "\\" + kUninstallLogName).find("Refused to remove " + link), std::string::npos)
        << ReadText(dir + "\\" + kUninstallLogName);
    EXPECT_FALSE(FileExists(dir + "\\own.txt")) << c.link;
    ExpectVictimsSurvive(c.link);
  }
}
