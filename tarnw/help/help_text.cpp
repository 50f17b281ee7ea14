#include "help_text.h"

#include <commdlg.h>
#include <richedit.h>

#include <string>

#include "help_topics.h"

namespace {

std::string TextRange(HWND edit, long first, long last) {
  if (first < 0 || last <= first) return std::string();
  std::string text(static_cast<size_t>(last - first) + 1, '\0');
  TEXTRANGEA range = {{first, last}, &text[0]};
  text.resize(static_cast<size_t>(::SendMessageA(edit, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
  return text;
}

bool IsParagraphEnd(const std::string& c) { return c.empty() || c[0] == '\r' || c[0] == '\n'; }

// The position of the nth (0-based) paragraph that is exactly `text`, or -1.
long WholeParagraph(HWND edit, const char* text, int nth) {
  const long length = static_cast<long>(std::string(text).size());
  FINDTEXTEXA find = {{0, -1}, text, {0, 0}};
  for (;;) {
    const long at = static_cast<long>(
        ::SendMessageA(edit, EM_FINDTEXTEX, FR_DOWN | FR_MATCHCASE, reinterpret_cast<LPARAM>(&find)));
    if (at < 0) return -1;
    if ((at == 0 || IsParagraphEnd(TextRange(edit, at - 1, at))) &&
        IsParagraphEnd(TextRange(edit, at + length, at + length + 1)) && nth-- == 0)
      return at;
    find.chrg.cpMin = at + 1;
  }
}

}  // namespace

// The contents, the first topic, lists every other heading once before that topic's own.
long HelpTopicPosition(HWND edit, size_t topic) {
  if (topic >= kHelpTopicCount) return -1;
  return WholeParagraph(edit, kHelpTopics[topic].heading, topic == kHelpContentsTopic ? 0 : 1);
}

bool ShowHelpTopic(HWND edit, size_t topic) {
  const long at = HelpTopicPosition(edit, topic);
  if (at < 0) return false;
  ::SendMessageA(edit, EM_SETSEL, at, at);
  const LRESULT line = ::SendMessageA(edit, EM_EXLINEFROMCHAR, 0, at);
  // Some controls (Wine's) scroll by a line of the default font, not by the text's lines,
  // which differ in height: scroll again until the line is the first, or the end is reached.
  // A scroll too small to pass a tall line is tried again larger, a few times: the end of
  // the text stops it for good.
  LRESULT first = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  for (int tries = 0, stalls = 0; first != line && tries < 50 && stalls < 4; ++tries) {
    ::SendMessageA(edit, EM_LINESCROLL, 0, (line - first) << stalls);
    const LRESULT now = ::SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    stalls = now == first ? stalls + 1 : 0;
    first = now;
  }
  return true;
}

bool LinkHelpContents(HWND edit) {
  char name[32] = {};
  ::GetClassNameA(edit, name, sizeof(name));
  if (lstrcmpiA(name, RICHEDIT_CLASSA) != 0) return false;
  CHARRANGE selection = {};
  ::SendMessageA(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  CHARFORMAT2A link = {};
  link.cbSize = sizeof(link);
  link.dwMask = CFM_LINK;
  link.dwEffects = CFE_LINK;
  for (size_t i = 0; i < kHelpTopicCount; ++i) {
    if (i == kHelpContentsTopic) continue;
    const long at = WholeParagraph(edit, kHelpTopics[i].heading, 0);
    if (at < 0) continue;
    CHARRANGE entry = {at, at + static_cast<long>(std::string(kHelpTopics[i].heading).size())};
    ::SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&entry));
    ::SendMessageA(edit, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&link));
  }
  ::SendMessageA(edit, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
  const LRESULT mask = ::SendMessageA(edit, EM_GETEVENTMASK, 0, 0);
  ::SendMessageA(edit, EM_SETEVENTMASK, 0, mask | ENM_LINK);
  return true;
}

size_t HelpTopicOfLink(HWND edit, long first, long last) {
  const std::string text = TextRange(edit, first, last);
  for (size_t i = 0; i < kHelpTopicCount; ++i)
    if (i != kHelpContentsTopic && text == kHelpTopics[i].heading) return i;
  return kHelpTopicCount;
}
