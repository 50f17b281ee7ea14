// The grep driver through GrepRun: item formats, modes, the buffer's chunk boundaries,
// text-mode reading, the walk, errors and result codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dir_enum.h"
#include "engine_error.h"
#include "engine_heap.h"
#include "grep_state.h"
#include "deep_tree.h"
#include "test_env.h"
#include "test_view.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

using Items = std::vector<std::string>;

// An expected item as the driver hands it over: lines count from 1, offsets are byte positions
// from 0, and the text keeps its newline if the line has one. LineItem("a.txt", 2, 4, "two\n")
// gives "a.txt|2|4|two\n".
std::string LineItem(const std::string& path, int line, unsigned long offset, const std::string& text) {
  return path + "|" + std::to_string(line) + "|" + std::to_string(offset) + "|" + text;
}

// One test's directory with the files written to it. Views made from the same fixture are separate
// objects over the same files, so a test can search twice with different settings.
struct Fixture {
  std::string dir = MakeTestDir();
  std::string Write(const std::string& name, const std::string& contents) {
    WriteTestFile(dir, name, contents);
    return JoinPath(dir, name);
  }
  // Sets the pattern and the one directory. Every other option keeps the default of CTestView
  // until the test changes it, so a test must set its options between this call and Run.
  CTestView View(const std::string& pattern) {
    CTestView view;
    view.pattern = pattern;
    view.directories = {dir};
    return view;
  }
};

TEST(GrepDriver, LineItemsCarryPathLineOffsetAndText) {
  Fixture f;
  std::string a = f.Write("a.txt", "one\ntwo needle\nthree\nneedle");
  CTestView view = f.View("needle");
  EXPECT_EQ(view.Run(), 0);
  // The second hit starts at 4 + 11 + 6 = 21, the lengths of the three lines before it with their
  // newlines. It is the unterminated end of the file, so its item has no newline either.
  EXPECT_EQ(view.items, (Items{LineItem(a, 2, 4, "two needle\n"), LineItem(a, 4, 21, "needle")}));
  // The flag is still set after a finished run. A run that fails on its pattern leaves it false,
  // which is how the tests tell whether the walk began.
  EXPECT_TRUE(view.runningFlag);
  EXPECT_FALSE(view.abortFlag);
  EXPECT_TRUE(view.failures.empty());
}

TEST(GrepDriver, CountItemsForEveryOpenedFileIncludingZero) {
  Fixture f;
  std::string a = f.Write("a.txt", "x\ny\nx\n");
  std::string b = f.Write("b.txt", "y\n");
  std::string e = f.Write("e.txt", "");
  CTestView view = f.View("x");
  view.count = true;
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items, (Items{a + "|2", b + "|0", e + "|0"}));

  CTestView inverted = f.View("x");
  inverted.count = true;
  inverted.invert = true;
  inverted.filesWithMatches = true;
  EXPECT_EQ(inverted.Run(), 0);
  // With invert the lines without "x" count, one each in a.txt and b.txt. The count comes before
  // the name of the same file, and the empty e.txt has no line to select, so it gets its zero but
  // no name.
  EXPECT_EQ(inverted.items, (Items{a + "|1", a, b + "|1", b, e + "|0"}));
}

TEST(GrepDriver, FileListModes) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  std::string b = f.Write("b.txt", "miss\n");
  std::string e = f.Write("e.txt", "");
  CTestView with = f.View("hit");
  with.filesWithMatches = true;
  EXPECT_EQ(with.Run(), 0);
  EXPECT_EQ(with.items, (Items{a}));

  // Both boxes checked: the non-matching files win.
  CTestView without = f.View("hit");
  without.filesWithMatches = true;
  without.filesWithoutMatch = true;
  EXPECT_EQ(without.Run(), 0);
  // An empty file has no matching line and is therefore listed here. The result is 0 although
  // "hit" was not found in either listed file: listing a file counts as success.
  EXPECT_EQ(without.items, (Items{b, e}));

  CTestView none = f.View("absent");
  none.filesWithMatches = true;
  // Result 1 means that nothing was selected, and it comes without an item or a failure.
  EXPECT_EQ(none.Run(), 1);
  EXPECT_TRUE(none.items.empty());
}

// The items a plain line-by-line reading gives for a fixed string with context.
Items ReferenceItems(const std::string& path, const std::string& text, const std::string& needle,
                     int before, int after, bool invert) {
  std::vector<std::string> lines;
  std::vector<unsigned long> offsets;
  // Cuts the text behind each newline. A rest without a newline becomes a last line of its own,
  // while a text that ends in a newline gives no empty line after it, because p then equals the
  // size. Offsets refer to the text passed in, so callers with CR LF files must pass the folded
  // text.
  for (size_t p = 0; p < text.size();) {
    size_t nl = text.find('\n', p);
    size_t e = nl == std::string::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(p, e - p));
    offsets.push_back(static_cast<unsigned long>(p));
    p = e;
  }
  std::vector<bool> shown(lines.size(), false);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Skips the line when "contains the needle" equals invert: without invert the lines lacking
    // it, with invert the lines holding it.
    if ((lines[i].find(needle) != std::string::npos) == invert) continue;
    // The clamp keeps the unsigned subtraction from wrapping near the start: line index 1 with two
    // lines of context before it starts at 0, not at a huge number.
    size_t from = i >= static_cast<size_t>(before) ? i - before : 0;
    // Marking lines rather than appending them lets overlapping contexts merge, so a line shared
    // by two hits appears once and in file order.
    for (size_t j = from; j < lines.size() && j <= i + after; ++j) shown[j] = true;
  }
  Items items;
  for (size_t i = 0; i < lines.size(); ++i)
    if (shown[i]) items.push_back(LineItem(path, static_cast<int>(i + 1), offsets[i], lines[i]));
  return items;
}

// Chunk ends fall elsewhere with every size of the first save region: the smallest a page
// allows, one between, and the engine's own.
class GrepDriverChunks : public testing::TestWithParam<size_t> {
 protected:
  CTestView View(Fixture& f, const std::string& pattern) const {
    CTestView view = f.View(pattern);
    view.saveSize = GetParam();
    return view;
  }
  // Bytes per read: four save regions.
  size_t ReadSize() const { return 4 * (EnginePageSize() > GetParam() ? EnginePageSize() : GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(SaveSizes, GrepDriverChunks, testing::Values(8192, 20000, 64 * 1024));

TEST_P(GrepDriverChunks, ContextAcrossChunkBoundariesMatchesLineByLineReading) {
  Fixture f;
  std::mt19937 random(7);
  std::string text;
  // Five reads or so, lines of varying length; the needle lands on lines near and across
  // the chunk boundaries as well as in clusters.
  const size_t size = 5 * ReadSize();
  for (int i = 0; text.size() < size; ++i) {
    std::string line(random() % 90, 'a' + static_cast<char>(i % 26));
    if (random() % 23 == 0 || (i > 900 && i < 906)) line += "needle";
    // A hit on the lines that straddle each read's end.
    const size_t read = ReadSize();
    if ((text.size() + line.size() + 1) / read != text.size() / read) line += "needle";
    text += line + "\n";
  }
  text += "tail needle";
  std::string a = f.Write("a.txt", text);
  const int contexts[][2] = {{0, 0}, {2, 0}, {0, 3}, {3, 2}, {40, 40}};
  for (const auto& c : contexts) {
    for (bool invert : {false, true}) {
      CTestView view = View(f, "needle");
      view.beforeContext = std::to_string(c[0]);
      view.afterContext = " " + std::to_string(c[1]) + "x";  // read like atoi
      view.invert = invert;
      view.Run();
      EXPECT_EQ(view.items, ReferenceItems(a, text, "needle", c[0], c[1], invert))
          << "before " << c[0] << " after " << c[1] << " invert " << invert;
    }
  }
}

TEST(GrepDriver, ContextAtFileStartAndOverlapsDeliveredOnce) {
  Fixture f;
  std::string a = f.Write("a.txt", "m1\nx\nm3\nx\nx\nx\nm7\n");
  CTestView view = f.View("m");
  view.beforeContext = "2";
  view.afterContext = "1";
  view.Run();
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "m1\n"), LineItem(a, 2, 3, "x\n"),
                               LineItem(a, 3, 5, "m3\n"), LineItem(a, 4, 8, "x\n"),
                               LineItem(a, 5, 10, "x\n"), LineItem(a, 6, 12, "x\n"),
                               LineItem(a, 7, 14, "m7\n")}));
}

TEST(GrepDriver, TextModeFoldsCrLfKeepsLoneCrAndStopsAtCtrlZ) {
  Fixture f;
  std::string a = f.Write("a.txt", "a\r\nneedle\r\nb\rneedle c\r\n\x1aneedle after\n");
  CTestView view = f.View("needle");
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items, (Items{LineItem(a, 2, 2, "needle\n"), LineItem(a, 3, 9, "b\rneedle c\n")}));
}

TEST_P(GrepDriverChunks, CrLfPairsAcrossReadsAndLinesLongerThanTheBuffer) {
  Fixture f;
  // CR LF pairs at every alignment against the reads, and one line longer than the whole
  // buffer without a newline at the end of the file.
  std::string text, expected;
  int hits = 0;
  for (int i = 0; expected.size() < 3 * ReadSize(); ++i) {
    std::string line = std::string(i % 7, 'z') + (i % 1000 == 999 ? "needle" : "");
    hits += i % 1000 == 999;
    text += line + "\r\n";
    expected += line + "\n";
  }
  std::string longLine(6 * ReadSize(), 'x');
  longLine += "needle";
  text += longLine;
  expected += longLine;
  std::string a = f.Write("a.txt", text);
  CTestView view = View(f, "needle");
  view.Run();
  Items want = ReferenceItems(a, expected, "needle", 0, 0, false);
  ASSERT_EQ(want.size(), static_cast<size_t>(hits + 1));
  EXPECT_EQ(view.items, want);
}

// Line numbers come from per-stride newline counts where a stride of the read holds no CR or
// Ctrl-Z, and from a count of the folded text where it does: clusters of CR LF lines (and a
// lone CR) between long runs of plain lines, hits sparse and dense, context around them.
TEST_P(GrepDriverChunks, LineNumbersWhereSomeStridesHoldCarriageReturns) {
  Fixture f;
  std::mt19937 random(11);
  std::string text, expected;
  for (int i = 0; expected.size() < 4 * ReadSize(); ++i) {
    std::string line(random() % 120, 'a' + static_cast<char>(i % 26));
    if (random() % 61 == 0 || (i % 2000 > 1990)) line += "needle";
    if (random() % 97 == 0) line = "\rx" + line;  // a lone CR stays
    const bool crlf = i % 700 < 12;
    text += line + (crlf ? "\r\n" : "\n");
    expected += line + "\n";
  }
  std::string a = f.Write("a.txt", text);
  for (int context : {0, 2}) {
    CTestView view = View(f, "needle");
    view.beforeContext = view.afterContext = std::to_string(context);
    view.Run();
    EXPECT_EQ(view.items, ReferenceItems(a, expected, "needle", context, context, false)) << "context " << context;
  }
}

TEST(GrepDriver, EmptyPatternSelectsEveryLineButNotTheEmptyTextAtTheEnd) {
  Fixture f;
  std::string a = f.Write("a.txt", "a\n\nb\n");
  std::string b = f.Write("b.txt", "a\nbc");
  CTestView view = f.View("");
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "a\n"), LineItem(a, 2, 2, "\n"), LineItem(a, 3, 3, "b\n"),
                               LineItem(b, 1, 0, "a\n"), LineItem(b, 2, 2, "bc")}));
}

TEST(GrepDriver, SeveralPatternLinesAreSeveralFixedStrings) {
  Fixture f;
  std::string a = f.Write("a.txt", "abc\nnone\nxyz\n");
  // CR LF separates the strings as LF does, and the one at the end adds no empty string, which
  // would select "none" as well.
  CTestView view = f.View("abc\r\nxyz\r\n");
  view.Run();
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "abc\n"), LineItem(a, 3, 9, "xyz\n")}));
}

TEST(GrepDriver, LineWithNulIsDeliveredUpToIt) {
  Fixture f;
  // The explicit length, 6 + 1 + 4 + 1 = 12, carries the text past the NUL; without it the string
  // would end at "needle".
  std::string a = f.Write("a.txt", std::string("needle\0rest\n", 12));
  CTestView view = f.View("needle");
  view.Run();
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "needle")}));
}

TEST(GrepDriver, TwoMasksMatchingOneFileSearchItTwice) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  f.Write("b.dat", "hit\n");
  CTestView view = f.View("hit");
  // Both masks fit a.txt, the first one only if case is ignored, and neither fits b.dat.
  view.masks = {"*.TXT", "a.*"};
  view.Run();
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "hit\n"), LineItem(a, 1, 0, "hit\n")}));
}

TEST(GrepDriver, SubdirectoriesOnlyWhenRecursing) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  f.Write("sub/b.txt", "hit\n");
  std::string b = JoinPath(JoinPath(f.dir, "sub"), "b.txt");
  CTestView flat = f.View("hit");
  flat.filesWithMatches = true;
  flat.Run();
  EXPECT_EQ(flat.items, (Items{a}));
  CTestView deep = f.View("hit");
  deep.filesWithMatches = true;
  deep.recurse = true;
  deep.directories = {"  " + f.dir + " \t"};  // trimmed
  deep.Run();
  // The files of a directory come before those of its subdirectory.
  EXPECT_EQ(deep.items, (Items{a, b}));
}

TEST(GrepDriver, AbortFinishesTheCurrentFileAndSearchesNothingAfter) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit 1\nhit 2\n");
  f.Write("b.txt", "hit 3\n");
  f.Write("sub/c.txt", "hit 4\n");
  CTestView view = f.View("hit");
  view.recurse = true;
  // The same directory twice: without the abort, a.txt would be searched a second time.
  view.directories = {f.dir, f.dir};
  // Sets the flag while the first item is delivered. The second hit of a.txt still arrives,
  // because the flag takes effect only between files.
  view.onItem = [](CTestView& v, const std::string&) { v.abortFlag = true; };
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "hit 1\n"), LineItem(a, 2, 6, "hit 2\n")}));
  EXPECT_GT(view.dispatchCount, 0);
}

std::string CurrentDirectory() { return std::filesystem::current_path().string(); }

TEST(GrepDriver, MissingDirectoryGivesNoItemsAndCurrentDirectoryStays) {
  Fixture f;
  f.Write("sub/a.txt", "hit\n");
  const std::string before = CurrentDirectory();
  CTestView view = f.View("hit");
  view.directories = {JoinPath(f.dir, "gone"), JoinPath(f.dir, "sub")};
  view.recurse = true;
  // A missing directory does not stop the walk: the second one is still searched, and its hit
  // makes the result 0.
  EXPECT_EQ(view.Run(), 0);
  EXPECT_EQ(view.items.size(), 1u);
  EXPECT_EQ(CurrentDirectory(), before);
  CTestView missing = f.View("hit");
  missing.directories = {JoinPath(f.dir, "gone")};
  // With nothing but a missing directory the result is 1, as for no match, not the 2 of an error.
  EXPECT_EQ(missing.Run(), 1);
  EXPECT_TRUE(missing.items.empty());
  EXPECT_EQ(CurrentDirectory(), before);
}

// A file that is listed but cannot be opened, for as long as the returned object lives.
struct UnopenableFile {
  std::string path;
  // The C error number that opening the file gives, which the expected error item shows in
  // parentheses.
  int errorNumber;
#ifdef _WIN32
  HANDLE handle;
  explicit UnopenableFile(Fixture& f) : path(f.Write("locked.txt", "hit\n")), errorNumber(13) {
    // Share mode 0 refuses every other open while the handle lives, which the C library reports as
    // error 13. The handle must therefore stay open until the searches are done.
    handle = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  ~UnopenableFile() { CloseHandle(handle); }
#else
  explicit UnopenableFile(Fixture& f) : path(JoinPath(f.dir, "locked.txt")), errorNumber(2) {
    // The link points to a name that does not exist, so the directory listing shows it but opening
    // it gives error 2.
    EXPECT_EQ(symlink(JoinPath(f.dir, "nowhere").c_str(), path.c_str()), 0);
  }
#endif
};

TEST(GrepDriver, UnopenableFileGivesErrorItemUnlessSuppressed) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  UnopenableFile locked(f);
  CTestView view = f.View("hit");
  view.count = true;
  EXPECT_EQ(view.Run(), 2);
  EXPECT_EQ(view.items, (Items{a + "|1", "tarnw: " + locked.path + ": (" +
                                             std::to_string(locked.errorNumber) + ")"}));
  // The item is hidden, not the failure.
  CTestView quiet = f.View("hit");
  quiet.count = true;
  quiet.suppress = true;
  EXPECT_EQ(quiet.Run(), 2);
  EXPECT_EQ(quiet.items, (Items{a + "|1"}));
}

// The identity of a file as the front ends take that of their output.
GrepFileIdentity IdentityOf(const std::string& path) {
#ifdef _WIN32
  int fd = _open(path.c_str(), _O_RDONLY);
#else
  int fd = open(path.c_str(), O_RDONLY);
#endif
  GrepFileIdentity identity = GrepIdentifyDescriptor(fd);
#ifdef _WIN32
  _close(fd);
#else
  close(fd);
#endif
  return identity;
}

TEST(GrepDriver, TheOutputFileIsSkippedWithAnErrorItem) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  const std::string out = JoinPath(JoinPath(f.dir, "sub"), "out.txt");
  f.Write("sub/out.txt", "hit\n");
  CTestView view = f.View("hit");
  view.recurse = true;
  view.suppress = true;  // not an opening failure: still reported
  view.output = IdentityOf(out);
  ASSERT_TRUE(view.output.known);
  EXPECT_EQ(view.Run(), 2);
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "hit\n"), "tarnw: " + out + ": input file is also the output"}));

  // The identity is the file's, not its contents': out.txt is searched once another file
  // with the same bytes is the output.
  const std::string copy = f.Write("copy.txt", "hit\n");
  view.items.clear();
  view.output = IdentityOf(copy);
  EXPECT_EQ(view.Run(), 2);
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "hit\n"), "tarnw: " + copy + ": input file is also the output",
                               LineItem(out, 1, 0, "hit\n")}));
  EXPECT_FALSE(IdentityOf(JoinPath(f.dir, "missing.txt")).known);
}

TEST(GrepDriver, PathsBeyondTheSystemsLimitGiveErrorItems) {
  Fixture f;
  CDeepTree tree(f.dir);
  // The deepest level that can be listed: the next one cannot.
  size_t reachable = 0;
  while (!CDeepTree::Unlistable(tree.Level(reachable + 1))) ++reachable;
  ASSERT_GE(reachable, 1u);
  const std::string found = tree.WriteFile(reachable - 1, "hit.txt", "hit\n");
  const std::string longName = tree.WriteFile(reachable, std::string(CDeepTree::kNameLength, 'z') + ".txt", "hit\n");
  ASSERT_GE(longName.size(), CDeepTree::kLimit);
  tree.WriteFile(reachable + 2, "hit.txt", "hit\n");
  const std::string unreachable = tree.Level(reachable + 1);
  const std::string code = ": (" + std::to_string(CDeepTree::kTooLong) + ")";

  CTestView view = f.View("hit");
  view.recurse = true;
  EXPECT_EQ(view.Run(), 2);
  EXPECT_EQ(view.items, (Items{LineItem(found, 1, 0, "hit\n"), "tarnw: " + longName + code,
                               "tarnw: " + unreachable + code}));

  CTestView quiet = f.View("hit");
  quiet.recurse = true;
  quiet.suppress = true;
  EXPECT_EQ(quiet.Run(), 2);
  EXPECT_EQ(quiet.items, (Items{LineItem(found, 1, 0, "hit\n")}));

  // A start directory holding nothing but a file beyond the limit.
  CTestView start = f.View("hit");
  start.directories = {tree.Level(reachable)};
  start.masks = {"z*.*"};
  EXPECT_EQ(start.Run(), 2);
  EXPECT_EQ(start.items, (Items{"tarnw: " + longName + code}));
}

#ifndef _WIN32
// The walk's depth bound (128 directories from the start one down) with names short enough
// for the system to reach far below it; under Windows the path limit comes first.
TEST(GrepDriver, ADirectoryBeyondTheDepthBoundIsAnErrorEvenWhenSuppressed) {
  Fixture f;
  std::vector<std::string> levels{f.dir};
  while (levels.size() <= 200) levels.push_back(JoinPath(levels.back(), "d"));
  // Files at levels 1 and 127 are searched; those at 128 and 200 lie below the refused one.
  std::vector<std::string> files;
  for (size_t level : {1, 127, 128, 200}) files.push_back(WriteTestFile(levels[level], "hit.txt", "hit\n"));
  const Items found{LineItem(files[0], 1, 0, "hit\n"), LineItem(files[1], 1, 0, "hit\n")};

  CTestView view = f.View("hit");
  view.recurse = true;
  EXPECT_EQ(view.Run(), 2);
  Items reported = found;
  reported.push_back("tarnw: " + levels[128] + ": nested too deeply (more than 128 levels)");
  EXPECT_EQ(view.items, reported);

  CTestView quiet = f.View("hit");
  quiet.recurse = true;
  quiet.suppress = true;
  EXPECT_EQ(quiet.Run(), 2);
  EXPECT_EQ(quiet.items, found);
}
#endif

TEST(GrepDriver, FatalErrorUnwindsResetsAndTheNextSearchWorks) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\n");
  CTestView broken = f.View("\\(");
  broken.algorithm = "GNU E-Grep";
  EXPECT_EQ(broken.Run(), 2);
  ASSERT_EQ(broken.failures.size(), 1u);
  EXPECT_FALSE(broken.failures[0].empty());
  EXPECT_TRUE(broken.items.empty());
  EXPECT_FALSE(broken.runningFlag);  // it never started walking
  EXPECT_FALSE(EngineHeapExists());
  // The run state is shared by all searches, so a pointer left here would outlive its target and
  // reach the next run.
  EXPECT_EQ(grepRunState.keywordSet, nullptr);
  EXPECT_EQ(grepRunState.view, nullptr);

  CTestView next = f.View("hit");
  EXPECT_EQ(next.Run(), 0);
  EXPECT_EQ(next.items, (Items{LineItem(a, 1, 0, "hit\n")}));
  EXPECT_TRUE(next.failures.empty());
  EXPECT_FALSE(EngineHeapExists());
}

TEST(GrepDriver, FatalErrorDuringTheWalkClosesEverythingAndReportsOnce) {
  Fixture f;
  std::string a = f.Write("a.txt", "hit\nhit\n");
  f.Write("sub/b.txt", "hit\n");
  CTestView view = f.View("hit");
  view.recurse = true;
  // Raises the error from within the delivery of an item, while a.txt is open and its second hit
  // is still to come.
  view.onItem = [](CTestView&, const std::string&) { FatalError("memory exhausted"); };
  EXPECT_EQ(view.Run(), 2);
  // The first item is recorded before the callback fails. Neither the second hit nor the
  // subdirectory's file follows.
  EXPECT_EQ(view.items, (Items{LineItem(a, 1, 0, "hit\n")}));
  EXPECT_EQ(view.failures, (Items{"memory exhausted"}));
  EXPECT_FALSE(EngineHeapExists());
  // The file that was open is closed again: it can be removed.
  std::error_code error;
  EXPECT_TRUE(std::filesystem::remove(a, error)) << error.message();
  CTestView next = f.View("hit");
  next.recurse = true;
  EXPECT_EQ(next.Run(), 0);
  // a.txt is gone by now, so the one item comes from sub/b.txt.
  EXPECT_EQ(next.items.size(), 1u);
}

// Searches one after another in one process, each with other options, the first one again
// at the end: each finds what it would alone, and none leaves anything of itself behind
// (the sanitizers of the native build watch the released storage).
TEST(GrepDriver, SearchesWithDifferentOptionsInOneProcessEachFindTheirOwn) {
  Fixture f;
  const std::string a = f.Write("a.txt", "abab x\nABAB\nab ab\nxyz\nXYZ word\n");
  struct Search {
    const char* algorithm;
    const char* pattern;
    bool matchCase, words, lines;
    Items expected;
  } searches[] = {
      {"GNU E-Grep", "\\(ab\\)\\1", false, true, false,
       {LineItem(a, 1, 0, "abab x\n"), LineItem(a, 2, 7, "ABAB\n")}},
      {"POSIX E-Grep", "x(y|q)z", true, false, true, {LineItem(a, 4, 18, "xyz\n")}},
      {"F-Grep", "XYZ\nab ab", false, false, false,
       {LineItem(a, 3, 12, "ab ab\n"), LineItem(a, 4, 18, "xyz\n"), LineItem(a, 5, 22, "XYZ word\n")}},
      {"GNU E-Grep", "[[:upper:]]\\{3\\}", true, false, false,
       {LineItem(a, 2, 7, "ABAB\n"), LineItem(a, 5, 22, "XYZ word\n")}},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Search& s : searches) {
      CTestView view = f.View(s.pattern);
      view.algorithm = s.algorithm;
      view.matchCase = s.matchCase;
      view.words = s.words;
      view.lines = s.lines;
      EXPECT_EQ(view.Run(), 0) << s.pattern;
      EXPECT_EQ(view.items, s.expected) << s.pattern << " round " << round;
      EXPECT_TRUE(view.failures.empty()) << s.pattern;
      EXPECT_EQ(grepRunState.regex, nullptr);
      EXPECT_EQ(grepRunState.keywordSet, nullptr);
      EXPECT_FALSE(EngineHeapExists());
    }
  }
}

TEST(GrepDriver, AlgorithmLabelsSelectMatchers) {
  Fixture f;
  f.Write("a.txt", "hit\n");
  // The label in its usual case, in lower case, and empty. As "hit" has no special characters,
  // this shows that each label leads to a working matcher, not which one.
  for (const char* label : {"F-Grep", "f-grep", ""}) {
    CTestView view = f.View("hit");
    view.algorithm = label;
    EXPECT_EQ(view.Run(), 0) << label;
    EXPECT_EQ(view.items.size(), 1u) << label;
  }
}

}  // namespace
