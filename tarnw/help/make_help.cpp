// Builds the help file and the program's table of it from the help's text source:
//   make_help SOURCE RTF CPP
// writes the rich text file the help window shows and the C++ table of topics, contexts and
// control popups (help_topics.h). The format of the source is described at its top. Runs on
// the build machine; any fault in the source stops the build with its line number.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class Kind { kSubheading, kParagraph, kItem, kExample, kTopicList };

// One paragraph of output, or for kTopicList a run of them; that kind has no text of its own.
struct Block {
  Kind kind;
  std::string text;   // examples keep their line; the others are joined lines
  std::string popup;  // the popup name of a labelled paragraph
};

struct Topic {
  std::string key, heading;
  int line = 0;
  std::vector<Block> blocks;
};

// The topic stays a key here, because the table lines come before the topics they name; WriteCpp
// turns it into an index.
struct ContextRow {
  unsigned long id;
  std::string topic;
  int line;
};

struct ControlRow {
  unsigned long id;
  std::string topic, popup;
  int line;
};

std::string g_source;
constexpr int kEmptyLinesAtTheEnd = 60;

[[noreturn]] void Fail(int line, const std::string& message) {
  std::cerr << g_source << ":" << line << ": " << message << "\n";
  std::exit(1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Base 0 lets the source write ids in decimal, hex or octal: 0x10 is 16 and 010 is 8. The test of
// *end refuses trailing characters, as in 12a.
unsigned long Number(const std::string& text, int line) {
  char* end = nullptr;
  unsigned long value = std::strtoul(text.c_str(), &end, 0);
  if (text.empty() || *end) Fail(line, "not a number: " + text);
  return value;
}

// Everything after the first `n` words of a line, trimmed.
std::string Rest(const std::string& line, int n) {
  // For "topic find  Finding text" and n = 2, `at` goes to 5, then to 10, the blanks behind each
  // word; the next non-blank is 12, which gives "Finding text". Blanks inside the rest are kept.
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = line.find_first_not_of(' ', at);
    at = line.find(' ', at);
    // Fewer than n words, or the nth one ends the line: nothing is left.
    if (at == std::string::npos) return std::string();
  }
  at = line.find_first_not_of(' ', at);
  if (at == std::string::npos) return std::string();
  return line.substr(at, line.find_last_not_of(' ') + 1 - at);
}

// Searching backwards from position 0 can match only there, so the rest of the line is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

struct Help {
  std::string contents;
  int contentsLine = 0;
  std::vector<ContextRow> contexts;
  std::vector<ControlRow> controls;
  std::vector<Topic> topics;
};

// Reads line by line in two phases: table lines until the first topic, then blocks added to the
// latest topic. Two things carry over between lines: the block that may still grow, and a popup
// name waiting for its paragraph.
Help Parse(std::istream& in) {
  Help help;
  std::string line;
  int number = 0;
  // Points into a topic's vector, which may move its blocks when it grows. So every branch that
  // adds a block or a topic must set this again or clear it.
  Block* open = nullptr;  // the paragraph or item further lines join
  std::string pendingPopup;
  while (std::getline(in, line)) {
    ++number;
    // The source is opened in binary, so CRLF line ends still carry their CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (unsigned char c : line)
      if (c < 0x20 || c > 0x7E) Fail(number, "only printable ASCII characters, no tabs");
    // Skipped without closing the open block: a paragraph goes on after a comment line, but not
    // after an empty one.
    if (StartsWith(line, "#")) continue;
    std::string trimmed = Rest(line, 0);
    if (trimmed.empty()) {
      open = nullptr;
      continue;
    }
    std::vector<std::string> words = Words(line);
    // Once a topic has begun, a line starting with "context" or "control" is ordinary text.
    // words[0] exists because blank lines have already been left behind.
    if (help.topics.empty() && words[0] != "topic") {
      if (words[0] == "contents" && words.size() == 2) {
        help.contents = words[1];
        help.contentsLine = number;
      } else if (words[0] == "context" && words.size() == 3) {
        help.contexts.push_back({Number(words[1], number), words[2], number});
      } else if (words[0] == "control" && words.size() == 4) {
        help.controls.push_back({Number(words[1], number), words[2], words[3], number});
      } else {
        Fail(number, "a table line is 'contents TOPIC', 'context ID TOPIC' or 'control ID TOPIC POPUP'");
      }
      continue;
    }
    if (words[0] == "topic") {
      if (words.size() < 3) Fail(number, "a topic needs a key and a heading");
      if (!pendingPopup.empty()) Fail(number, "popup " + pendingPopup + " has no paragraph");
      help.topics.push_back({words[1], Rest(line, 2), number, {}});
      open = nullptr;
      continue;
    }
    Topic& topic = help.topics.back();
    // Tested before the two-blank continuation, so a line indented by four under an item becomes
    // an example. Only the four blanks are cut; deeper indentation stays in the text.
    if (StartsWith(line, "    ")) {
      if (!pendingPopup.empty()) Fail(number, "a popup labels a paragraph, not an example");
      topic.blocks.push_back({Kind::kExample, line.substr(4), ""});
      open = nullptr;
    } else if (open && StartsWith(line, "  ") && open->kind == Kind::kItem) {
      open->text += " " + trimmed;
    } else if (StartsWith(line, "== ")) {
      topic.blocks.push_back({Kind::kSubheading, Rest(line, 1), ""});
      open = nullptr;
    } else if (words[0] == "popup") {
      if (words.size() != 2) Fail(number, "'popup NAME'");
      pendingPopup = words[1];
      open = nullptr;
    } else if (trimmed == "@topics") {
      topic.blocks.push_back({Kind::kTopicList, "", ""});
      open = nullptr;
    } else if (StartsWith(line, "- ")) {
      if (!pendingPopup.empty()) Fail(number, "a popup labels a paragraph, not an item");
      topic.blocks.push_back({Kind::kItem, Rest(line, 1), ""});
      open = &topic.blocks.back();
    } else if (open && open->kind == Kind::kParagraph) {
      // The marker tests come first, so "- " or "== " ends a paragraph even without an empty line
      // between them.
      open->text += " " + trimmed;
    } else {
      // Also reached by an unindented line after an item: it starts a paragraph instead of joining
      // the item.
      topic.blocks.push_back({Kind::kParagraph, trimmed, pendingPopup});
      pendingPopup.clear();
      open = &topic.blocks.back();
    }
  }
  if (!pendingPopup.empty()) Fail(number, "popup " + pendingPopup + " has no paragraph");
  return help;
}

// The faults the help window would show as a wrong topic or none.
void Check(const Help& help) {
  std::map<std::string, const Topic*> topics;
  for (const Topic& t : help.topics)
    if (!topics.emplace(t.key, &t).second) Fail(t.line, "topic " + t.key + " twice");
  if (help.topics.empty() || help.contents.empty()) Fail(1, "no contents or no topics");
  // HelpTopicPosition relies on this order: it takes the first match for the contents and the
  // second for any other topic, whose first match is its entry in the contents.
  if (help.topics.front().key != help.contents)
    Fail(help.contentsLine, "the contents must be the first topic");
  auto topicOf = [&](const std::string& key, int line) -> const Topic& {
    auto it = topics.find(key);
    if (it == topics.end()) Fail(line, "no topic " + key);
    return *it->second;
  };
  topicOf(help.contents, help.contentsLine);
  std::set<unsigned long> ids;
  for (const ContextRow& c : help.contexts) {
    topicOf(c.topic, c.line);
    if (!ids.insert(c.id).second) Fail(c.line, "context listed twice");
  }
  // Contexts and controls are numbered apart: the same id may stand once in each table.
  ids.clear();
  for (const ControlRow& c : help.controls) {
    const Topic& t = topicOf(c.topic, c.line);
    bool found = false;
    // Blocks without a label hold an empty popup name, which cannot match, since a name read from
    // a table line has at least one character.
    for (const Block& b : t.blocks) found = found || b.popup == c.popup;
    if (!found) Fail(c.line, "no popup " + c.popup + " in topic " + c.topic);
    if (!ids.insert(c.id).second) Fail(c.line, "control help id listed twice");
  }
  // The window finds a topic by its heading standing as a whole paragraph: only the contents'
  // entry and the topic's own heading may be such a paragraph.
  std::set<std::string> headings;
  // All headings are gathered before any block is compared, because a paragraph may clash with the
  // heading of a later topic.
  for (const Topic& t : help.topics)
    if (!headings.insert(t.heading).second) Fail(t.line, "heading used twice: " + t.heading);
  for (const Topic& t : help.topics)
    for (const Block& b : t.blocks)
      if (b.kind != Kind::kTopicList && headings.count(b.text))
        Fail(t.line, "a paragraph of topic " + t.key + " is a heading: " + b.text);
}

// Three characters are enough to escape, since Parse lets only printable ASCII through; a line
// break or an accented letter would need more.
std::string Rtf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  return out;
}

std::string Cpp(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Each paragraph opens with \pard, which drops the indents and spacing of the one before. The
// blank after the last control word ends that word and is not part of the text, so headings still
// match exactly.
void WriteRtf(const Help& help, std::ostream& out) {
  out << "{\\rtf1\\ansi\\ansicpg1252\\deff0"
         "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fmodern\\fcharset0 Courier New;}}\r\n";
  for (const Topic& t : help.topics) {
    out << "\\pard\\sb360\\sa120\\b\\fs32 " << Rtf(t.heading) << "\\b0\\fs20\\par\r\n";
    for (size_t i = 0; i < t.blocks.size(); ++i) {
      const Block& b = t.blocks[i];
      switch (b.kind) {
        case Kind::kSubheading:
          out << "\\pard\\sb200\\sa80\\keepn\\b\\fs24 " << Rtf(b.text) << "\\b0\\fs20\\par\r\n";
          break;
        case Kind::kParagraph:
          out << "\\pard\\sa120\\fs20 " << Rtf(b.text) << "\\par\r\n";
          break;
        case Kind::kItem:
          // The negative first-line indent hangs the bullet at 480 - 240 = 240 twips, and the tab
          // brings the text to 480, where wrapped lines begin too.
          out << "\\pard\\fi-240\\li480\\tx480\\sa60\\fs20 \\'95\\tab " << Rtf(b.text) << "\\par\r\n";
          break;
        case Kind::kExample: {
          // Only the last line of a run of examples gets space below, so the run reads as one
          // listing.
          bool last = i + 1 == t.blocks.size() || t.blocks[i + 1].kind != Kind::kExample;
          out << "\\pard\\li480" << (last ? "\\sa120" : "") << "\\f1\\fs20 " << Rtf(b.text)
              << "\\f0\\par\r\n";
          break;
        }
        case Kind::kTopicList:
          // Writes each other heading exactly as it stands above its topic; LinkHelpContents finds
          // these paragraphs by that text.
          for (const Topic& entry : help.topics)
            if (&entry != &t)
              out << "\\pard\\li480\\sa60\\fs22 " << Rtf(entry.heading) << "\\fs20\\par\r\n";
          break;
      }
    }
  }
  // Room below the last topic, so that its heading too can stand at the top of a tall window.
  for (int i = 0; i < kEmptyLinesAtTheEnd; ++i) out << "\\pard\\fs20\\par\r\n";
  out << "}\r\n";
}

// Needs a Help that passed Check: index[] would quietly add an unknown key with index 0 and point
// its row at the first topic.
void WriteCpp(const Help& help, std::ostream& out) {
  std::map<std::string, size_t> index;
  for (size_t i = 0; i < help.topics.size(); ++i) index[help.topics[i].key] = i;
  out << "// Generated by tarnw/help/make_help.cpp from tarnw/help/tarnw_help.txt.\n"
         "#include \"help_topics.h\"\n\n"
         "const HelpTopic kHelpTopics[] = {\n";
  for (const Topic& t : help.topics) out << "    {" << Cpp(t.key) << ", " << Cpp(t.heading) << "},\n";
  out << "};\nconst size_t kHelpTopicCount = " << help.topics.size() << ";\n"
      << "const size_t kHelpContentsTopic = " << index[help.contents] << ";\n\n"
      << "const HelpContext kHelpContexts[] = {\n";
  for (const ContextRow& c : help.contexts) out << "    {" << c.id << "ul, " << index[c.topic] << "},\n";
  out << "};\nconst size_t kHelpContextCount = " << help.contexts.size() << ";\n\n"
      << "const HelpControl kHelpControls[] = {\n";
  for (const ControlRow& c : help.controls) {
    std::string text;
    for (const Block& b : help.topics[index[c.topic]].blocks)
      if (b.popup == c.popup) text = b.text;
    out << "    {" << c.id << "ul, " << index[c.topic] << ", " << Cpp(text) << "},\n";
  }
  out << "};\nconst size_t kHelpControlCount = " << help.controls.size() << ";\n";
}

// Writes through a temporary name, so that a failed run leaves no half file behind.
void Write(const std::string& path, void (*write)(const Help&, std::ostream&), const Help& help) {
  const std::string temporary = path + ".new";
  {
    // Binary keeps the line ends as written; text mode on Windows would turn \r\n into \r\r\n. The
    // enclosing block closes the file before the rename.
    std::ofstream out(temporary, std::ios::binary);
    write(help, out);
    // Stream errors persist, so this one test also catches a failed open or an earlier failed
    // write.
    if (!out.flush()) Fail(0, "cannot write " + temporary);
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail(0, "cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_help SOURCE RTF CPP\n";
    return 64;
  }
  g_source = argv[1];
  std::ifstream in(g_source, std::ios::binary);
  if (!in) Fail(0, "cannot read the source");
  Help help = Parse(in);
  // Runs before either output is touched, so a faulty source leaves the files of the last good run
  // as they were.
  Check(help);
  Write(argv[2], WriteRtf, help);
  Write(argv[3], WriteCpp, help);
  return 0;
}
