// The directory list's texts: invalid-directory names, drive display names, list entries.
#include "dir_names.h"

#include <gtest/gtest.h>

namespace {

// The first two characters of the current directory are put in front, with a backslash if the name
// has none: sub\dir in E:\TOP gives E:\sub\dir, without TOP. A single character, a drive or a
// double backslash anywhere leaves the name alone.
TEST(DirNames, InvalidDirectoryNameGetsTheCurrentDriveOnlyWhenItLooksRelative) {
  struct Case {
    const char* typed;
    const char* currentDir;
    const char* shown;
  } cases[] = {
      {"NOSUCH", "C:\\WORK", "C:\\NOSUCH"},
      {"\\NOSUCH", "D:\\", "D:\\NOSUCH"},
      {"sub\\dir", "E:\\TOP", "E:\\sub\\dir"},
      {"X", "C:\\", "X"},                                  // one character stands
      {"Q:\\NOSUCH", "C:\\", "Q:\\NOSUCH"},                // has a drive
      {"\\\\server\\share", "C:\\", "\\\\server\\share"},  // network name
      {"a\\\\b", "C:\\", "a\\\\b"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InvalidDirectoryName(c.typed, c.currentDir), c.shown) << c.typed;
}

// Only a name ending in a letter and ":)" with "(" before it is converted. "odd :) name" has the
// mark in the middle and stays.
TEST(DirNames, DriveDisplayNamesBecomeTheirRoots) {
  struct Case {
    const char* name;
    const char* result;
  } cases[] = {
      {"Data (D:)", "D:\\"},
      {"Label (E:)", "E:\\"},
      {"(F:)", "F:\\"},
      {"F:)", "F:)"},  // no room for the "("
      {"C:\\Program Files", "C:\\Program Files"},
      {"odd :) name", "odd :) name"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DriveRootOfDisplayName(c.name), c.result) << c.name;
}

// A root keeps its backslash because C: alone means the current directory on that drive.
TEST(DirNames, ListEntriesAreUpperCaseWithoutTrailingBackslashExceptOnARoot) {
  struct Case {
    const char* path;
    const char* entry;
  } cases[] = {
      {"c:\\windows\\", "C:\\WINDOWS"},
      {"C:\\WINDOWS", "C:\\WINDOWS"},
      {"c:\\", "C:\\"},
      {"\\\\srv\\share\\", "\\\\SRV\\SHARE"},
  };
  for (const Case& c : cases) EXPECT_EQ(DirectoryListEntry(c.path), c.entry) << c.path;
}

}  // namespace
