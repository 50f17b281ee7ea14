// Loading and saving through a real rich edit control: every line survives, rich text
// stays rich, failures keep the old file and the document's state, the reload question.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "byte_identity_files.h"
#include "line_ends.h"
#include "richedit_library.h"
#include "richedit_stream.h"
#include "scripted_prompts.h"
#include "test_env.h"
#include "viewer_file.h"

namespace {

using V = std::vector<std::string>;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of a text whatever its line ends (CR LF, LF or a lone CR).
V Lines(const std::string& text) {
  V lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

class ViewerFileTest : public testing::Test {
 protected:
  void SetUp() override {
    edit = CreateWindowExA(0, RichEdit().className, "", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(edit, nullptr);
    dir = MakeTestDir();
  }
  void TearDown() override { DestroyWindow(edit); }
  std::string ControlText() { return GetRichEditText(edit, false); }

  HWND edit = nullptr;
  std::string dir;
  ViewerFileState state;
  CScriptedPrompts prompts;
};

TEST_F(ViewerFileTest, EveryLineSurvivesLoadAndSave) {
  std::string big;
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
    SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
    ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
    EXPECT_EQ(Lines(Read(path)), Lines(c.text));
    EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  }
  EXPECT_TRUE(prompts.Records().empty());
}

TEST_F(ViewerFileTest, RichTextStaysRich) {
  std::string path = WriteTestFile(dir, "styled.rtf",
                                   "{\\rtf1\\ansi{\\fonttbl\\f0\\fswiss Arial;}\\f0\\pard Plain {\\b bold} end.\\par}");
  ASSERT_EQ(LoadFileIntoControl(edit, path, true, state), LoadResult::kLoaded);
  EXPECT_EQ(state.kind, kFileKindRichText);
  EXPECT_EQ(Lines(ControlText()), (V{"Plain bold end."}));
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  // Saved as another name, not ending in .rtf: still rich text.
  std::string copy = dir + "\\copy.txt";
  ASSERT_EQ(SaveControlToFile(edit, copy, -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(copy).rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(state.path, copy);
  ViewerFileState again;
  ASSERT_EQ(LoadFileIntoControl(edit, copy, false, again), LoadResult::kLoaded);
  EXPECT_EQ(again.kind, kFileKindRichText);
  EXPECT_EQ(Lines(ControlText()), (V{"Plain bold end."}));
  SendMessageA(edit, EM_SETSEL, 7, 8);  // inside "bold"
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  SendMessageA(edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_TRUE(cf.dwEffects & CFE_BOLD);

  // Plain text saved as kind 2 is written as rich text.
  std::string plain = WriteTestFile(dir, "plain.txt", "words\r\n");
  ASSERT_EQ(LoadFileIntoControl(edit, plain, false, state), LoadResult::kLoaded);
  ASSERT_EQ(SaveControlToFile(edit, dir + "\\plain.rtf", kFileKindRichText, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(dir + "\\plain.rtf").rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(state.kind, kFileKindRichText);
}

TEST_F(ViewerFileTest, FailedLoadsKeepTheStateOfTheFileShown) {
  std::string shown = WriteTestFile(dir, "shown.txt", "shown text");
  ASSERT_EQ(LoadFileIntoControl(edit, shown, false, state), LoadResult::kLoaded);
  ViewerFileState before = state;

  EXPECT_EQ(LoadFileIntoControl(edit, dir + "\\missing.txt", false, state), LoadResult::kUnreadable);
  EXPECT_EQ(state.lastError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(state.path, before.path) << "a later Save must not write this text over the missing file";
  EXPECT_TRUE(state.loaded);
  EXPECT_EQ(Lines(ControlText()), (V{"shown text"}));

  // A file that another program holds open for writing, sharing only reading, still loads.
  std::string busy = WriteTestFile(dir, "busy.txt", "busy text");
  HANDLE other = CreateFileA(busy.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_EQ(LoadFileIntoControl(edit, busy, false, state), LoadResult::kLoaded);
  CloseHandle(other);
  EXPECT_EQ(Lines(ControlText()), (V{"busy text"}));

  // A read-only file loads too.
  std::string locked = WriteTestFile(dir, "locked.txt", "locked text");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(LoadFileIntoControl(edit, locked, false, state), LoadResult::kLoaded);
  EXPECT_TRUE(state.attributes & FILE_ATTRIBUTE_READONLY);
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(ViewerFileTest, AFileBeyondTheLimitOpensReadOnlyAndIsNeverSavedOverItself) {
  const std::string whole = std::string(3000, 'x') + std::string(2000, 'y');
  std::string path = WriteTestFile(dir, "long.txt", whole);
  EXPECT_EQ(LoadFileIntoControl(edit, path, false, state, 1000), LoadResult::kLoadedTooLarge);
  EXPECT_EQ(GetWindowTextLengthA(edit), 1000);
  EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kPartShown);

  // Neither by Save nor by Save As under any name of the same file, edited or not.
  const std::string block = SaveOverBlockMessage(SaveOverBlock::kPartShown);
  EXPECT_NE(block.find("first part"), std::string::npos);
  SendMessageA(edit, EM_SETREADONLY, FALSE, 0);
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("edited "));
  char shortName[MAX_PATH] = {};
  GetShortPathNameA(path.c_str(), shortName, sizeof(shortName));
  std::string lower = path;
  for (char& c : lower) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  for (const std::string& name : {std::string(), path, lower, std::string(shortName),
                                  dir + "\\.\\long.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SaveControlToFile(edit, name, -1, state, nullptr), SaveOutcome::kSaveOverBlocked);
    EXPECT_EQ(Read(path), whole);
  }
  EXPECT_EQ(prompts.MessageTexts(), V(5, block));

  // Another file takes the part shown; that file is then shown whole.
  std::string part = dir + "\\part.txt";
  ASSERT_EQ(SaveControlToFile(edit, part, -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(part), "edited " + std::string(1000, 'x'));
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNone);
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(path), whole);

  // Reloaded or opened whole, a file is no longer blocked.
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, 1000), LoadResult::kLoadedTooLarge);
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state, 8000), LoadResult::kLoaded);
  EXPECT_EQ(state.saveOverBlock, SaveOverBlock::kNone);
}

// Both versions of the control, each file of the table: the control shows the file's lines,
// no more (no read ends between a CR and its LF), and a Save without an edit writes the
// file's own bytes back.
TEST_F(ViewerFileTest, ASaveWithoutAnEditWritesTheFilesOwnBytes) {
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
      EXPECT_EQ(Lines(GetRichEditText(control, false)), Lines(file.bytes));
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), file.bytes);
      // Saved again, as what was written.
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), file.bytes);
    }
    DestroyWindow(control);
  }
  EXPECT_TRUE(prompts.Records().empty());
}

// An edited file keeps the line end it had: the form most of its line ends have, CR LF on
// a tie, so a mixed file comes out in one form.
TEST_F(ViewerFileTest, AnEditedFileKeepsItsLineEnds) {
  struct Case {
    const char* name;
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
      ViewerFileState loaded;
      ASSERT_EQ(LoadFileIntoControl(control, path, false, loaded), LoadResult::kLoaded);
      SendMessageA(control, EM_SETSEL, 0, 0);
      SendMessageA(control, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("new\r\n"));
      ASSERT_EQ(SaveControlToFile(control, "", -1, loaded, nullptr), SaveOutcome::kSaved);
      EXPECT_EQ(Read(path), c.after);
    }
    DestroyWindow(control);
  }
}

TEST_F(ViewerFileTest, FailedSavesKeepTheOldFileAndPath) {
  ViewerFileState fresh;
  EXPECT_EQ(SaveControlToFile(edit, dir + "\\x.txt", -1, fresh, nullptr), SaveOutcome::kNotLoaded);
  EXPECT_EQ(GetFileAttributesA((dir + "\\x.txt").c_str()), INVALID_FILE_ATTRIBUTES);

  std::string path = WriteTestFile(dir, "doc.txt", "old");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  SetRichEditText(edit, false, "new text");

  // Save As into a folder that does not exist: the document stays on its path.
  EXPECT_EQ(SaveControlToFile(edit, dir + "\\no folder\\doc.txt", kFileKindRichText, state, nullptr),
            SaveOutcome::kOpenFailed);
  EXPECT_EQ(state.path, path);
  EXPECT_EQ(state.kind, kFileKindText);
  EXPECT_NE(state.lastError, 0u);

  // A target with the read-only attribute: its message, nothing written.
  std::string locked = WriteTestFile(dir, "locked.txt", "locked");
  SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_EQ(SaveControlToFile(edit, locked, -1, state, nullptr), SaveOutcome::kReadOnlyAttribute);
  EXPECT_EQ(Read(locked), "locked");
  EXPECT_EQ(state.path, path);
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
  state.attributes = GetFileAttributesA(path.c_str());
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kReadOnlyAttribute);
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
  SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("mine "));
  ASSERT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_TRUE(prompts.Records().empty()) << "unchanged on disk: no question";

  auto otherProgramWrites = [&](const std::string& text, WORD year) {
    WriteTestFile(dir, "shared.txt", text);
    FILETIME t = {};
    SYSTEMTIME st = {year, 1, 2, 1, 12, 0, 0, 0};
    SystemTimeToFileTime(&st, &t);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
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
  EXPECT_EQ(prompts.Records()[0].type & (0xF | MB_DEFMASK), static_cast<UINT>(MB_YESNO | MB_DEFBUTTON2));

  // The same size at another time, and Save As over the same file, ask too.
  otherProgramWrites("THEIRS\r\n", 2032);
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(SaveControlToFile(edit, path, -1, state, nullptr), SaveOutcome::kChangedOnDiskKept);
  EXPECT_EQ(Read(path), "THEIRS\r\n");
  prompts.AnswerMessage(IDYES);
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(Read(path), "mine more loaded\r\n");
  EXPECT_EQ(prompts.MessageTexts(), V(3, kChangedOnDiskQuestion));

  // Gone from disk: written again without a question.
  DeleteFileA(path.c_str());
  EXPECT_EQ(SaveControlToFile(edit, "", -1, state, nullptr), SaveOutcome::kSaved);
  EXPECT_EQ(prompts.Records().size(), 3u);
}

TEST_F(ViewerFileTest, ReloadQuestionForAFileChangedOnDisk) {
  std::string path = WriteTestFile(dir, "watched.txt", "first");
  ASSERT_EQ(LoadFileIntoControl(edit, path, false, state), LoadResult::kLoaded);
  bool busy = false;
  int reloads = 0;
  auto reload = [&] {
    EXPECT_TRUE(busy) << "no second question while reloading";
    ++reloads;
    LoadFileIntoControl(edit, path, false, state);
  };
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
  EXPECT_TRUE(prompts.Records().empty()) << "unchanged: no question";

  WriteTestFile(dir, "watched.txt", "second");
  FILETIME later = {};
  SYSTEMTIME st = {2030, 1, 2, 1, 12, 0, 0, 0};
  SystemTimeToFileTime(&st, &later);
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  SetFileTime(h, nullptr, nullptr, &later);
  CloseHandle(h);
  const unsigned long long loadedTime = state.timeModified;

  prompts.AnswerMessage(IDNO);
  CheckFileChangedOnDisk(state, busy, nullptr, reload);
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
  EXPECT_TRUE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr)) << "not modified";
  SendMessageA(edit, EM_SETMODIFY, TRUE, 0);
  prompts.AnswerMessage(IDNO);
  EXPECT_FALSE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr));
  prompts.AnswerMessage(IDYES);
  EXPECT_TRUE(ConfirmDiscardReadOnlyEdits(edit, state, nullptr));
  EXPECT_FALSE(SendMessageA(edit, EM_GETMODIFY, 0, 0));
  auto records = prompts.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text,
            "You have modified a read only file.\n If you exit you will lose all edits (Use Save As to save "
            "file).\nYes to exit and lose all edits. No to abort");
  EXPECT_EQ(records[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
