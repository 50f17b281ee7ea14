// The Grep criteria through the settings key: names, round trip, counts and absent values.
#include "grep_settings.h"

#include <gtest/gtest.h>

#include "registry.h"
#include "test_env.h"

namespace {

// Saves Grep criteria to a settings key, loads them back and looks at the raw values between the
// two. Tests either call SaveGrepCriteria and read the stored names, or write values by hand and
// let LoadGrepCriteria interpret them. The fixture deletes the key before and after a test, so
// nothing carries over and a test that writes nothing starts without a key. The two Stored helpers
// open the key afresh and so see what was last written.
class GrepSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey()); }
  void TearDown() override { RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey()); }

  static GrepCriteria Load() {
    GrepCriteria criteria;
    EXPECT_TRUE(LoadGrepCriteria(HKEY_CURRENT_USER, TestSettingsKey(), criteria));
    return criteria;
  }
  static std::string StoredString(const char* name) {
    CRegKey key;
    // Remains when the value cannot be read, so a missing name shows up as this text in the failed
    // comparison.
    std::string value = "(absent)";
    EXPECT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
    key.ReadString(name, value, 4096);
    return value;
  }
  static DWORD StoredDword(const char* name) {
    CRegKey key;
    // A marker that no switch or count in these tests uses, so an unread value cannot pass for 0
    // or 1.
    DWORD value = 0xDEAD;
    EXPECT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
    key.ReadDword(name, value);
    return value;
  }
};

TEST_F(GrepSettingsTest, EveryCriterionRoundTripsUnderItsValueName) {
  GrepCriteria saved;
  saved.specHistory = {"*.h", "*.C;*.CPP", "a*.txt"};
  saved.directories = {"C:\\SRC", "D:\\"};
  // Line breaks and a '|' must come back unchanged, as the pattern is kept as one string.
  saved.pattern = "first line\r\nsecond|line\r\n";
  saved.algorithm = "POSIX E-Grep";
  saved.contextBefore = "3";
  // Not a number: the context fields are kept as text, with the space and the letter.
  saved.contextAfter = " 12x";
  saved.matchLine = saved.countMatches = saved.matchCase = saved.nonMatching = true;
  saved.recurseDirs = true;
  ASSERT_TRUE(SaveGrepCriteria(HKEY_CURRENT_USER, TestSettingsKey(), saved));

  EXPECT_EQ(StoredDword("GrepSpecsCntHistory"), 3u);
  // Entries are numbered from 0, so this is the second of three.
  EXPECT_EQ(StoredString("GrepSpec1"), "*.C;*.CPP");
  EXPECT_EQ(StoredDword("GrepDirsCnt"), 2u);
  EXPECT_EQ(StoredString("GrepDir1"), "D:\\");
  EXPECT_EQ(StoredString("GrepPattern"), saved.pattern);
  EXPECT_EQ(StoredString("GrepAlgorithm"), "POSIX E-Grep");
  EXPECT_EQ(StoredString("GrepContextBefore"), "3");
  EXPECT_EQ(StoredString("GrepContextAfter"), " 12x");
  const std::pair<const char*, DWORD> switches[] = {
      {"GrepMatchWord", 0}, {"GrepMatchLine", 1},   {"GrepOutputByte", 0}, {"GrepCountMatches", 1},
      {"GrepNamesOnly", 0}, {"GrepMatchCase", 1},   {"GrepNoMatchFile", 0}, {"GrepNonMatching", 1},
      {"GrepNoErrors", 0},  {"GrepRecurseDirs", 1},
  };
  for (const auto& s : switches) EXPECT_EQ(StoredDword(s.first), s.second) << s.first;

  GrepCriteria loaded = Load();
  EXPECT_EQ(loaded.specHistory, saved.specHistory);
  EXPECT_EQ(loaded.directories, saved.directories);
  EXPECT_EQ(loaded.pattern, saved.pattern);
  EXPECT_EQ(loaded.algorithm, saved.algorithm);
  EXPECT_EQ(loaded.contextBefore, saved.contextBefore);
  EXPECT_EQ(loaded.contextAfter, saved.contextAfter);
  EXPECT_FALSE(loaded.matchWord);
  EXPECT_TRUE(loaded.matchLine);
  EXPECT_FALSE(loaded.outputByte);
  EXPECT_TRUE(loaded.countMatches);
  EXPECT_FALSE(loaded.namesOnly);
  EXPECT_TRUE(loaded.matchCase);
  EXPECT_FALSE(loaded.noMatchFile);
  EXPECT_TRUE(loaded.nonMatching);
  EXPECT_FALSE(loaded.noErrors);
  EXPECT_TRUE(loaded.recurseDirs);
}

TEST_F(GrepSettingsTest, ListsFollowTheirCountsAndSkipAbsentEntries) {
  {
    CRegKey key;
    ASSERT_TRUE(key.CreateForWrite(HKEY_CURRENT_USER, TestSettingsKey()));
    // The count covers the indexes 0 to 2: 0 and 2 are loaded, 1 is skipped without leaving an
    // empty entry, and 3 lies outside.
    key.WriteDword("GrepSpecsCntHistory", 3);
    key.WriteString("GrepSpec0", "*.c");
    key.WriteString("GrepSpec2", "*.h");  // 1 is absent
    key.WriteString("GrepSpec3", "*.beyond");
    key.WriteString("GrepDir0", "C:\\NOCOUNT");  // no "GrepDirsCnt": no directories
    key.WriteString("GrepPattern", std::string(3000, 'p'));  // too long to read: the default
  }
  GrepCriteria loaded = Load();
  EXPECT_EQ(loaded.specHistory, (std::vector<std::string>{"*.c", "*.h"}));
  EXPECT_TRUE(loaded.directories.empty());
  EXPECT_EQ(loaded.pattern, "");
  // No algorithm was written above, so the default shows.
  EXPECT_EQ(loaded.algorithm, "GNU E-Grep");

  // Writing fewer entries leaves the ones behind the new count in the key, unread.
  loaded.specHistory = {"*.txt"};
  ASSERT_TRUE(SaveGrepCriteria(HKEY_CURRENT_USER, TestSettingsKey(), loaded));
  EXPECT_EQ(StoredString("GrepSpec2"), "*.h");
  EXPECT_EQ(Load().specHistory, std::vector<std::string>{"*.txt"});
}

TEST_F(GrepSettingsTest, AMissingKeyKeepsTheDefaults) {
  GrepCriteria criteria;
  criteria.pattern = "kept";
  // SetUp deleted the key, so the load fails and leaves the caller's criteria as they were.
  EXPECT_FALSE(LoadGrepCriteria(HKEY_CURRENT_USER, TestSettingsKey(), criteria));
  EXPECT_EQ(criteria.pattern, "kept");
  EXPECT_EQ(criteria.algorithm, "GNU E-Grep");
}

}  // namespace
