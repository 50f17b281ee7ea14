// Loading and saving through a real rich edit control: every line survives, rich text
// stays rich, failures keep the old file and the document's state, the reload question.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "byte_identity_files.h"
#include "code_page.h"
#include "text_decoder.h"
#include "line_ends.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "scripted_prompts.h"
#include "test_env.h"
#include "viewer_file.h"

namespace {

using namespace std::string_literals;

using V = std::vector<std::string>;

// Runs load, edit, save and reload against real files and live rich edit windows, then compares
// the bytes on disk, the text shown and the recorded state. A test writes a file,
// LoadFileIntoControl fills the control and a ViewerFileState, and SaveControlToFile works from
// both, so a load has to come before a save. The scripted prompts stand in for message boxes:
// answers are queued before the call that asks, and the records show what was asked. Lines and
// UnitLines set line ends aside where just the text matters; Read gives exact bytes where they
// count.
std::string Read(const std::string& path) {
  // Binary mode keeps CR LF and Ctrl-Z as they are on disk. A file that cannot be opened reads as
  // an empty string.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text whatever its line ends (CR LF, LF or a lone CR).
V Lines(const std::string& text) {
  // Starts with one empty line so that lines.back() is valid from the first character on.
  V lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skips the LF of a pair, so "a\r\n\r\nb" gives three lines, the middle one empty, not five.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  // A final line end opens no further line: "a\r\n" and "a" both give one line, and empty text
  // gives none. Just one empty line is dropped, so "a\n\n" still gives two.
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// The control's text as UTF-16 units.
std::u16string ControlUnits(HWND edit) {
  // Gathers the whole stream before decoding, so a unit split between two blocks is whole again by
  // then.
  std::string bytes;
  StreamUnicodeOutOfRichEdit(edit, [&](const char* data, size_t size) { bytes.append(data, size); });
  std::u16string units;
  TextDecoder decoder({TextForm::kUtf16Le, false});
  decoder.Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), units);
  return units;
}

// The lines of UTF-16 text whatever its line ends.
std::vector<std::u16string> UnitLines(const std::u16string& text) {
  // Follows the same rules as Lines, including the pair counted once and the dropped empty last
  // line.
  std::vector<std::u16string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

// googletest builds a new fixture for each test, so the window, state and prompts start afresh;
// within one test they carry over from step to step.
class ViewerFileTest : public testing::Test {
 protected:
  void SetUp() override {
    edit = CreateWindowExA(0, RichEdit().className, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    // A fatal failure here keeps the test body from running with a null window.
    ASSERT_NE(edit, nullptr);
    dir = MakeTestDir();
  }
  void TearDown() override { DestroyWindow(edit); }
  std::string ControlText() { return GetRichEditText(edit, false); }

  HWND edit = nullptr;
  std::string dir;
  // Filled by a load and brought up to date by a successful save; later saves and disk checks
  // compare against what it holds.
  ViewerFileState state;
  // Not passed to the calls under test, yet it answers and records their message boxes while it
  // exists.
  CScriptedPrompts prompts;
};

TEST_F(ViewerFileTest, EveryLineSurvivesLoadAndSave) {
  std::string big;
  // Stops at the first line that reaches 71680 bytes, which puts the text past 64 KB.
  for (int i = 0; big.size() < 70 * 1024; ++i) big += "line " + std::to_string(i) + " of a long file\r\n";
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"crlf", "first\r\nsecond\r\n\r\nfourth\r\n"},
      {"lf", "first\nsecond\n\nfourth\n"},
      {"cr", "first\rsecond\r\rfourth\r"},
      {"over 64 KB", big},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = WriteTestFile(dir, std::string(c.name) + ".txt", c.text);
    ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
    EXPECT_EQ(state.path, path);
    EXPECT_EQ(state.kind, kFileKindText);
    EXPECT_TRUE(state.loaded);
    EXPECT_NE(state.timeModified, 0u);
    EXPECT_EQ(Lines(ControlText()), Lines(c.text));
    EXPECT_FALSE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
    // Marks the text as edited, because a save without an edit is a case of its own, tested
    // further down by its exact bytes.
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    // An empty name saves to state.path, and -1 keeps the kind the document has.
    ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
    EXPECT_EQ(Lines(Read(path)), Lines(c.text));
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  }
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(ViewerFileTest, RichTextStaysRich) {
  std::string path = WriteTestFile(dir, "styled.rtf",
                                   "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;}\\f0\\pard Plain {\\b bold} end.\\par}");
  // The third argument makes the control read-only, as the style check below confirms; the plain
  // text loads above pass false and stay writable.
  ASSERT_EQ(LoadFileIntoControl(edit, path, true, state), LoadResult::kLoaded);
  EXPECT_EQ(state.kind, kFileKindRichText);
  EXPECT_EQ(Lines(ControlText()), (V{"Plain bold end."}));
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  // Saved as another name, not ending in .rtf: still rich text.
  std::string copy = dir + "\\copy.txt";
  ASSERT_EQ(SaveControlToFile(edit, copy, -1, state, nullptr), SaveOutcome::kSaved);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(Read(copy).rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(state.path, copy);
  // A fresh state shows that the kind comes from the file's content: neither the .txt name nor an
  // earlier load could supply it.
  ViewerFileState again;
  ASSERT_EQ(LoadFileIntoControl(edit, copy, false, again), LoadResult::kLoaded);
  EXPECT_EQ(again.kind, kFileKindRichText);
  EXPECT_EQ(Lines(ControlText()), (V{"Plain bold end."}));
  // "Plain " takes positions 0 to 5 and "bold" 6 to 9, so this selects the letter "o".
  SendMessageA(edit, EM_SETSEL, 7, 8);  // inside "bold"
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);

  // Plain text saved as kind 2 is written as rich text.
  std::string plain = WriteTestFile(dir, "plain.txt", "words\r\n");
  ASSERT_EQ(LoadFileIntoControl(edit, plain, false, state), LoadResult::kLoaded);
  // An explicit kind overrides the one in state, and state takes it over once the save succeeds.
  ASSERT_EQ(SaveControlToFile(edit, dir + "\\plain.rtf", kFileKindRichText, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(dir + "\\plain.rtf").rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(state.kind, kFileKindRichText);
}

TEST_F(ViewerFileTest, FailedLoadsKeepTheStateOfTheFileShown) {
  std::string shown = WriteTestFile(dir, "shown.txt", "shown text");
  ASSERT_EQ(LoadFileIntoControl(edit, shown, false, state), LoadResult::kLoaded);
  // A copy, because the failing load below gets the same state and may change no more than its
  // error code.
  ViewerFileState before = state;

  EXPECT_EQ(LoadFileIntoControl(edit, dir + "\\missing.txt", false, state), LoadResult::kUnreadable);
  EXPECT_EQ(state.lastError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(state.path, before.path) << "a later Save must not write this text over the missing file";
  EXPECT_TRUE(state.loaded);
  EXPECT_EQ(Lines(ControlText()), (V{"shown text"}));

  // A file that another program holds open for writing, sharing only reading, still loads.
  std::string busy = WriteTestFile(dir, "busy.txt", "busy text");
  // This handle has write access, so Windows refuses a second open that does not share writing.
  // The load succeeds only if it allows for that.
  HANDLE other = CreateFileA(busy.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(LoadFileIntoControl(edit, busy, false, state), LoadResult::kLoaded);
  // Closed after the load, so that the other handle was open throughout it.
  CloseHandle(other);
  EXPECT_EQ(Lines(ControlText()), (V{"busy text"}));

  // A read-only file loads too.
  std::string locked = WriteTestFile(dir, "locked.txt", "locked text");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(LoadFileIntoControl(edit, locked, false, state), LoadResult::kLoaded);
  EXPECT_TRUE(state.attributes & FILE_ATTRIBUTE_READONLY);
  // Windows does not delete or overwrite a file that has the read-only attribute, so it is taken
  // off again.
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ViewerFileTest, AFileBeyondTheLimitOpensReadOnlyAndIsNeverSavedOverItself) {
  // 5000 bytes in two letters: the first 1000 are all x, and a file cut short by a save would show
  // at once.
  const std::string whole = std::string(3000, 'x') + std::string(2000, 'y');
  std::string path = WriteTestFile(dir, "long.txt", whole);
  // The last argument replaces the usual limit with 1000 bytes.
  EXPECT_EQ(LoadFileIntoControl(edit, path, false, state, 1000), LoadResult::kLoadedTooLarge);
  EXPECT_EQ(GetWindowTextLengthA(edit), 1000);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kPartShown);

  // Neither by Save nor by Save As under any name of the same file, edited or not.
  const std::string block = SaveOverBlockMessage(SaveOverBlock::kPartShown);
  EXPECT_NE(block.find("first part"), std::string::npos);
  // Lifts the read-only style and edits the text, to show that the block rests on the state and
  // not on what the control permits.
  SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("edited "));
  char shortName[MAX_PATH] = {};
  GetShortPathNameA(path.c_str(), shortName, sizeof(shortName));
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  // Five spellings of one file: the empty name for Save, the path itself, its lower case, its
  // short name and a path with a dot folder. Comparing strings would miss the last three.
  for (const std::string& name : {std::string(), path, lower, std::string(shortName),
                                  dir + "\\.\\long.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SaveControlToFile(edit, name, -1, state, nullptr), SaveOutcome::kSaveOverBlocked);
    EXPECT_EQ(Read(path), whole);
  }
  // One message for each of the five attempts, and no other.
  EXPECT_EQ(prompts.MessageTexts(), V(5, block));

  // Another file takes the part shown; that file is then shown whole.
  std::string part = dir + "\\part.txt";
  ASSERT_EQ(SaveControlToFile(edit, part, -1, state, nullptr), SaveOutcome::kSaved);
  // The caret stood at the start after the load, so the 7 typed characters come before the 1000
  // shown.
  EXPECT_EQ(Read(part), "edited " + std::string(1000, 'x'));
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNone);
  // The save above moved state.path to part.txt, so this Save goes there and the long file stays
  // whole.
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(path), whole);

  // Reloaded or opened whole, a file is no longer blocked.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, 1000), LoadResult::kLoadedTooLarge);
  // 8000 is above the 5000 bytes of the file, so nothing is cut and the block goes.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, 8000), LoadResult::kLoaded);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNone);
}

// Both versions of the control, each file of the table: the control shows the file's lines,
// no more (no read ends between a CR and its LF), and a Save without an edit writes the
// file's own bytes back.
TEST_F(ViewerFileTest, ASaveWithoutAnEditWritesTheFilesOwnBytes) {
  // Counts the saves that must be refused, to match against the number of messages at the end.
  size_t refusals = 0;
  for (bool version2 : {true, false}) {
    RichEditLibrary library = LoadRichEditLibrary(version2);
    ASSERT_NE(library.className, nullptr);
    HWND control = CreateWindowExA(0, library.className, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(control, nullptr);
    for (const ByteIdentityFile& file : ByteIdentityFiles()) {
      SCOPED_TRACE(std::string(library.className) + ": " + file.name);
      std::string path = WriteTestFile(dir, "identity.txt", file.bytes);
      ViewerFileState loaded;
      ASSERT_EQ(LoadFileIntoControl(control, path, false, loaded), LoadResult::kLoaded);
      EXPECT_EQ(loaded.encoding, file.encoding);
      // The older control cannot hold UTF-16, so these files take a path of their own and skip the
      // saves below.
      if (file.encoding.IsUnicode() && !version2) {
        // Shown in the code page, read-only, never saved over the file.
        bool lost = false;
        const std::u16string& c = file.characters;
        // The expected text goes through the same conversion, so characters the code page lacks
        // become the same substitutes on both sides. Whether any were lost does not matter here.
        EXPECT_EQ(Lines(GetRichEditText(control, false)), Lines(SystemCodePage().FromUnits(c.data(), c.size(), &lost)));
        EXPECT_EQ(loaded.saveOverBlock, SaveOverBlock::kInCodePage);
        EXPECT_TRUE(GetWindowLongA(control, GWL_STYLE) & ES_READONLY);
        EXPECT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaveOverBlocked);
        EXPECT_EQ(Read(path), file.bytes);
        ++refusals;
        continue;
      }
      // Unicode text is compared in UTF-16 units, as reading it in the code page could turn
      // different characters into the same substitute.
      if (file.encoding.IsUnicode())
        EXPECT_EQ(UnitLines(ControlUnits(control)), UnitLines(file.characters));
      else
        EXPECT_EQ(Lines(GetRichEditText(control, false)), Lines(file.bytes));
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), file.bytes);
      // Saved again, as what was written.
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), file.bytes);
    }
    DestroyWindow(control);
  }
  // Equal to refusals, so the saves that succeeded asked nothing.
  EXPECT_EQ(prompts.MessageTexts(), V(refusals, SaveOverBlockMessage(SaveOverBlock::kInCodePage)));
}

// An edited file keeps the line end it had: the form most of its line ends have, CR LF on
// a tie, so a mixed file comes out in one form.
TEST_F(ViewerFileTest, AnEditedFileKeepsItsLineEnds) {
  struct Case {
    const char* name;
    // In "mostly lf" two LF outnumber one CR LF, so all the ends become LF, the typed one
    // included. One LF against one CR gives LF, and a file without a line end gets CR LF.
    std::string before, after;  // "new" and a line end typed at the start
  } cases[] = {
      {"crlf", "one\r\ntwo\r\n", "new\r\none\r\ntwo\r\n"},
      {"lf", "one\ntwo\n", "new\none\ntwo\n"},
      {"cr", "one\rtwo\r", "new\rone\rtwo\r"},
      {"mostly lf", "one\ntwo\r\nthree\nfour", "new\none\ntwo\nthree\nfour"},
      {"mostly crlf", "one\r\ntwo\nthree\r\n", "new\r\none\r\ntwo\r\nthree\r\n"},
      {"a tie of lf and cr", "one\ntwo\r", "new\none\ntwo\n"},
      {"a tie of crlf and lf", "one\ntwo\r\n", "new\r\none\r\ntwo\r\n"},
      {"no line end", "one", "new\r\none"},
  };
  for (bool version2 : {true, false}) {
    RichEditLibrary library = LoadRichEditLibrary(version2);
    HWND control = CreateWindowExA(0, library.className, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(library.className) + ": " + c.name);
      std::string path = WriteTestFile(dir, "edited.txt", c.before);
      // Fresh for each case, so the line end found in one file cannot carry over to the next.
      ViewerFileState loaded;
      ASSERT_EQ(LoadFileIntoControl(control, path, false, loaded), LoadResult::kLoaded);
      SendMessageA(control, EM_SETSEL, 0, 0);
      // The typed text has CR LF in each case; in the LF and CR files the save has to convert it.
      // This message also marks the text as modified.
      SendMessageA(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new\r\n"));
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), c.after);
    }
    DestroyWindow(control);
  }
}

// Typed characters, those outside the code page included, go into UTF-8 and UTF-16 files
// in their encoding and line end, and read back as typed.
TEST_F(ViewerFileTest, AnEditedUnicodeFileIsSavedInItsEncodingAndReadsBack) {
  struct Case {
    const char* name;
    std::string before, after;
  } cases[] = {
      {"UTF-8, LF", "caf\xC3\xA9\nend\n", "\xCE\xA9 new\ncaf\xC3\xA9\nend\n"},
      {"UTF-8 with mark, CR LF", "\xEF\xBB\xBF" "a\xC3\xA9\r\n", "\xEF\xBB\xBF\xCE\xA9 new\r\na\xC3\xA9\r\n"},
      {"UTF-16 BE, LF", "\xFE\xFF" + Utf16Bytes(u"\u03B1\nz", false), "\xFE\xFF" + Utf16Bytes(u"\u03A9 new\n\u03B1\nz", false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteTestFile(dir, "edited.txt", c.before);
    ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
    SendMessageA(edit, EM_SETSEL, 0, 0);
    // Omega is not in code page 1252, so it goes in as UTF-16 and not through the ANSI message the
    // other tests use.
    const std::u16string typed = u"\u03A9 new\r\n";
    // ST_SELECTION replaces just the selection, here the empty one at the start; 1200 is the code
    // page number of UTF-16 little endian.
    SETTEXTEX st = {ST_SELECTION, 1200};
    SendMessageA(edit, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&st), reinterpret_cast<LPARAM>(typed.c_str()));
    // Set by hand, so that the save sees an edit whatever EM_SETTEXTEX does to the flag.
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
    EXPECT_EQ(Read(path), c.after);
    // A second state, so that the encoding compared below is found anew in the saved file.
    ViewerFileState again;
    ASSERT_EQ(LoadFileIntoControl(edit, path, false, again), LoadResult::kLoaded);
    EXPECT_EQ(again.encoding, state.encoding);
    EXPECT_EQ(UnitLines(ControlUnits(edit))[0], u"\u03A9 new");
  }
  EXPECT_TRUE(prompts.Records().empty());
}

// Bytes that are no characters of the file's marked encoding: shown as U+FFFD, read-only,
// never saved over the file; Save As writes the file's own bytes elsewhere.
TEST_F(ViewerFileTest, AMarkedFileWithBytesThatAreNoCharactersIsNeverSavedOverItself) {
  // E9 would begin a three-byte sequence but a space follows; C3 would begin one of two bytes but
  // CR follows. Each becomes one U+FFFD, and the space and the line end after them survive.
  const std::string bytes = "\xEF\xBB\xBF" "ok \xE9 \xC3\r\n";
  const std::string path = WriteTestFile(dir, "broken.txt", bytes);
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNotCharacters);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(UnitLines(ControlUnits(edit)), std::vector<std::u16string>{u"ok \uFFFD \uFFFD"});
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaveOverBlocked);
  EXPECT_EQ(Read(path), bytes);
  EXPECT_EQ(prompts.MessageTexts(), V{SaveOverBlockMessage(SaveOverBlock::kNotCharacters)});
  const std::string copy = dir + "\\copy.txt";
  // The copy gets the two broken bytes back, not the U+FFFD shown in their place. The document
  // then belongs to the copy, so the original is loaded again below.
  ASSERT_EQ(SaveControlToFile(edit, copy, -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(copy), bytes);
  // Reopened as the code page, its bytes are what is shown, and it can be saved again.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, kViewerMaxLoadBytes, nullptr, TextForm::kCodePage),
            LoadResult::kLoaded);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNone);
  // A default TextEncoding is the code page without a mark.
  EXPECT_EQ(state.encoding, TextEncoding{});
  // Read as the code page, the three bytes of the mark are ordinary text and show up in the line.
  EXPECT_EQ(Lines(GetRichEditText(edit, false)), V{"\xEF\xBB\xBFok \xE9 \xC3"});
  ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(path), bytes);
}

TEST_F(ViewerFileTest, ReopenedInAnotherEncoding) {
  const std::string bytes = "h\0i\0\r\0\n\0"s;  // UTF-16 without its mark: read as the code page
  const std::string path = WriteTestFile(dir, "wide.txt", bytes);
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  EXPECT_EQ(state.encoding, TextEncoding{});
  // The last argument sets the form instead of letting the content decide. The encoding still
  // records that the file has no mark.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, kViewerMaxLoadBytes, nullptr, TextForm::kUtf16Le),
            LoadResult::kLoaded);
  EXPECT_EQ(state.encoding, (TextEncoding{TextForm::kUtf16Le, false}));
  EXPECT_EQ(UnitLines(ControlUnits(edit)), std::vector<std::u16string>{u"hi"});
  // Position 2 is after "hi" and before the line end, so the exclamation mark lands inside the
  // line.
  SendMessageA(edit, EM_SETSEL, 2, 2);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("!"));
  ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(path), "h\0i\0!\0\r\0\n\0"s) << "no mark added";
}

// Save As in each encoding; one the text's characters do not fit asks first.
TEST_F(ViewerFileTest, SaveAsWritesTheEncodingChosen) {
  const std::string path = WriteTestFile(dir, "greek.txt", "caf\xC3\xA9 \xCE\xB1\n");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  struct Case {
    TextEncoding encoding;
    std::string bytes;
  } cases[] = {
      {{TextForm::kUtf8, true}, "\xEF\xBB\xBF" "caf\xC3\xA9 \xCE\xB1\n"},
      {{TextForm::kUtf16Le, true}, "\xFF\xFE" + Utf16Bytes(u"caf\u00E9 \u03B1\n", true)},
      {{TextForm::kUtf8, false}, "caf\xC3\xA9 \xCE\xB1\n"},
  };
  // No edit comes between these saves, and each goes to the same target. A changed encoding alone
  // must therefore lead to a conversion, while the LF stays LF.
  for (const Case& c : cases) {
    const std::string target = dir + "\\saved.txt";
    ASSERT_EQ(SaveControlToFile(edit, target, -1, state, nullptr, c.encoding), SaveOutcome::kSaved);
    EXPECT_EQ(Read(target), c.bytes);
    EXPECT_EQ(state.encoding, c.encoding);
  }
  EXPECT_TRUE(prompts.Records().empty());
  // The code page has no alpha: No keeps the file as it was, Yes writes a substitute.
  const std::string ansi = dir + "\\ansi.txt";
  // Queued before the save, which asks while it runs.
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(SaveControlToFile(edit, ansi, -1, state, nullptr, TextEncoding{}), SaveOutcome::kCancelled);
  // The question comes before the target is created, so No leaves no empty file behind.
  EXPECT_EQ(GetFileAttributesA(ansi.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_EQ(prompts.MessageTexts().size(), 1u);
  EXPECT_NE(prompts.MessageTexts()[0].find("cannot be written in code page"), std::string::npos);
  prompts.AnswerMessage(IDYES);
  ASSERT_EQ(SaveControlToFile(edit, ansi, -1, state, nullptr, TextEncoding{}), SaveOutcome::kSaved);
  // The expected E9 is the byte of code page 1252; under another page the content is not compared.
  if (GetACP() == 1252) {
    EXPECT_EQ(Read(ansi), "caf\xE9 ?\n");
  }
  // As rich text, the characters stay.
  const std::string rtf = dir + "\\greek.rtf";
  // The save above turned the document into a code page file, so the original is loaded again to
  // start from UTF-8 with its alpha.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  ASSERT_EQ(SaveControlToFile(edit, rtf, kFileKindRichText, state, nullptr), SaveOutcome::kSaved);
  ViewerFileState rich;
  ASSERT_EQ(LoadFileIntoControl(edit, rtf, false, rich), LoadResult::kLoaded);
  EXPECT_EQ(rich.kind, kFileKindRichText);
  EXPECT_EQ(UnitLines(ControlUnits(edit))[0], u"caf\u00E9 \u03B1");
}

// The limit counts the file's bytes; a character it cuts is no fault of the file.
TEST_F(ViewerFileTest, TheLimitCountsTheFilesBytesBeforeConversion) {
  const std::string path = WriteTestFile(dir, "long.txt", "\xFF\xFE" + Utf16Bytes(std::u16string(1000, u'\u03B1'), true));
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, 1000), LoadResult::kLoadedTooLarge);
  // The limit of 1000 bytes covers the mark's 2, which leaves 998 bytes, or 499 units of 2 bytes.
  // A limit counted in characters would show more.
  EXPECT_EQ(ControlUnits(edit), std::u16string(499, u'\u03B1'));
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kPartShown);
  // Unmarked UTF-8 cut inside a sequence is still UTF-8.
  const std::string utf8 = WriteTestFile(dir, "long8.txt", "\xC3\xA9" + std::string(997, 'a') + "\xCE\xB1" + "tail");
  ASSERT_EQ(LoadFileIntoControl(edit, utf8, false, state, 1000), LoadResult::kLoadedTooLarge);
  EXPECT_EQ(state.encoding, (TextEncoding{TextForm::kUtf8, false}));
  // The first letter takes 2 bytes and the run of a 997, so byte 1000 is the CE of alpha and its
  // B1 falls beyond the limit. The half sequence is dropped and not shown as U+FFFD.
  EXPECT_EQ(ControlUnits(edit), u"\u00E9" + std::u16string(997, u'a'));
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kPartShown);
}

TEST_F(ViewerFileTest, FailedSavesKeepTheOldFileAndPath) {
  // Nothing was loaded into this state, so the save is refused before it creates a file.
  ViewerFileState fresh;
  EXPECT_EQ(SaveControlToFile(edit, dir + "\\x.txt", -1, fresh, nullptr), SaveOutcome::kNotLoaded);
  EXPECT_EQ(GetFileAttributesA((dir + "\\x.txt").c_str()), INVALID_FILE_ATTRIBUTES);

  std::string path = WriteTestFile(dir, "doc.txt", "old");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  // Differs from the "old" on disk, so a save that wrote anything would show in the file.
  SetRichEditText(edit, false, "new text");

  // Save As into a folder that does not exist: the document stays on its path.
  EXPECT_EQ(SaveControlToFile(edit, dir + "\\no folder\\doc.txt", kFileKindRichText, state, nullptr),
            SaveOutcome::kOpenFailed);
  EXPECT_EQ(state.path, path);
  // The save asked for rich text, but a failed one must not change the kind, or the next plain
  // Save would write the wrong format.
  EXPECT_EQ(state.kind, kFileKindText);
  EXPECT_NE(state.lastError, 0u);

  // A target with the read-only attribute: its message, nothing written.
  std::string locked = WriteTestFile(dir, "locked.txt", "locked");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(SaveControlToFile(edit, locked, -1, state, nullptr), SaveOutcome::kReadOnlyAttribute);
  EXPECT_EQ(Read(locked), "locked");
  EXPECT_EQ(state.path, path);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  // The load noted the attributes before the file was locked, so the state is brought up to date
  // by hand.
  state.attributes = GetFileAttributesA(path.c_str());
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kReadOnlyAttribute);
  // One message for the Save As onto the locked file and one for the Save onto the document's own
  // path.
  EXPECT_EQ(prompts.MessageTexts(), (V{kReadOnlyAttributeMessage, kReadOnlyAttributeMessage}));
  EXPECT_EQ(Read(path), "old");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Another program rewrote the file while it was being edited: Save asks before it
// overwrites that; No keeps the file and the edits as they are.
TEST_F(ViewerFileTest, SaveAsksBeforeOverwritingAnotherProgramsChange) {
  const std::string path = WriteTestFile(dir, "shared.txt", "loaded\r\n");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  // Typed at the start, where the caret is after a load. It then stands behind "mine ", so the
  // later "more " follows it.
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("mine "));
  ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_TRUE(prompts.Records().empty()) << "unchanged on disk: no question";

  auto otherProgramWrites = [&](const std::string& text, WORD year) {
    WriteTestFile(dir, "shared.txt", text);
    FILETIME t = {};
    // The fields run year, month, day of the week, day, hour: noon on the first of January. The
    // day of the week is ignored in the conversion.
    SYSTEMTIME st = {year, 1, 2, 1, 12, 0, 0, 0};
    SystemTimeToFileTime(&st, &t);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // Sets just the last write time. A chosen year keeps the change visible even when both writes
    // fall within one tick of the file clock.
    SetFileTime(h, nullptr, nullptr, &t);
    CloseHandle(h);
  };
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("more "));
  otherProgramWrites("theirs\r\n", 2031);
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kChangedOnDiskKept);
  EXPECT_EQ(Read(path), "theirs\r\n");
  EXPECT_TRUE(SendMessageA(edit, EM_GETMODIFY, 0, 0)) << "the edits stay";
  EXPECT_EQ(prompts.MessageTexts(), V{kChangedOnDiskQuestion});
  // The mask keeps the button set and the default button and leaves out the icon. No is the
  // default, so pressing Enter by habit does not overwrite the file.
  EXPECT_EQ(prompts.Records()[0].type & (0xF | MB_DEFMASK), static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));

  // The same size at another time, and Save As over the same file, ask too.
  otherProgramWrites("THEIRS\r\n", 2032);
  prompts.AnswerMessage(IDNO);
  // Both texts of the other program are 8 bytes long, so the time alone gives the change away. The
  // earlier No did not make the new version count as seen.
  EXPECT_EQ(SaveControlToFile(edit, path, -1, state, nullptr), SaveOutcome::kChangedOnDiskKept);
  EXPECT_EQ(Read(path), "THEIRS\r\n");
  prompts.AnswerMessage(IDYES);
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  // Both edits were kept through two refusals and are written together at the Yes.
  EXPECT_EQ(Read(path), "mine more loaded\r\n");
  EXPECT_EQ(prompts.MessageTexts(), V(3, kChangedOnDiskQuestion));

  // Gone from disk: written again without a question.
  DeleteFileA(path.c_str());
  // With no file on disk there is no other version to lose.
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(prompts.Records().size(), 3u);
}

TEST_F(ViewerFileTest, ReloadQuestionForAFileChangedOnDisk) {
  std::string path = WriteTestFile(dir, "watched.txt", "first");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  // Shared with CheckFileChangedOnDisk, which sets it while it asks and reloads and clears it
  // afterwards. A true value on entry makes the call return without a question.
  bool busy = false;
  int reloads = 0;
  auto reload = [&] {
    EXPECT_TRUE(busy) << "no second question while reloading";
    ++reloads;
    // The load also records the new write time, without which the next check would ask again.
    LoadFileIntoControl(edit, path, false, state);
  };
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
  EXPECT_TRUE(prompts.Records().empty()) << "unchanged: no question";

  WriteTestFile(dir, "watched.txt", "second");
  // Moves the write time on, since two writes in quick succession could carry the same one.
  SetLaterWriteTime(path);
  const unsigned long long loadedTime = state.timeModified;

  prompts.AnswerMessage(IDNO);
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
  // No leaves the recorded time as it was, so the file still counts as changed and the next check
  // asks again.
  EXPECT_EQ(state.timeModified, loadedTime);
  prompts.AnswerMessage(IDNO);
  CheckFileChangedOnDisk(state, busy, nullptr, reload);  // asked again
  busy = true;
  CheckFileChangedOnDisk(state, busy, nullptr, reload);  // a question is open: not again
  busy = false;
  EXPECT_EQ(reloads, 0);
  prompts.AnswerMessage(IDYES);
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(busy);
  EXPECT_EQ(Lines(ControlText()), (V{"second"}));
  CheckFileChangedOnDisk(state, busy, nullptr, reload);  // reloaded: nothing to ask
  // Three questions from seven checks so far: two answered No and one Yes. The first, the one with
  // busy set and the one after the reload stayed silent.
  EXPECT_EQ(prompts.MessageTexts(), (V(3, "File has been modified. Reload ?")));
  EXPECT_EQ(prompts.Records()[0].type & 0xF, static_cast<UINT>(MB_YESNO));

  // Gone from disk: no question.
  DeleteFileA(path.c_str());
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
  EXPECT_EQ(prompts.Records().size(), 3u);
}

TEST_F(ViewerFileTest, EditsOfAReadOnlyFile) {
  std::string path = WriteTestFile(dir, "ro.txt", "text");
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  // Without edits the answer is true and no question is put, which the count of two records below
  // confirms.
  EXPECT_TRUE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr)) << "not modified";
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  prompts.AnswerMessage(IDNO);
  EXPECT_FALSE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr));
  prompts.AnswerMessage(IDYES);
  EXPECT_TRUE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr));
  // Yes also clears the modified flag, so the edits given up do not raise the question a second
  // time.
  EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  auto records = prompts.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text,
            "You have modified a read only file.\n If you exit you will lose all edits (Use Save As to save "
            "file).\nYes to exit and lose all edits. No to abort");
  // No is the default button, so a hasty Enter keeps the edits.
  EXPECT_EQ(records[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
