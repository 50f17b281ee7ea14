// The walk over a real temporary tree: names, 64-bit size fields, hidden folders entered,
// one directory's identity the same by two paths.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>

#include "win32_dir_source.h"

namespace {

// Keeps the full paths in the order the walk reports them, so a test can check order and repeats
// as well as names. Continue never asks for a stop, so the walk runs to its end.
class CRecorder : public IWalkVisitor {
 public:
  std::vector<std::string> found;
  bool Continue() override { return true; }
  void Found(const std::string& directory, const WalkEntry& entry) override {
    found.push_back(JoinDirectory(directory, entry.name));
  }
};

class Win32DirSource : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps two test runs going at the same time out of each other's tree.
    m_root = JoinDirectory(temp, "tarnw_walk_" + std::to_string(GetCurrentProcessId()));
    CreateDirectoryA(m_root.c_str(), nullptr);
    CreateDirectoryA((m_root + "\\hid").c_str(), nullptr);
    SetFileAttributesA((m_root + "\\hid").c_str(), FILE_ATTRIBUTE_HIDDEN);
    Write(m_root + "\\a.h");
    Write(m_root + "\\b.c");
    Write(m_root + "\\hid\\c.h");
  }
  // RemoveDirectoryA takes only an empty folder, so files go before their folder and hid before
  // the root.
  void TearDown() override {
    DeleteFileA((m_root + "\\hid\\c.h").c_str());
    SetFileAttributesA((m_root + "\\hid").c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA((m_root + "\\hid").c_str());
    DeleteFileA((m_root + "\\a.h").c_str());
    DeleteFileA((m_root + "\\b.c").c_str());
    RemoveDirectoryA(m_root.c_str());
  }
  // Three bytes go into each file, the size the first test reads back. CREATE_ALWAYS also
  // overwrites a file left by a run that was cut off.
  static void Write(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(file, "abc", 3, &written, nullptr);
    CloseHandle(file);
  }
  std::string m_root;
};

TEST_F(Win32DirSource, WalksTheTreeIntoHiddenFolders) {
  CWin32DirSource source;
  CRecorder recorder;
  EXPECT_TRUE(WalkTree(source, m_root, {"*.h"}, recorder));
  // The hidden folder does not match *.h itself and is entered all the same. The root's own match
  // comes before the one below it, and b.c is absent.
  EXPECT_EQ(recorder.found, (std::vector<std::string>{m_root + "\\a.h", m_root + "\\hid\\c.h"}));
  uint64_t size = 0;
  source.List(m_root, "a.h", [&](const WalkEntry& entry) { size = entry.size; return true; });
  EXPECT_EQ(size, 3u);
}

// The system lists "." and ".." in every folder but a drive's root, "." with the folder's
// own attributes: the hidden folder's would pass a filter of hidden files.
TEST_F(Win32DirSource, EverythingIsFoundButEachFoldersSelfAndParent) {
  CWin32DirSource source;
  bool listsSelf = false;
  source.List(m_root + "\\hid", "*.*", [&](const WalkEntry& entry) {
    if (entry.name == ".") listsSelf = true;
    return true;
  });
  EXPECT_TRUE(listsSelf) << "the case this guards against";
  CRecorder recorder;
  EXPECT_TRUE(WalkTree(source, m_root, {"*.*", "*"}, recorder));
  // The order of finds across two masks is not under test; sorting also brings equal paths side by
  // side.
  std::sort(recorder.found.begin(), recorder.found.end());
  const std::vector<std::string> each{m_root + "\\a.h", m_root + "\\b.c", m_root + "\\hid",
                                      m_root + "\\hid\\c.h"};
  std::vector<std::string> twice;
  // Both masks match everything, so the four paths come up once per mask: eight entries, with no
  // "." or ".." among them.
  for (const std::string& path : each) twice.insert(twice.end(), 2, path);
  EXPECT_EQ(recorder.found, twice);
}

TEST_F(Win32DirSource, ADirectoryHasOneIdentityWhateverItsPath) {
  CWin32DirSource source;
  DirIdentity direct = source.Identify(m_root + "\\hid");
  DirIdentity around = source.Identify(m_root + "\\hid\\..\\hid");
  // Two unknown identities could compare equal, so the comparisons below mean something only once
  // this one is known.
  ASSERT_TRUE(direct.known);
  EXPECT_EQ(direct.fileIndex, around.fileIndex);
  EXPECT_EQ(direct.volumeSerial, around.volumeSerial);
  EXPECT_NE(direct.fileIndex, source.Identify(m_root).fileIndex);
  EXPECT_FALSE(source.Identify(m_root + "\\missing").known);
}

}  // namespace
