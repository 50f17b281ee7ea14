// Saving through a temporary file: the old file survives every failure, the new one keeps
// the old one's attributes and creation time, and no temporary file is left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "file_kind.h"
#include "safe_save.h"
#include "test_env.h"

namespace {

// Binary mode keeps the line ends as they are on disk, so the comparison covers every byte.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

FileWriter Writes(const std::string& text) {
  // The text is captured by value, so the writer doesn't depend on the caller's string. A short
  // write counts as a failure even if WriteFile succeeds.
  return [text](HANDLE file) {
    DWORD written = 0;
    return ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
  };
}

// Writes half of the text, then fails as a full disk would.
FileWriter FailsHalfway(const std::string& text) {
  // The error is set after the write, which could change it, and right before returning false; the
  // save is expected to report this very code.
  return [text](HANDLE file) {
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size() / 2), &written, nullptr);
    ::SetLastError(ERROR_DISK_FULL);
    return false;
  };
}

// Counts every entry directly in the folder. The tests compare it with 1 to show that no temporary
// file stayed behind.
size_t FilesIn(const std::string& dir) {
  size_t n = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++n;
  return n;
}

FILETIME CreationTime(const std::string& path) {
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA(path.c_str(), &data);
  EXPECT_NE(h, INVALID_HANDLE_VALUE) << path;
  FindClose(h);
  return data.ftCreationTime;
}

// Each TEST_P below runs once for every replace method in the list further down, so both ways must
// give the same result.
class SafeSaveTest : public testing::TestWithParam<ReplaceMethod> {};

// Whether the file system keeps a creation time that is set (Wine's Linux files do not).
bool CreationTimesCanBeSet(const std::string& dir) {
  // Sets a time on a throwaway file and reads it back, since a successful SetFileTime doesn't
  // prove that the time was kept. The probe is deleted so that FilesIn doesn't count it.
  std::string probe = WriteTestFile(dir, "probe", "");
  FILETIME t = {0x12345678, 0x01C00000};
  HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, &t, nullptr, nullptr);
  CloseHandle(h);
  FILETIME read = CreationTime(probe);
  bool kept = CompareFileTime(&t, &read) == 0;
  DeleteFileA(probe.c_str());
  return kept;
}

TEST_P(SafeSaveTest, ReplacesKeepingAttributesAndCreationTime) {
  std::string dir = MakeTestDir();
  const bool timesKept = CreationTimesCanBeSet(dir);
  std::string path = WriteTestFile(dir, "keep.txt", "old text");
  FILETIME created = {0x12345678, 0x01C00000};  // some day in 1998
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_TRUE(SetFileTime(h, &created, nullptr, nullptr));
  CloseHandle(h);
  ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));

  SaveResult r = SaveFileSafely(path, Writes("new text\r\n"), GetParam());
  EXPECT_TRUE(r.Saved()) << r.error;
  EXPECT_EQ(Read(path), "new text\r\n");
  EXPECT_EQ(GetFileAttributesA(path.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  if (timesKept) {
    FILETIME now = CreationTime(path);
    EXPECT_EQ(CompareFileTime(&now, &created), 0);
  }
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_P(SafeSaveTest, ANewFileIsCreated) {
  std::string dir = MakeTestDir();
  // There is no old file to replace or to take attributes from; both methods must cope with that.
  SaveResult r = SaveFileSafely(dir + "\\fresh.rtf", Writes("{\\rtf1 x}"), GetParam());
  EXPECT_TRUE(r.Saved());
  EXPECT_EQ(Read(dir + "\\fresh.rtf"), "{\\rtf1 x}");
  EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_P(SafeSaveTest, AFailedWriteLeavesTheOldFileAsItWas) {
  std::string dir = MakeTestDir();
  std::string path = WriteTestFile(dir, "precious.txt", "every line of it");
  SaveResult r = SaveFileSafely(path, FailsHalfway("the new text, cut short"), GetParam());
  EXPECT_EQ(r.stage, SaveResult::kWriteFailed);
  // The writer's own error has to survive whatever the save does afterwards to remove the
  // temporary file.
  EXPECT_EQ(r.error, static_cast<DWORD>(ERROR_DISK_FULL));
  EXPECT_EQ(Read(path), "every line of it");
  EXPECT_EQ(FilesIn(dir), 1u);
}

// Reaches only the TEST_P cases; the plain tests below call SaveFileSafely without a method and
// get its default.
INSTANTIATE_TEST_SUITE_P(Methods, SafeSaveTest,
                         testing::Values(ReplaceMethod::kAuto, ReplaceMethod::kDeleteThenRename));

TEST(SafeSave, TargetThatCannotBeReplaced) {
  // A file open without sharing cannot be replaced: the old text stays, the error is told.
  std::string dir = MakeTestDir();
  std::string path = WriteTestFile(dir, "busy.txt", "in use");
  // Share mode 0 keeps others from opening the file as long as this handle is open.
  HANDLE busy = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(busy, INVALID_HANDLE_VALUE);
  SaveResult r = SaveFileSafely(path, Writes("other"));
  // Closed before the checks, because Read could not open the file either while it is held.
  CloseHandle(busy);
  EXPECT_EQ(r.stage, SaveResult::kReplaceFailed);
  EXPECT_NE(r.error, 0u);
  EXPECT_EQ(Read(path), "in use");
  EXPECT_EQ(FilesIn(dir), 1u);
}

// In folders whose names leave little room below MAX_PATH, up to the longest the system
// makes, a save still goes through a temporary file: a writer that fails half-way leaves
// the old file as it was. Where no temporary name fits, the save is refused untouched.
TEST(SafeSave, LongFoldersKeepTheOldFileWhenTheWriteFails) {
  const std::string base = MakeTestDir();
  std::string deepest = base;
  for (size_t length = MAX_PATH - 16; length <= MAX_PATH - 11; ++length) {
    std::string dir = base;
    while (dir.size() + 1 < length) dir += "\\" + std::string(std::min<size_t>(40, length - dir.size() - 1), 'd');
    if (dir.size() != length) continue;
    for (size_t at = base.size() + 1; at <= dir.size(); ++at)
      if (at == dir.size() || dir[at] == '\\') CreateDirectoryA(dir.substr(0, at).c_str(), nullptr);
    if (GetFileAttributesA(dir.c_str()) == INVALID_FILE_ATTRIBUTES) break;  // longer than the system makes
    deepest = dir;
    SCOPED_TRACE(length);
    std::string path = WriteTestFile(dir, "f", "old text, every line of it");
    SaveResult failed = SaveFileSafely(path, FailsHalfway("the new text, cut short"));
    EXPECT_FALSE(failed.Saved());
    EXPECT_EQ(Read(path), "old text, every line of it");
    EXPECT_EQ(FilesIn(dir), 1u);
    SaveResult saved = SaveFileSafely(path, Writes("new"));
    EXPECT_TRUE(saved.Saved()) << saved.error;
    EXPECT_EQ(Read(path), "new");
    EXPECT_EQ(FilesIn(dir), 1u);
  }
  EXPECT_GE(deepest.size(), static_cast<size_t>(MAX_PATH - 14)) << "the folders of the fault were made";
}

TEST(SafeSave, FolderThatDoesNotExist) {
  std::string dir = MakeTestDir();
  SaveResult r = SaveFileSafely(dir + "\\missing\\x.txt", Writes("x"));
  EXPECT_FALSE(r.Saved());
  // With no folder there is nothing to write to, so the save must stop at the opening stage,
  // before any write or replacement.
  EXPECT_EQ(r.stage, SaveResult::kOpenFailed);
  EXPECT_NE(r.error, 0u);
}

TEST(DetectFileKind, OpensForReadingOnlyAndSharesWithWriters) {
  std::string dir = MakeTestDir();
  std::string rtf = WriteTestFile(dir, "a.rtf", "{\\rtf1 hello}");
  // Opening a read-only file for writing fails, so this passes only if the file is opened just for
  // reading.
  ASSERT_TRUE(SetFileAttributesA(rtf.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(DetectFileKind(rtf), kFileKindRichText);
  // A read-only file can't be deleted, so the attribute is taken off again.
  SetFileAttributesA(rtf.c_str(), FILE_ATTRIBUTE_NORMAL);

  std::string text = WriteTestFile(dir, "b.txt", "MZ but text");
  // This handle has write access, so another open succeeds only if it allows writers in its own
  // share mode. The result also shows that the first bytes decide and not the extension.
  HANDLE writer = CreateFileA(text.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  EXPECT_EQ(DetectFileKind(text), kFileKindExecutable);
  CloseHandle(writer);

  unsigned long error = 0;
  // A file that can't be opened has a kind of its own, distinct from text, and the Windows error
  // comes back through the second argument.
  EXPECT_EQ(DetectFileKind(dir + "\\none.txt", &error), kFileKindUnreadable);
  EXPECT_EQ(error, static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
