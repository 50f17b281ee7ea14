// The ordered object list of the viewer threads and the file-name comparison.
#include <gtest/gtest.h>

#include <vector>

#include "error_reason.h"
#include "ordered_list.h"

namespace {

// Checks the order of file names, the list that keeps pointers to objects in that order, and the
// texts for error numbers. This struct carries just the path that the comparison template reads.
// The list takes that comparison in its constructor and applies it as objects are added.
struct Viewer {
  std::string m_strPath;
};

TEST(OrderedList, FileNameComparisonIsByteOrderOfTheNameAfterTheLastBackslash) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  } cases[] = {
      {"C:\\X\\A.TXT", "D:\\B.TXT", -1},
      {"C:\\Z\\B.TXT", "C:\\A\\B.TXT", 0},     // folders do not count
      {"C:\\B.TXT", "C:\\a.txt", -1},          // upper case sorts first
      {"C:\\a.txt", "C:\\B.TXT", 1},
      {"C:\\\xE9.TXT", "C:\\z.TXT", 1},        // unsigned bytes: 0xE9 after 'z'
      {"NOSLASH.TXT", "C:\\A.TXT", -1},        // no backslash: the empty name
      {"NOSLASH.TXT", "OTHER.TXT", 0},
      {"C:\\DIR\\", "C:\\A", -1},
      {"C:\\AB", "C:\\A", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    // The result is exactly -1, 0 or 1, not just a number of the right sign, and viewers must
    // compare as their bare paths do.
    EXPECT_EQ(CompareFileNames(c.a, c.b), c.expected);
    Viewer va{c.a}, vb{c.b};
    EXPECT_EQ(CompareViewerNames(&va, &vb), c.expected);
  }
}

TEST(OrderedList, KeepsOrderAndPutsTheNewestOfEqualsFirst) {
  Viewer b1{"C:\\ONE\\B.TXT"}, a{"C:\\A.TXT"}, c{"C:\\C.TXT"}, b2{"D:\\B.TXT"}, lower{"C:\\a.txt"},
      b3{"E:\\B.TXT"};
  COrderedObList<Viewer> list(&CompareViewerNames<Viewer>);
  EXPECT_TRUE(list.IsEmpty());
  for (Viewer* v : {&b1, &a, &c, &b2, &lower, &b3}) list.Add(v);
  std::vector<Viewer*> order(list.begin(), list.end());
  // The three B.TXT come out as b3, b2, b1, the reverse of their adding. a.txt follows C.TXT
  // because lower-case letters have higher byte values.
  EXPECT_EQ(order, (std::vector<Viewer*>{&a, &b3, &b2, &b1, &c, &lower}));

  EXPECT_TRUE(list.Remove(&b2));
  // Removal goes by pointer, not by name: b1 and b3 compare equal to b2, yet a second removal
  // finds nothing.
  EXPECT_FALSE(list.Remove(&b2));
  EXPECT_EQ(list.GetCount(), 5u);
  EXPECT_EQ(list.RemoveHead(), &a);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
}

// Several numbers share a text, such as 1 and 13, and numbers without their own, zero and negative
// ones included, get the generic one.
TEST(ErrorReason, TextsByNumber) {
  struct Case {
    int n;
    const char* text;
  } cases[] = {{1, "Access Denied"},  {2, "File Not Found"},  {5, "Hardware IO"},
               {9, "Invalid File"},   {13, "Access Denied"},  {22, "Hardware IO"},
               {23, "File Not Found"}, {24, "Too Many Open Files"}, {28, "Disk Full"},
               {32, "Sharing Violation"}, {36, "Sharing Violation"}, {0, "Unknown/Generic Error"}, {3, "Unknown/Generic Error"},
               {123, "Unknown/Generic Error"}, {-1, "Unknown/Generic Error"}};
  for (const Case& c : cases) EXPECT_EQ(ErrorReasonText(c.n), c.text) << c.n;
}

}  // namespace
