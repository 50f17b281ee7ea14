/*
 * Reads Setup.inf into a SetupScript and expands the directory placeholders of destinations.
 * ParseSetupScript takes lines from CScriptLines, first the fixed header lines and then module
 * lines starting with @, each followed by its file lines, and lets ScanFields pull the fields out
 * of the structured ones. Modules that do not apply to the given platform are dropped with their
 * files. Modules and files go in at the front, so both lists end up in reverse script order. Texts
 * that are too long are cut and reported in cutNotes instead of failing the parse.
 */
#include "script.h"

#include <cctype>
#include <climits>

#include "text.h"

namespace {

// Decimal digits at pos (octal when allowed and the first digit is 0); no sign, no blanks.
int ReadNumber(const std::string& text, size_t& pos, bool octalAllowed) {
  // The base also limits the digits accepted: "010" gives 8 in octal and 10 in decimal, while an
  // octal "08" gives 0 and stops at the 8.
  int base = (octalAllowed && pos < text.size() && text[pos] == '0') ? 8 : 10;
  long long value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] < '0' + base) {
    value = value * base + (text[pos] - '0');
    if (value > INT_MAX) value = INT_MAX;  // saturate: a huge number never wraps
    ++pos;
  }
  return static_cast<int>(value);
}

// Gives a value to the next output field in order. A field of the other kind is stepped over
// unchanged, and values beyond the last field are dropped.
void Assign(std::initializer_list<ScanField>::const_iterator& it,
            std::initializer_list<ScanField>::const_iterator end, int* number,
            const std::string* text) {
  if (it == end) return;
  if (number && it->number) *it->number = *number;
  if (text && it->text) *it->text = *text;
  ++it;
}

bool CaseEqualPrefix(const std::string& s, size_t pos, const char* word) {
  for (size_t i = 0; word[i]; ++i) {
    if (pos + i >= s.size()) return false;
    if (std::tolower(static_cast<unsigned char>(s[pos + i])) !=
        std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  }
  return true;
}

}  // namespace

// A literal format character skips the text to just behind its next occurrence (or to the
// end); "%d" reads digits, "%O" and "%l?" read digits that are octal after a leading 0; "%s"
// copies up to the character that follows it in the format; "%" and any other character
// consumes that character. Every field the text does not reach becomes 0 or empty.
int ScanFields(const std::string& text, const char* format, std::initializer_list<ScanField> fields) {
  auto it = fields.begin();
  size_t pos = 0;
  int cuts = 0;
  // With the format \x01%s\x01 %d, the text \x01ABC\x01 2 goes like this: the first \x01 is
  // passed, %s copies ABC, the second \x01 and the blank are passed, and %d reads 2.
  for (const char* f = format; *f;) {
    if (*f != '%') {
      size_t n = text.find(*f, pos);
      pos = n == std::string::npos ? text.size() : n + 1;
      ++f;
      continue;
    }
    char c = *++f;
    if (c == '\0') break;
    if (c == 'd' || c == 'O' || (c == 'l' && f[1] != '\0')) {
      if (c == 'l') ++f;
      ++f;
      int value = ReadNumber(text, pos, c != 'd');
      Assign(it, fields.end(), &value, nullptr);
    } else if (c == 's') {
      // f stays on the delimiter, so the next round treats it as a literal and moves pos behind
      // it. Without a delimiter, or when the text lacks it, the field takes the rest.
      char delim = *++f;
      size_t end = delim ? text.find(delim, pos) : std::string::npos;
      if (end == std::string::npos) end = text.size();
      std::string value = text.substr(pos, end - pos);
      pos = end;
      // pos is already behind the whole text, so cutting the value does not shift the later
      // fields.
      if (value.size() > kFieldChars) {
        value.resize(kFieldChars);
        ++cuts;
      }
      Assign(it, fields.end(), nullptr, &value);
    } else {
      ++f;
    }
  }
  // Fields past the end of the format get their conversion's empty value too.
  for (; it != fields.end(); ++it) {
    if (it->number) *it->number = 0;
    if (it->text) it->text->clear();
  }
  return cuts;
}

std::string NamePart(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Counts the lines as it hands them out, so that notes about cuts can name the line last read.
class CScriptLines {
 public:
  CScriptLines(std::istream& in, std::vector<std::string>& notes) : m_in(in), m_notes(notes) {}
  // The next line with its newline (when it had one), cut to kLineChars characters.
  bool Next(std::string& line) {
    if (!std::getline(m_in, line)) return false;
    ++m_number;
    if (line.size() > kLineChars) {
      line.resize(kLineChars);
      m_notes.push_back(Format("Note: line %d of Setup.inf is longer than %d characters; the rest "
                               "of it was ignored.",
                               m_number, static_cast<int>(kLineChars)));
    }
    if (!m_in.eof()) line += '\n';
    return true;
  }
  void NoteCuts(int cuts) {
    for (int i = 0; i < cuts; ++i)
      m_notes.push_back(Format("Note: a text on line %d of Setup.inf is longer than %d characters "
                               "and was cut.",
                               m_number, static_cast<int>(kFieldChars)));
  }

 private:
  std::istream& m_in;
  std::vector<std::string>& m_notes;
  int m_number = 0;
};

int ModuleFlagFor(const SetupModule& m, int platformKind) {
  switch (platformKind) {
    case kPlatformWin95: return m.onWin95;
    case kPlatformNT351: return m.onNT351;
    case kPlatformNT4: return m.onNT4;
    default: return 0;
  }
}

void AdjustDestination(SetupFile& f, CScriptLines& lines) {
  std::string dest;
  if (f.destination == "(NULL)")
    dest = NamePart(f.source);
  else if (!f.destination.empty() && f.destination.back() == '\\')
    dest = f.destination + NamePart(f.source);
  else
    return;
  if (dest.size() > kFieldChars) {
    dest.resize(kFieldChars);
    lines.NoteCuts(1);
  }
  f.destination = dest;
}

}  // namespace

bool ParseSetupScript(std::istream& in, int platformKind, SetupScript& script,
                      std::string& message) {
  CScriptLines lines(in, script.cutNotes);
  std::string line, ignored;
  // Stays 0 for an empty script or a first line without a number, and is then refused below.
  script.version = 0;
  if (lines.Next(line)) ScanFields(line, "\x01%s\x01 %d", {ignored, script.version});
  if (script.version < 1) {
    message = "Unknown .inf file format.";
    return false;
  }
  if (lines.Next(line)) script.productName = TrimRight(line);
  if (lines.Next(line)) script.defaultProgramFolder = TrimRight(line);
  // Version 1 scripts lack this line; reading it there would swallow the platform flags that come
  // next.
  if (script.version > 1 && lines.Next(line)) script.defaultDirName = TrimRight(line);

  if (!lines.Next(line)) line.clear();
  ScanFields(line, "%d %d %d", {script.allowedNT351, script.allowedNT4, script.allowedWin95});
  if (platformKind == kPlatformNT351 && !script.allowedNT351) {
    message = "This program can not be installed on NT 3.51";
    return false;
  }
  if (platformKind == kPlatformNT4 && !script.allowedNT4) {
    message = "This program can not be installed on NT 4";
    return false;
  }
  if (platformKind == kPlatformWin95 && !script.allowedWin95) {
    message = "This program can not be installed on Windows 95";
    return false;
  }

  bool haveCurrent = false;  // the current module is always the front one
  while (lines.Next(line)) {
    if (line[0] == '@') {
      size_t k = line[1] == '@' ? 2 : 1;
      // Cleared before the checks, so the file lines behind a malformed or dropped module are
      // ignored rather than added to the previous one.
      haveCurrent = false;
      if (line[k] != '\x01') continue;
      SetupModule m;
      lines.NoteCuts(ScanFields(line.substr(k), "\x01%s\x01 %d %d %d %d %d %d %d \x01%s\x01\n",
                                {m.name, m.onNT351, m.onNT4, m.onWin95, m.countShared,
                                 m.systemShared, m.inTypical, m.inMinimum, m.directory}));
      if (!ModuleFlagFor(m, platformKind)) continue;
      script.modules.insert(script.modules.begin(), std::move(m));
      haveCurrent = true;
    } else if (line[0] == '\x01' && haveCurrent) {
      SetupFile f;
      lines.NoteCuts(ScanFields(line, "\x01%s\x01 \x01%s\x01 %d \x01%s\x01",
                                {f.source, f.destination, f.shortcutKind, f.shortcutName}));
      AdjustDestination(f, lines);
      std::vector<SetupFile>& files = script.modules.front().files;
      files.insert(files.begin(), std::move(f));
    }
  }
  return true;
}

std::string ExpandPlaceholders(const std::string& path, const std::string& installDir,
                               const std::string& windowsDir) {
  struct Placeholder {
    const char* text;
    const std::string* value;
  };
  // "<Windows System Dir>" gives the Windows directory too, as scripts expect.
  const Placeholder placeholders[] = {
      {"<Install Dir>", &installDir},
      {"<Windows Dir>", &windowsDir},
      {"<Windows System Dir>", &windowsDir},
  };
  std::string result;
  size_t i = 0;
  while (i < path.size()) {
    const Placeholder* hit = nullptr;
    if (path[i] == '<') {
      // The closing > keeps the three texts from being prefixes of one another, so at most one
      // matches.
      for (const Placeholder& p : placeholders)
        if (CaseEqualPrefix(path, i, p.text)) hit = &p;
    }
    if (!hit) {
      result += path[i++];
      continue;
    }
    // Assigned, not appended: the directory replaces whatever came before the placeholder.
    result = *hit->value;
    i += std::char_traits<char>::length(hit->text);
    bool endsWithSlash = !result.empty() && result.back() == '\\';
    // Adds a separator only when neither side brings one: with C:\App, both <Install Dir>bin and
    // <Install Dir>\bin give C:\App\bin.
    if (!endsWithSlash && !(i < path.size() && path[i] == '\\')) result += '\\';
  }
  return result;
}
