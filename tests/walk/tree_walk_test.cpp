// The loop-safe walk over a tree given through the enumeration's seam.
#include <gtest/gtest.h>

#include <map>

#include "tree_walk.h"

namespace {

// Matches by recursion, case-sensitively and over the whole name. A star first tries to stand for
// nothing, then swallows one character of the name and tries again, so ".*" matches "." as well as
// "..". A question mark needs a character and fails at the end of the name.
bool WildMatch(const char* mask, const char* name) {
  if (!*mask) return !*name;
  if (*mask == '*') return WildMatch(mask + 1, name) || (*name && WildMatch(mask, name + 1));
  return *name && (*mask == '?' || *mask == *name) && WildMatch(mask + 1, name + 1);
}

// Directories by path; a link entry names the directory it leads to.
class CFakeSource : public IDirSource {
 public:
  struct Entry {
    WalkEntry entry;
    std::string target;  // directories: the directory whose identity it has
  };
  std::map<std::string, std::vector<Entry>> dirs;
  std::map<std::string, std::string> linkTargets;
  bool identities = true;

  // An unknown directory lists nothing rather than failing. The mask "*.*" is taken to match every
  // name, because WildMatch alone would demand a dot and miss "sub". The listing ends as soon as
  // the visitor returns false.
  void List(const std::string& directory, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& visit) override {
    auto found = dirs.find(directory);
    if (found == dirs.end()) return;
    for (const Entry& e : found->second)
      if ((mask == "*.*" || WildMatch(mask.c_str(), e.entry.name.c_str())) && !visit(e.entry)) return;
  }
  // Two paths get the same identity when they resolve to the same real path, which is how a walk
  // can tell that a link leads back to a directory it is already in.
  DirIdentity Identify(const std::string& directory) override {
    DirIdentity id;
    if (!identities) return id;
    std::string real = directory;
    // Link prefixes are replaced until none applies, so paths below a link resolve too: with loop
    // leading to C:\T, "C:\T\sub\deeper\loop\sub" becomes "C:\T\sub". A target must not itself
    // begin with its link's path, or this would never end.
    for (bool changed = true; changed;) {
      changed = false;
      for (const auto& link : linkTargets)
        if (real.compare(0, link.first.size(), link.first) == 0) {
          real = link.second + real.substr(link.first.size());
          changed = true;
        }
    }
    id.known = true;
    id.volumeSerial = 7;
    id.fileIndex = std::hash<std::string>()(real);
    return id;
  }
  void File(const std::string& dir, const std::string& name, uint64_t size = 1) {
    dirs[dir].push_back({{name, 0x20, size, 0}, ""});
  }
  void Dir(const std::string& dir, const std::string& name, uint32_t extra = 0) {
    dirs[dir].push_back({{name, kEntryAttributeDirectory | extra, 0, 0}, ""});
    // Indexing creates an empty listing for the new directory and leaves one that is already there
    // untouched.
    dirs[JoinDirectory(dir, name)];
  }
};

class CRecorder : public IWalkVisitor {
 public:
  std::vector<std::string> found;
  std::vector<uint64_t> sizes;
  std::vector<std::pair<std::string, size_t>> tooDeep;
  int stopAfter = -1;
  int calls = 0;
  // A negative stopAfter never stops the walk and leaves calls alone. Otherwise the first
  // stopAfter calls return true and the next one false: with 3, the fourth call stops.
  bool Continue() override { return stopAfter < 0 || calls++ < stopAfter; }
  void Found(const std::string& directory, const WalkEntry& entry) override {
    found.push_back(JoinDirectory(directory, entry.name));
    sizes.push_back(entry.size);
  }
  void TooDeep(const std::string& path, size_t maxDepth) override { tooDeep.emplace_back(path, maxDepth); }
};

CFakeSource Tree() {
  CFakeSource tree;
  tree.File("C:\\T", "a.h");
  tree.Dir("C:\\T", "sub", 0x06);  // hidden and system: entered all the same
  tree.File("C:\\T", "b.c");
  tree.File("C:\\T\\sub", "c.h", 5368709120ull);
  tree.Dir("C:\\T\\sub", "deeper");
  tree.File("C:\\T\\sub\\deeper", "d.h");
  return tree;
}

TEST(TreeWalk, OwnMatchesComeBeforeSubdirectoriesPerSpecification) {
  CFakeSource tree = Tree();
  CRecorder recorder;
  EXPECT_TRUE(WalkTree(tree, "C:\\T", {"*.h", "*.*"}, recorder));
  EXPECT_EQ(recorder.found, (std::vector<std::string>{
                                "C:\\T\\a.h", "C:\\T\\a.h", "C:\\T\\sub", "C:\\T\\b.c",
                                "C:\\T\\sub\\c.h", "C:\\T\\sub\\c.h", "C:\\T\\sub\\deeper",
                                "C:\\T\\sub\\deeper\\d.h", "C:\\T\\sub\\deeper\\d.h"}));
  // Index 4 is the first find of c.h. The size lies above 4294967296, so cut to 32 bits it would
  // read 1073741824.
  EXPECT_EQ(recorder.sizes[4], 5368709120ull);  // the size keeps its high bits
}

// Every directory lists itself and its parent first, as the system does, with the
// directory's own attributes (here hidden, system and read-only): a specification that
// matches them finds neither, and neither is walked.
TEST(TreeWalk, SelfAndParentEntriesAreNeverFound) {
  CFakeSource tree = Tree();
  for (auto& dir : tree.dirs) {
    auto& entries = dir.second;
    // The parent goes in first so that the second insertion at the front leaves "." ahead of "..".
    entries.insert(entries.begin(), {{"..", kEntryAttributeDirectory | 0x07, 0, 0}, ""});
    entries.insert(entries.begin(), {{".", kEntryAttributeDirectory | 0x07, 0, 0}, ""});
  }
  const std::vector<std::string> everything{"C:\\T\\a.h",       "C:\\T\\sub",
                                            "C:\\T\\b.c",       "C:\\T\\sub\\c.h",
                                            "C:\\T\\sub\\deeper", "C:\\T\\sub\\deeper\\d.h"};
  const struct {
    const char* specification;
    // The last three masks match nothing in the tree but the two added entries, so an empty result
    // shows that these were dropped.
    std::vector<std::string> found;
  } cases[] = {{"*.*", everything}, {"*", everything}, {".*", {}}, {".", {}}, {"..", {}}};
  for (const auto& c : cases) {
    CRecorder recorder;
    EXPECT_TRUE(WalkTree(tree, "C:\\T", {c.specification}, recorder));
    EXPECT_EQ(recorder.found, c.found) << c.specification;
  }
}

TEST(TreeWalk, ALinkBackUpTheChainIsSkippedAndTheDepthIsBounded) {
  CFakeSource tree = Tree();
  tree.Dir("C:\\T\\sub\\deeper", "loop");
  tree.linkTargets["C:\\T\\sub\\deeper\\loop"] = "C:\\T";
  // The fake does not follow links when listing, so the link needs its own copy of the listing. If
  // the walk entered it, loop\a.h would be a fourth find.
  tree.dirs["C:\\T\\sub\\deeper\\loop"] = tree.dirs["C:\\T"];
  CRecorder recorder;
  EXPECT_TRUE(WalkTree(tree, "C:\\T", {"*.h"}, recorder));
  EXPECT_EQ(recorder.found.size(), 3u);

  // Without identities only the depth bound ends the loop.
  tree.identities = false;
  CRecorder bounded;
  // This listing makes a broken bound visible: one level too many would find loop\sub\c.h. The
  // start counts as level 1, so loop is level 4 and still listed, while loop\sub is level 5 and
  // refused.
  tree.dirs["C:\\T\\sub\\deeper\\loop\\sub"] = tree.dirs["C:\\T\\sub"];
  EXPECT_TRUE(WalkTree(tree, "C:\\T", {"*.h"}, bounded, 4));
  EXPECT_EQ(bounded.found, (std::vector<std::string>{
                               "C:\\T\\a.h", "C:\\T\\sub\\c.h", "C:\\T\\sub\\deeper\\d.h",
                               "C:\\T\\sub\\deeper\\loop\\a.h"}));
}

// A directory refused at the depth bound is told once, and nothing below it is listed; a
// loop is left out silently, at the bound too, since its directory was walked already.
TEST(TreeWalk, TheDirectoryBeyondTheDepthBoundIsToldALoopIsNot) {
  CFakeSource plain = Tree();
  CFakeSource looped = Tree();
  looped.Dir("C:\\T\\sub\\deeper", "loop");
  looped.linkTargets["C:\\T\\sub\\deeper\\loop"] = "C:\\T";
  looped.dirs["C:\\T\\sub\\deeper\\loop"] = looped.dirs["C:\\T"];
  looped.dirs["C:\\T\\sub\\deeper\\loop\\sub"] = looped.dirs["C:\\T\\sub"];
  // The copy is taken once the loop is complete, so both trees differ only in whether they give
  // identities.
  CFakeSource unidentified = looped;
  unidentified.identities = false;
  using Told = std::vector<std::pair<std::string, size_t>>;
  const struct {
    const char* what;
    CFakeSource& tree;
    size_t maxDepth;
    size_t found;
    Told tooDeep;
  } cases[] = {
      {"bound below the tree", plain, 2, 2, {{"C:\\T\\sub\\deeper", 2}}},
      {"bound at the tree's depth", plain, 3, 3, {}},
      {"loop at the bound", looped, 3, 3, {}},
      {"loop below the bound", looped, 128, 3, {}},
      {"loop without identities", unidentified, 4, 4, {{"C:\\T\\sub\\deeper\\loop\\sub", 4}}},
  };
  for (const auto& c : cases) {
    CRecorder recorder;
    EXPECT_TRUE(WalkTree(c.tree, "C:\\T", {"*.h"}, recorder, c.maxDepth)) << c.what;
    EXPECT_EQ(recorder.found.size(), c.found) << c.what;
    EXPECT_EQ(recorder.tooDeep, c.tooDeep) << c.what;
  }
}

TEST(TreeWalk, StopsAtTheNextCheckAndAbsoluteSpecificationsStandForThemselves) {
  CFakeSource tree = Tree();
  tree.File("D:\\X", "abs.h");
  CRecorder recorder;
  // Where the stop falls depends on how often the walk calls Continue, so adding or moving a check
  // there changes the finds expected here.
  recorder.stopAfter = 3;
  EXPECT_FALSE(WalkTree(tree, "C:\\T", {"*.h"}, recorder));
  EXPECT_EQ(recorder.found, (std::vector<std::string>{"C:\\T\\a.h"}));

  CRecorder absolute;
  // The start directory holds d.h, which fits the mask, yet only the file in D:\X is found: an
  // absolute specification is not applied to the start directory.
  EXPECT_TRUE(WalkTree(tree, "C:\\T\\sub\\deeper", {"D:\\X\\*.h"}, absolute));
  EXPECT_EQ(absolute.found, (std::vector<std::string>{"D:\\X\\abs.h"}));
  CRecorder missing;
  // A missing start directory still counts as a completed walk; false is what the stopped walk
  // above returned.
  EXPECT_TRUE(WalkTree(tree, "C:\\NONE", {"*.h"}, missing));
  EXPECT_TRUE(missing.found.empty());
}

}  // namespace
