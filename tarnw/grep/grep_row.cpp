#include "grep_row.h"

#include <cstdlib>
#include <vector>

#include "text.h"

namespace {

// An error item ends in ": (<number>)"; a path from the directory walk never holds a
// colon past its drive letter, so no file-name item has that ending.
bool IsErrorItem(const std::string& item) {
  if (item.empty() || item.back() != ')') return false;
  size_t open = item.rfind(": (");
  if (open == std::string::npos) return false;
  size_t digits = open + 3;
  if (digits < item.size() && item[digits] == '-') ++digits;
  if (digits + 1 >= item.size()) return false;
  for (size_t i = digits; i + 1 < item.size(); ++i)
    if (item[i] < '0' || item[i] > '9') return false;
  return true;
}

// The path, line and offset fields never hold '|' (no path can), so the line's text is
// everything behind the third separator, '|' included.
std::vector<std::string> SplitFields(const std::string& item) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < 3) {
    size_t bar = item.find('|', start);
    if (bar == std::string::npos) break;
    fields.push_back(item.substr(start, bar - start));
    start = bar + 1;
  }
  fields.push_back(item.substr(start));
  return fields;
}

void SplitPath(const std::string& path, GrepRow& row) {
  size_t slash = path.rfind('\\');
  if (slash != std::string::npos) {
    row.fileName = path.substr(slash + 1);
    row.directory = path.substr(0, slash);
    if (!row.directory.empty() && row.directory.back() == ':') row.directory += '\\';
  } else if (path.find(':') != std::string::npos) {
    row.fileName = path;
  }
}

std::string ExpandTabs(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\t')
      out += "  ";
    else
      out += c;
  }
  return out;
}

}  // namespace

GrepRow ParseGrepItem(const std::string& item, bool showByteOffset) {
  const std::string trimmed = Trim(item);
  std::vector<std::string> fields = SplitFields(trimmed);
  GrepRow row;
  std::string offset;
  if (fields.size() == 1) {
    row.kind = IsErrorItem(trimmed) ? GrepRowKind::Error : GrepRowKind::FileName;
  } else if (fields.size() == 2) {
    row.kind = GrepRowKind::Count;
    row.lineText = fields[1];
  } else {
    row.kind = GrepRowKind::Line;
    row.lineText = fields[1];
    offset = fields[2];
    if (fields.size() > 3) row.contents = ExpandTabs(fields[3]);
  }
  SplitPath(fields[0], row);
  if (showByteOffset) row.lineText += " (" + offset + ")";
  return row;
}

int GrepRowOpenLine(const GrepRow& row) { return std::atoi(row.lineText.c_str()); }
