// The directory enumeration seam: wildcard rules and which entries count as files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dir_enum.h"
#include "test_env.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace {

// Keeps the order of the enumeration, which the tests compare. The "." and ".." entries are
// dropped because they would otherwise turn up among the directories.
std::vector<std::string> Names(const std::string& dir, const std::string& mask, DirEntryKind kind) {
  std::vector<std::string> names;
  CDirEnumeration e(dir, mask);
  DirEntry entry;
  while (e.Next(entry))
    if (entry.kind == kind && entry.name != "." && entry.name != "..") names.push_back(entry.name);
  return names;
}

TEST(DirectoryWalk, MasksAreCaseInsensitiveAndListedInNameOrder) {
  std::string dir = MakeTestDir();
  for (const char* name : {"b.TXT", "a.txt", "noext", "c.txt.bak", "d.c", "_u.txt"})
    WriteTestFile(dir, name, "x");
  // Lies one level down, so it must not appear in the lists below, where only "sub" itself shows
  // up as a directory.
  WriteTestFile(dir, "sub/x.txt", "x");
  using V = std::vector<std::string>;
  // The order ignores case and puts the underscore after the letters, as a comparison in upper
  // case does: '_' is 95, above 'B' at 66 but below 'b' at 98.
  EXPECT_EQ(Names(dir, "*.txt", DirEntryKind::kFile), (V{"a.txt", "b.TXT", "_u.txt"}));
  EXPECT_EQ(Names(dir, "*.*", DirEntryKind::kFile), (V{"a.txt", "b.TXT", "c.txt.bak", "d.c", "noext", "_u.txt"}));
  EXPECT_EQ(Names(dir, "?.C", DirEntryKind::kFile), (V{"d.c"}));
  EXPECT_EQ(Names(dir, "*.*", DirEntryKind::kDirectory), (V{"sub"}));
  // A directory that does not exist looks like an empty one.
  EXPECT_TRUE(Names(JoinPath(dir, "missing"), "*.*", DirEntryKind::kFile).empty());
}

#ifndef _WIN32
TEST(DirectoryWalk, WildcardRulesOfTheWin32Enumeration) {
  // A mask ending in ".*" also accepts names without a dot, and "*." accepts only those. The last
  // literal must reach the end of the name: "*a*b" takes "xaxxb" but not "xaxxbc".
  struct Case {
    const char* mask;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "noext", true},   {"*", "a.b", true},       {"*.c", "A.C", true},
      {"*.c", "a.cpp", false},  {"a?c", "abc", true},     {"a?c", "ac", false},
      {"name.*", "name", true}, {"*.", "noext", true},    {"*.", "a.b", false},
      {"*a*b", "xaxxb", true},  {"*a*b", "xaxxbc", false}, {"", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
}

TEST(DirectoryWalk, LinksToFilesAreFilesSpecialFilesAreSkippedLinkedDirectoriesNotWalked) {
  std::string dir = MakeTestDir();
  WriteTestFile(dir, "real.txt", "x");
  WriteTestFile(dir, "d/inner.txt", "x");
  ASSERT_EQ(symlink(JoinPath(dir, "real.txt").c_str(), JoinPath(dir, "link.txt").c_str()), 0);
  ASSERT_EQ(symlink(JoinPath(dir, "d").c_str(), JoinPath(dir, "dlink").c_str()), 0);
  ASSERT_EQ(mkfifo(JoinPath(dir, "fifo").c_str(), 0600), 0);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::string sock = JoinPath(dir, "sock");
  // The comparison is strict to leave room for the terminating zero, which comes from the zeroed
  // struct, as copy writes none. With a longer path the socket is left out and the other checks
  // still apply.
  if (sock.size() < sizeof addr.sun_path) {
    sock.copy(addr.sun_path, sock.size());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }
  using V = std::vector<std::string>;
  EXPECT_EQ(Names(dir, "*.*", DirEntryKind::kFile), (V{"link.txt", "real.txt"}));
  EXPECT_EQ(Names(dir, "*.*", DirEntryKind::kDirectory), (V{"d"}));
  V others = Names(dir, "*.*", DirEntryKind::kOther);
  // Looked up one by one instead of comparing the whole list, because the socket is present only
  // if its path was short enough.
  EXPECT_NE(std::find(others.begin(), others.end(), "fifo"), others.end());
  EXPECT_NE(std::find(others.begin(), others.end(), "dlink"), others.end());
  close(s);
}
#endif

}  // namespace
