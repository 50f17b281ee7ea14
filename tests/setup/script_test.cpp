// The setup script: the field scanner, the script's grammar and the directory placeholders.
#include <gtest/gtest.h>

#include <sstream>

#include "script.h"
#include "script_builder.h"

namespace {

// Exercises three layers of script reading, each with texts built in memory. ScanFields takes the
// fields of one line by a format; ParseSetupScript applies such rules to a whole script and yields
// modules with their files, or a message when it refuses; ExpandPlaceholders turns a module
// directory into a real path. Most parser tests go through the Parse helper, which wraps a string
// in a stream, and take their lines from the builders in script_builder.h. The platform kind
// passed along decides whether a script is accepted and which modules stay.
struct ScanCase {
  const char* text;
  const char* format;
  int n1, n2, n3;
  const char* s1;
  int cuts;
};

TEST(ScanFields, NumbersTextsAndSkips) {
  // In "1  2 3" the second number starts at the extra blank and finds no digit, so it becomes 0;
  // the third then reads 2, and the 3 is never reached. 017 is 1*8+7 = 15. %lx follows the same
  // leading-zero rule here: 010 gives 8, not the 16 that hexadecimal would give.
  const ScanCase cases[] = {
      {CA "Name" CA " 1 2 3", CA "%s" CA " %d %d %d", 1, 2, 3, "Name", 0},
      {"1  2 3", "%d %d %d", 1, 0, 2, "", 0},          // two spaces: the second number is 0
      {"12", "%d %d %d", 12, 0, 0, "", 0},             // fields the text does not reach
      {"", "%d %d %d", 0, 0, 0, "", 0},
      {"-5 7 x9", "%d %d %d", 0, 7, 0, "", 0},         // no sign, no digits: 0
      {"017 17 0", "%O %O %O", 15, 17, 0, "", 0},      // octal after a leading 0
      {"42 010", "%ld %lx", 42, 8, 0, "", 0},
      {"5 6", "%% %d", 6, 0, 0, "", 0},                // "%%" consumes "%" and no field
      {"abc def", "%s", 0, 0, 0, "abc def", 0},        // "%s" at the end takes the rest
      {"abc def", "%s ", 0, 0, 0, "abc", 0},
      {"no delimiter", CA "%s" CA, 0, 0, 0, "", 0},    // skip past the end: empty
  };
  for (const ScanCase& c : cases) {
    // No row expects -1 or "old", so a field that ScanFields leaves untouched fails the check.
    // This covers fields the text does not reach and also those the format has no conversion for,
    // which must come back as 0 or empty.
    int n1 = -1, n2 = -1, n3 = -1;
    std::string s1 = "old";
    int cuts;
    // Fields are matched to conversions by position, so the text has to lead the list when the
    // format holds a %s. In the number formats it comes last and only has to be cleared.
    if (std::string(c.format).find("%s") != std::string::npos)
      cuts = ScanFields(c.text, c.format, {s1, n1, n2, n3});
    else
      cuts = ScanFields(c.text, c.format, {n1, n2, n3, s1});
    EXPECT_EQ(n1, c.n1) << c.format << " on '" << c.text << "'";
    EXPECT_EQ(n2, c.n2) << c.format << " on '" << c.text << "'";
    EXPECT_EQ(n3, c.n3) << c.format << " on '" << c.text << "'";
    EXPECT_EQ(s1, c.s1) << c.format << " on '" << c.text << "'";
    EXPECT_EQ(cuts, c.cuts);
  }
}

TEST(ScanFields, LongTextIsCutToTheFieldAndTheRestStillScans) {
  // The text has more characters than the field holds. The surplus must be skipped up to the
  // closing delimiter; otherwise %d would start among the x characters and give 0 instead of 7.
  std::string text = CA + std::string(300, 'x') + CA " 7";
  std::string s;
  int n = 0;
  EXPECT_EQ(ScanFields(text, CA "%s" CA " %d", {s, n}), 1);
  EXPECT_EQ(s, std::string(kFieldChars, 'x'));
  EXPECT_EQ(n, 7);
}

TEST(ScanFields, HugeNumberSaturates) {
  int n = 0;
  // Twenty digits do not fit an int, so the result must stop at the largest 32-bit value and not
  // wrap round.
  ScanFields("99999999999999999999", "%d", {n});
  EXPECT_EQ(n, 2147483647);
}

bool Parse(const std::string& text, int kind, SetupScript& script, std::string& message) {
  std::istringstream in(text);
  return ParseSetupScript(in, kind, script, message);
}

TEST(ParseSetupScript, VersionOneHasNoDirectoryLine) {
  SetupScript s;
  std::string msg;
  // ScriptHead leaves out the directory line for version 1, so "1 1 1" comes straight after the
  // group name. A parser that still expected a directory would take that line as the name and lose
  // the three system flags.
  ASSERT_TRUE(Parse(ScriptHead(1, "Prod", "Group") + ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>"),
                    kPlatformNT4, s, msg));
  EXPECT_EQ(s.version, 1);
  EXPECT_EQ(s.productName, "Prod");
  EXPECT_EQ(s.defaultProgramFolder, "Group");
  EXPECT_EQ(s.defaultDirName, "");
  EXPECT_EQ(s.allowedNT351 + s.allowedNT4 + s.allowedWin95, 3);
  ASSERT_EQ(s.modules.size(), 1u);
}

TEST(ParseSetupScript, VersionTwoReadsEverything) {
  SetupScript s;
  std::string msg;
  std::string text = ScriptHead(2, "Prod  \t", "Group ", "ProdDir") +
                     "@" CA "Core" CA " 1 1 1 1 0 1 0 " CA "<Install Dir>\\bin" CA "\n" +
                     FileLine("tarnw.exe", "(NULL)", 1, "Tarnwick");
  ASSERT_TRUE(Parse(text, kPlatformNT4, s, msg));
  EXPECT_EQ(s.productName, "Prod") << "trailing white space removed";
  EXPECT_EQ(s.defaultProgramFolder, "Group");
  EXPECT_EQ(s.defaultDirName, "ProdDir");
  ASSERT_EQ(s.modules.size(), 1u);
  const SetupModule& m = s.modules[0];
  EXPECT_EQ(m.name, "Core");
  EXPECT_EQ(m.directory, "<Install Dir>\\bin");
  // The flags are "1 1 1 1 0 1 0". The last four alternate, so reading them one place off would
  // fail these checks.
  EXPECT_EQ(m.onNT351, 1);
  EXPECT_EQ(m.countShared, 1);
  EXPECT_EQ(m.systemShared, 0);
  EXPECT_EQ(m.inTypical, 1);
  EXPECT_EQ(m.inMinimum, 0);
  ASSERT_EQ(m.files.size(), 1u);
  EXPECT_EQ(m.files[0].source, "tarnw.exe");
  // A destination of "(NULL)" stands for the file name of the source.
  EXPECT_EQ(m.files[0].destination, "tarnw.exe");
  EXPECT_EQ(m.files[0].shortcutKind, 1);
  EXPECT_EQ(m.files[0].shortcutName, "Tarnwick");
  EXPECT_TRUE(s.cutNotes.empty());
}

TEST(ParseSetupScript, RefusedFormatsAndSystems) {
  // An empty script, a version of 0 and a line without the header all give the same format
  // message. In the last row "1  1" reads as 1, 0, 1 because of the extra blank, so NT 4 is
  // refused although no 0 is written.
  struct Case {
    std::string text;
    int kind;
    const char* message;
  } cases[] = {
      {"", kPlatformNT4, "Unknown .inf file format."},
      {CA "x" CA " 0\nP\nG\n1 1 1\n", kPlatformNT4, "Unknown .inf file format."},
      {"garbage\n", kPlatformNT4, "Unknown .inf file format."},
      {ScriptHead(2, "P", "G", "D", "0 1 1"), kPlatformNT351, "This program can not be installed on NT 3.51"},
      {ScriptHead(2, "P", "G", "D", "1 0 1"), kPlatformNT4, "This program can not be installed on NT 4"},
      {ScriptHead(2, "P", "G", "D", "1 1 0"), kPlatformWin95,
       "This program can not be installed on Windows 95"},
      {ScriptHead(2, "P", "G", "D", "1  1"), kPlatformNT4, "This program can not be installed on NT 4"},
  };
  for (const Case& c : cases) {
    SetupScript s;
    std::string msg;
    EXPECT_FALSE(Parse(c.text, c.kind, s, msg)) << c.message;
    EXPECT_EQ(msg, c.message);
  }
}

TEST(ParseSetupScript, ModulesAndFilesInReverseOrderPerSystem) {
  // "nt only" has 0 as its third flag and is dropped on Windows 95 with its file. "@@" still opens
  // a module, while "@no delimiter" opens none and must also end the one before it, or lost.exe
  // would land in "second". The garbage and empty lines add no file to "third".
  std::string text = ScriptHead(2) +
                     ModuleLine("first", "1 1 1 0 0 1 1", "<Install Dir>") +
                     FileLine("a.exe", "(NULL)") + FileLine("b.exe", "(NULL)") +
                     ModuleLine("nt only", "1 1 0 0 0 1 1", "<Install Dir>") +
                     FileLine("nt.dll", "(NULL)") +
                     "@@" CA "second" CA " 1 1 1 0 0 1 1 " CA "<Install Dir>" CA "\n" +
                     FileLine("c.exe", "(NULL)") +
                     "@no delimiter\n" + FileLine("lost.exe", "(NULL)") +
                     ModuleLine("third", "1 1 1 0 0 1 1", "<Install Dir>") +
                     "some garbage line\n\n" +
                     FileLine("d.exe", "(NULL)");
  struct Case {
    int kind;
    std::vector<std::string> modules;
  } cases[] = {
      {kPlatformNT4, {"third", "second", "nt only", "first"}},
      {kPlatformNT351, {"third", "second", "nt only", "first"}},
      {kPlatformWin95, {"third", "second", "first"}},
  };
  for (const Case& c : cases) {
    SetupScript s;
    std::string msg;
    ASSERT_TRUE(Parse(text, c.kind, s, msg));
    std::vector<std::string> names;
    for (const SetupModule& m : s.modules) names.push_back(m.name);
    EXPECT_EQ(names, c.modules) << "kind " << c.kind;
    // Modules and files are listed last to first, so the script's first module is at the back and
    // its b.exe comes before a.exe.
    const SetupModule& first = s.modules.back();
    ASSERT_EQ(first.files.size(), 2u) << "the dropped module took nt.dll with it";
    EXPECT_EQ(first.files[0].source, "b.exe");
    EXPECT_EQ(first.files[1].source, "a.exe");
    // Index 1 is "second" for all three systems, because the module that Windows 95 drops comes
    // after it in the list.
    ASSERT_EQ(s.modules[1].files.size(), 1u) << "lost.exe follows a line without a module";
    EXPECT_EQ(s.modules[1].files[0].source, "c.exe");
    ASSERT_EQ(s.modules[0].files.size(), 1u);
    EXPECT_EQ(s.modules[0].files[0].source, "d.exe");
  }
}

TEST(ParseSetupScript, DestinationRulesAndTwoSpaces) {
  // Only six numbers are given for seven flags. The extra blank supplies a 0 for systemShared, and
  // the two that follow still reach inTypical and inMinimum.
  std::string text = ScriptHead(2) + ModuleLine("m", "1 1 1 0  1 1", "<Install Dir>") +
                     FileLine("bin\\app.exe", "(NULL)") + FileLine("bin\\app.exe", "tools\\") +
                     FileLine("bin\\app.exe", "tools\\other.exe") + FileLine("plain.txt", "docs\\");
  SetupScript s;
  std::string msg;
  ASSERT_TRUE(Parse(text, kPlatformNT4, s, msg));
  const SetupModule& m = s.modules[0];
  EXPECT_EQ(m.systemShared, 0) << "two spaces make the second number 0";
  EXPECT_EQ(m.inTypical, 1);
  EXPECT_EQ(m.inMinimum, 1);
  ASSERT_EQ(m.files.size(), 4u);
  // Index 3 is the first file line, since the order is reversed. "(NULL)" drops the source's bin
  // directory, a destination ending in a backslash gets the source's file name appended, and any
  // other destination is taken as it stands.
  EXPECT_EQ(m.files[3].destination, "app.exe");
  EXPECT_EQ(m.files[2].destination, "tools\\app.exe");
  EXPECT_EQ(m.files[1].destination, "tools\\other.exe");
  EXPECT_EQ(m.files[0].destination, "docs\\plain.txt");
}

TEST(ParseSetupScript, LongLinesAndFieldsAreCutWithANote) {
  std::string longName(400, 'n');
  std::string text = ScriptHead(2) + ModuleLine(longName, "1 1 1 0 0 1 1", "<Install Dir>") +
                     FileLine("a.exe", "(NULL)", 0, std::string(900, 's')) +
                     FileLine("b.exe", "(NULL)");
  SetupScript s;
  std::string msg;
  ASSERT_TRUE(Parse(text, kPlatformNT4, s, msg));
  ASSERT_EQ(s.modules.size(), 1u);
  EXPECT_EQ(s.modules[0].name, std::string(kFieldChars, 'n'));
  EXPECT_EQ(s.modules[0].directory, "<Install Dir>") << "the fields behind the long one still scan";
  ASSERT_EQ(s.modules[0].files.size(), 2u) << "the rest of a long line is not another line";
  EXPECT_EQ(s.modules[0].files[1].shortcutName, std::string(kFieldChars, 's'));
  ASSERT_EQ(s.cutNotes.size(), 3u);
  EXPECT_EQ(s.cutNotes[0], "Note: a text on line 6 of Setup.inf is longer than 259 characters and was cut.");
  EXPECT_EQ(s.cutNotes[1],
            "Note: line 7 of Setup.inf is longer than 779 characters; the rest of it was ignored.");
}

TEST(ParseSetupScript, LastLineWithoutNewline) {
  // The file line ends at its closing delimiter with no line feed, and it must still be parsed as
  // a full line.
  std::string text = ScriptHead(2) + ModuleLine("m", "1 1 1 0 0 1 1", "<Install Dir>") +
                     CA "last.exe" CA " " CA "(NULL)" CA " 2 " CA "Last" CA;
  SetupScript s;
  std::string msg;
  ASSERT_TRUE(Parse(text, kPlatformNT4, s, msg));
  ASSERT_EQ(s.modules[0].files.size(), 1u);
  EXPECT_EQ(s.modules[0].files[0].destination, "last.exe");
  EXPECT_EQ(s.modules[0].files[0].shortcutKind, 2);
  EXPECT_EQ(s.modules[0].files[0].shortcutName, "Last");
}

TEST(ExpandPlaceholders, Table) {
  // Exactly one backslash must join the directory to the rest: it is added for "<INSTALL DIR>bin"
  // and not doubled for "<Install Dir>\bin". The placeholder alone gives the directory with a
  // backslash at its end. Unknown or unclosed names leave the path unchanged.
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"<Install Dir>\\bin", "C:\\Inst\\bin"},
      {"<install dir>\\bin", "C:\\Inst\\bin"},
      {"<INSTALL DIR>bin", "C:\\Inst\\bin"},
      {"<Install Dir>", "C:\\Inst\\"},
      {"D:\\x<Install Dir>\\y", "C:\\Inst\\y"},   // the prefix is lost
      {"<Windows Dir>\\fonts", "C:\\WIN\\fonts"},
      {"<Windows System Dir>\\x.dll", "C:\\WIN\\x.dll"},  // the Windows directory
      {"a<b>c", "a<b>c"},
      {"<Install", "<Install"},
      {"plain\\path", "plain\\path"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ExpandPlaceholders(c.path, "C:\\Inst", "C:\\WIN"), c.expected) << c.path;
  EXPECT_EQ(ExpandPlaceholders("<Install Dir>x", "C:\\", "W"), "C:\\x") << "no second backslash";
}

}  // namespace
