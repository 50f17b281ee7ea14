// Engine items into result rows: every item kind, with and without byte offsets.
#include "grep_row.h"

#include <gtest/gtest.h>

namespace {

struct RowCase {
  const char* item;
  bool showByteOffset;
  GrepRowKind kind;
  const char* fileName;
  const char* lineText;
  const char* contents;
  const char* directory;
  int openLine;
};

const RowCase kCases[] = {
    // Line items: the newline trimmed, the tab as two spaces, the offset only when shown.
    {"C:\\SRC\\MAIN.C|12|345|\tint x;\n", false, GrepRowKind::Line, "MAIN.C", "12", "  int x;",
     "C:\\SRC", 12},
    {"C:\\SRC\\MAIN.C|12|345|\tint x;\n", true, GrepRowKind::Line, "MAIN.C", "12 (345)",
     "  int x;", "C:\\SRC", 12},
    {"C:\\SRC\\MAIN.C|3|0|a\t\tb\r\n", false, GrepRowKind::Line, "MAIN.C", "3", "a    b",
     "C:\\SRC", 3},
    // A drive root gets its backslash back.
    {"D:\\A.TXT|1|0|x", false, GrepRowKind::Line, "A.TXT", "1", "x", "D:\\", 1},
    // '|' in the line's text is part of the text, at its start too.
    {"C:\\T\\B.TXT|2|7|a|b\n", false, GrepRowKind::Line, "B.TXT", "2", "a|b", "C:\\T", 2},
    {"C:\\T\\B.TXT|2|7||x|\n", false, GrepRowKind::Line, "B.TXT", "2", "|x|", "C:\\T", 2},
    {"C:\\T\\B.TXT|4|9|\n", false, GrepRowKind::Line, "B.TXT", "4", "", "C:\\T", 4},
    // Count items, 0 included; the offset shown as empty parentheses.
    {"C:\\T\\B.TXT|3", false, GrepRowKind::Count, "B.TXT", "3", "", "C:\\T", 3},
    {"C:\\T\\B.TXT|0", false, GrepRowKind::Count, "B.TXT", "0", "", "C:\\T", 0},
    {"C:\\T\\B.TXT|3", true, GrepRowKind::Count, "B.TXT", "3 ()", "", "C:\\T", 3},
    // File name items.
    {"C:\\T\\SUB\\B.TXT", false, GrepRowKind::FileName, "B.TXT", "", "", "C:\\T\\SUB", 0},
    {"C:\\T\\B.TXT", true, GrepRowKind::FileName, "B.TXT", " ()", "", "C:\\T", 0},
    {"\\\\HOST\\SHARE\\B.TXT", false, GrepRowKind::FileName, "B.TXT", "", "",
     "\\\\HOST\\SHARE", 0},
    // No backslash: a drive-relative name stays whole, anything else gives nothing.
    {"C:B.TXT", false, GrepRowKind::FileName, "C:B.TXT", "", "", "", 0},
    {"B.TXT", false, GrepRowKind::FileName, "", "", "", "", 0},
    // Error items: the name with the error number, the directory behind the engine's name.
    {"tarnw: C:\\T\\LOCKED.TXT: (13)", false, GrepRowKind::Error, "LOCKED.TXT: (13)", "", "",
     "tarnw: C:\\T", 0},
    {"tarnw: C:\\GONE.TXT: (2)", true, GrepRowKind::Error, "GONE.TXT: (2)", " ()", "",
     "tarnw: C:\\", 0},
    // Only a number in the parentheses makes an error.
    {"C:\\T\\B: (x)", false, GrepRowKind::FileName, "B: (x)", "", "", "C:\\T", 0},
    {"C:\\T\\B: ()", false, GrepRowKind::FileName, "B: ()", "", "", "C:\\T", 0},
};

TEST(GrepRowTest, EveryItemKindGivesItsRow) {
  for (const RowCase& c : kCases) {
    SCOPED_TRACE(std::string(c.item) + (c.showByteOffset ? " (offsets shown)" : ""));
    GrepRow row = ParseGrepItem(c.item, c.showByteOffset);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.fileName, c.fileName);
    EXPECT_EQ(row.lineText, c.lineText);
    EXPECT_EQ(row.contents, c.contents);
    EXPECT_EQ(row.directory, c.directory);
    EXPECT_EQ(GrepRowOpenLine(row), c.openLine);
  }
}

}  // namespace
