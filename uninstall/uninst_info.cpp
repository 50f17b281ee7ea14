/*
 * Turns the text of an uninstall information file into typed entries, and writes "made" lines in
 * the form it reads back. ParseUninstInfo cuts the text into lines, takes the first as the product
 * name and hands the non-empty rest to ParseUninstLine, which picks the form by its prefix. The
 * Take helpers then cut fields off the front of rest, so their calls must follow the order of the
 * fields on the line. A line that fails at some field goes to badLines with its number, and
 * reading goes on.
 */
#include "uninst_info.h"

#include "text.h"

#include "uninst_paths.h"
#include "winpath.h"

namespace {

// A line shorter than the prefix compares unequal, and rest is written only on a match.
bool TakePrefix(const std::string& line, const char* prefix, std::string& rest) {
  std::string p(prefix);
  if (line.compare(0, p.size(), p) != 0) return false;
  rest = line.substr(p.size());
  return true;
}

// A number written by "%d" for a flag of the installer: decimal digits only.
bool TakeNumber(std::string& rest, int& value) {
  size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  // Nine digits at most keep std::stoi within int, so a longer number makes a bad line instead of
  // an exception. "1 0 C:\a" gives 1 and leaves "0 C:\a".
  if (n == 0 || n > 9 || n >= rest.size() || rest[n] != ' ') return false;
  value = std::stoi(rest.substr(0, n));
  rest = rest.substr(n + 1);
  return true;
}

// Sixteen hexadecimal digits and a space.
bool TakeHex64(std::string& rest, unsigned long long& value) {
  if (rest.size() < 17 || rest[16] != ' ') return false;
  value = 0;
  for (size_t i = 0; i < 16; ++i) {
    char c = rest[i];
    // Capital letters are refused; MadeLine writes lower case.
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned long long>(digit);
  }
  rest = rest.substr(17);
  return true;
}

bool IsRootName(const std::string& name) {
  return name == "HKEY_CLASSES_ROOT" || name == "HKEY_CURRENT_USER" ||
         name == "HKEY_LOCAL_MACHINE" || name == "HKEY_USERS";
}

// A registry path as the installer writes it: relative to its root, no empty component.
bool IsKeyPath(const std::string& path) {
  if (path.empty() || path.front() == '\\' || path.back() == '\\') return false;
  return path.find("\\\\") == std::string::npos;
}

// A recorded path: taken when its normal form is a full path that means what it says.
bool TakePath(const std::string& rest, bool isFile, UninstEntry& entry) {
  // Tested on the raw text, because the normal form no longer shows a trailing backslash. A "dir"
  // line may end in one.
  if (rest.empty() || (isFile && (rest.back() == '\\' || rest.back() == '/'))) return false;
  std::string normal;
  if (!NormalisePath(rest, normal) || !IsSafeFullPath(normal)) return false;
  entry.recorded = rest;
  entry.path = normal;
  return true;
}

}  // namespace

// Fills entry field by field, so after false it may hold part of a line; ParseUninstInfo then
// drops it.
bool ParseUninstLine(const std::string& line, UninstEntry& entry) {
  std::string rest;
  if (TakePrefix(line, "dir ", rest)) {
    entry.kind = UninstEntryKind::Dir;
    return TakePath(rest, false, entry);
  }
  if (TakePrefix(line, "file ", rest)) {
    if (!TakeNumber(rest, entry.countShared) || !TakeNumber(rest, entry.systemShared)) return false;
    entry.kind = UninstEntryKind::File;
    return TakePath(rest, true, entry);
  }
  if (TakePrefix(line, "inc ", rest)) {
    entry.kind = UninstEntryKind::Inc;
    return TakePath(rest, true, entry);
  }
  if (TakePrefix(line, "made ", rest)) {
    int created = 0;
    if (!TakeNumber(rest, created) || created > 1 || !TakeHex64(rest, entry.size) ||
        !TakeHex64(rest, entry.writeTime))
      return false;
    entry.kind = UninstEntryKind::Made;
    entry.created = created == 1;
    return TakePath(rest, true, entry);
  }
  if (TakePrefix(line, "tmp ", rest)) {
    entry.kind = UninstEntryKind::Tmp;
    return TakePath(rest, true, entry) && entry.path.size() > 4 &&
           ToUpper(entry.path.substr(entry.path.size() - 4)) == ".TMP";
  }
  if (TakePrefix(line, "pmngr ", rest)) {
    // The first '@' splits: "Tools@a@b" gives the group "Tools" and the item "a@b".
    size_t at = rest.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == rest.size()) return false;
    entry.kind = UninstEntryKind::Pmngr;
    entry.group = rest.substr(0, at);
    entry.item = rest.substr(at + 1);
    return true;
  }
  if (TakePrefix(line, "key ", rest)) {
    // Root names hold no space, so the first one ends the root and later ones belong to the key
    // path.
    size_t sp = rest.find(' ');
    if (sp == std::string::npos) return false;
    std::string root = rest.substr(0, sp);
    std::string path = rest.substr(sp + 1);
    if (!IsRootName(root) || !IsKeyPath(path)) return false;
    entry.kind = UninstEntryKind::Key;
    entry.root = root;
    entry.path = path;
    return true;
  }
  return false;
}

std::string MadeLine(bool created, unsigned long long size, unsigned long long writeTime,
                     const std::string& path) {
  auto hex = [](unsigned long long v) {
    std::string digits(16, '0');
    // Filled from the right to the fixed width TakeHex64 demands: 300 gives "000000000000012c".
    for (int i = 15; i >= 0; --i, v >>= 4) digits[static_cast<size_t>(i)] = "0123456789abcdef"[v & 15];
    return digits;
  };
  return "made " + std::string(created ? "1 " : "0 ") + hex(size) + " " + hex(writeTime) + " " + path;
}

bool IsRecordablePath(const std::string& path) {
  UninstEntry entry;
  // A path that normalising alters may still parse, but then differs from entry.path and is
  // refused.
  return ParseUninstLine("file 0 0 " + path, entry) && entry.path == path;
}

UninstInfo ParseUninstInfo(const std::string& text) {
  UninstInfo info;
  size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? text.size() : end + 1;
    // Counted before empty lines are skipped, so that the numbers match the lines of the file.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      info.product = line;
      continue;
    }
    if (line.empty()) continue;
    UninstEntry entry;
    entry.lineNumber = number;
    if (ParseUninstLine(line, entry))
      info.entries.push_back(entry);
    else
      info.badLines.push_back({number, line});
  }
  return info;
}
