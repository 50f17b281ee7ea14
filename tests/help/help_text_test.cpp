// The built help file in the rich edit control, RichEdit 2.0 and 1.0: every topic can be
// shown with its heading on the first visible line, and the contents' entries are links
// that name their topics where the control has links.
#include <gtest/gtest.h>
#include <windows.h>
#include <commdlg.h>
#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "help_text.h"
#include "help_topics.h"
#include "richedit_library.h"

namespace {

// The build's path has forward slashes, so they are turned round and the drive Z: goes in front,
// which Wine by default maps to the Unix root: /out/a.rtf is opened as Z:\out\a.rtf. A file that
// cannot be opened gives an empty string and no error here; the length check after loading catches
// it.
std::string HelpFileText() {
  std::string path = TARNW_HELP_FILE;
  for (char& c : path)
    if (c == '/') c = '\\';
  std::ifstream in("Z:" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The reading position kept between the calls of ReadSource. The text is borrowed and must outlive
// the streaming.
struct Source {
  const std::string* text;
  size_t at;
};

// Hands over the next piece, never more than the control wants or the text still has. With a
// buffer of 4096 bytes a text of 10000 goes as 4096, 4096, 1808 and then 0, and that 0 ends the
// stream.
DWORD CALLBACK ReadSource(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* got) {
  Source* s = reinterpret_cast<Source*>(cookie);
  const size_t n = std::min<size_t>(static_cast<size_t>(wanted), s->text->size() - s->at);
  std::memcpy(buffer, s->text->data() + s->at, n);
  s->at += n;
  *got = static_cast<LONG>(n);
  return 0;
}

// A window of the help window's size holding the control, with the help file loaded.
struct HelpControl {
  HWND frame = nullptr, edit = nullptr;
  explicit HelpControl(const char* className) {
    frame = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 500, nullptr, nullptr,
                            GetModuleHandleA(nullptr), nullptr);
    // The class exists only once its library is loaded, so LoadRichEditLibrary must have run
    // before the constructor.
    edit = CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY,
                           0, 0, 800, 500, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
    const std::string text = HelpFileText();
    Source source = {&text, 0};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&source), 0, ReadSource};
    // The message returns only after the last callback, so the local text and source live long
    // enough.
    SendMessageA(edit, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  }
  // Destroying the frame destroys the control with it, as its child.
  ~HelpControl() { DestroyWindow(frame); }

  std::string FirstVisibleLine() const {
    const LRESULT line = SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    char text[256] = {};
    *reinterpret_cast<WORD*>(text) = sizeof(text) - 1;
    // EM_GETLINE reads the buffer's size from its first word and adds no terminating zero. The
    // result therefore bounds the string: with nothing copied it is 0, and the size word is not
    // taken for text.
    const LRESULT n = SendMessageA(edit, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(text));
    std::string s(text, strnlen(text, static_cast<size_t>(n > 0 ? n : 0)));
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
  }
};

TEST(HelpText, EveryTopicShowsWithItsHeadingOnTheFirstLineInBothControls) {
  for (bool version2 : {true, false}) {
    const RichEditLibrary library = LoadRichEditLibrary(version2);
    ASSERT_NE(library.className, nullptr);
    HelpControl help(library.className);
    // An empty or unread file stops the test here, before every topic fails by itself.
    ASSERT_GT(SendMessageA(help.edit, WM_GETTEXTLENGTH, 0, 0), 1000) << library.className << ": the file loads";
    // From the end backwards too: the scroll goes up as well as down.
    for (int pass = 0; pass < 2; ++pass) {
      for (size_t k = 0; k < kHelpTopicCount; ++k) {
        // With 12 topics the second pass runs from 11 down to 0. The last topic is thus shown
        // twice running, which also tries one that is already in place.
        const size_t i = pass == 0 ? k : kHelpTopicCount - 1 - k;
        EXPECT_TRUE(ShowHelpTopic(help.edit, i)) << library.className << " " << kHelpTopics[i].key;
        EXPECT_EQ(help.FirstVisibleLine(), kHelpTopics[i].heading) << library.className;
        CHARRANGE caret = {};
        SendMessageA(help.edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&caret));
        EXPECT_EQ(caret.cpMin, HelpTopicPosition(help.edit, i)) << "the caret at the heading";
      }
    }
  }
}

TEST(HelpText, TheContentsEntriesAreLinksToTheirTopicsWhereTheControlHasLinks) {
  HelpControl plain(LoadRichEditLibrary(false).className);
  EXPECT_FALSE(LinkHelpContents(plain.edit)) << "RichEdit 1.0 has no links";

  HelpControl help(LoadRichEditLibrary(true).className);
  ASSERT_TRUE(LinkHelpContents(help.edit));
  // Without this mask the control sends its parent no EN_LINK, and a click on an entry would go
  // unnoticed.
  EXPECT_TRUE(SendMessageA(help.edit, EM_GETEVENTMASK, 0, 0) & ENM_LINK);
  // This relies on the contents being directly followed by the next topic. Without this end the
  // search could find a topic's own heading.
  const long contentsEnd = HelpTopicPosition(help.edit, kHelpContentsTopic + 1);
  int links = 0;
  for (size_t i = 0; i < kHelpTopicCount; ++i) {
    if (i == kHelpContentsTopic) continue;
    // The entry is the heading's text inside the contents, before the first topic.
    FINDTEXTEXA find = {{0, contentsEnd}, kHelpTopics[i].heading, {0, 0}};
    const long at = static_cast<long>(SendMessageA(help.edit, EM_FINDTEXTEX, FR_DOWN | FR_MATCHCASE,
                                                   reinterpret_cast<LPARAM>(&find)));
    ASSERT_GE(at, 0) << kHelpTopics[i].heading;
    SendMessageA(help.edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&find.chrgText));
    CHARFORMAT2A format = {};
    format.cbSize = sizeof(format);
    SendMessageA(help.edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
    // For a selection, the mask bit is set only if the whole of it agrees, so an entry that is a
    // link in part fails.
    EXPECT_TRUE((format.dwMask & CFM_LINK) && (format.dwEffects & CFE_LINK)) << kHelpTopics[i].heading;
    EXPECT_EQ(HelpTopicOfLink(help.edit, find.chrgText.cpMin, find.chrgText.cpMax), i);
    ++links;
  }
  EXPECT_EQ(links, static_cast<int>(kHelpTopicCount) - 1);
  // The headings themselves are no links.
  const long grep = HelpTopicPosition(help.edit, 1);
  CHARRANGE heading = {grep, grep + 3};
  SendMessageA(help.edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&heading));
  CHARFORMAT2A format = {};
  format.cbSize = sizeof(format);
  SendMessageA(help.edit, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
  EXPECT_FALSE(format.dwEffects & CFE_LINK);
}

}  // namespace
