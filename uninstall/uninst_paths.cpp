/*
 * Judges and splits Windows paths purely as text, without asking the file system. IsSafeFullPath
 * settles the root form first and then walks the components one by one, while the other path
 * functions cut or compare at backslashes. IsRootPath, IsInsideDir and PathDepth go through
 * StripTrailingBackslash, so "C:\App" and "C:\App\" count as the same directory there.
 */
#include "uninst_paths.h"

#include <cstring>

#include "text.h"

namespace {
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool IsSafeFullPath(const std::string& path) {
  std::string p = path.compare(0, 4, "\\\\?\\") == 0 ? path.substr(4) : path;
  size_t start;
  size_t minParts = 0;
  if (p.size() >= 3 && IsLetter(p[0]) && p[1] == ':' && p[2] == '\\') {
    start = 3;
  } else if (p.size() == path.size() && p.size() > 2 && p[0] == '\\' && p[1] == '\\') {
    // Reached only when no "\\?\" was cut off, so that prefix is accepted before a drive path but
    // not before a server path.
    start = 2;
    minParts = 2;  // server and share
  } else {
    return false;
  }
  std::string rest = p.substr(start);
  if (rest.empty()) return minParts == 0;  // a drive root itself
  size_t parts = 0, pos = 0;
  for (;;) {
    size_t next = rest.find('\\', pos);
    std::string part = rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    // A closing backslash leaves an empty last part, so "C:\App\" is refused here.
    if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || std::strchr(":*?\"<>|/", c)) return false;
    ++parts;
    if (next == std::string::npos) return parts >= minParts;
    pos = next + 1;
  }
}

bool IsRootPath(const std::string& path) {
  std::string p = StripTrailingBackslash(path.compare(0, 4, "\\\\?\\") == 0 ? path.substr(4) : path);
  // "C:" without a backslash counts too; ParentPath gives that form for "C:\App".
  if (p.size() == 2 && IsLetter(p[0]) && p[1] == ':') return true;
  if (p.size() == 3 && IsLetter(p[0]) && p[1] == ':' && p[2] == '\\') return true;
  if (p.size() > 2 && p[0] == '\\' && p[1] == '\\') {
    size_t server = p.find('\\', 2);
    return server == std::string::npos || p.find('\\', server + 1) == std::string::npos;
  }
  return false;
}

std::string StripTrailingBackslash(const std::string& path) {
  std::string r = path;
  while (!r.empty() && r.back() == '\\' && !(r.size() == 3 && r[1] == ':')) r.pop_back();
  return r;
}

bool IsInsideDir(const std::string& path, const std::string& dir) {
  std::string d = StripTrailingBackslash(dir);
  if (d.empty()) return false;
  // Without the added backslash "C:\App2\a.txt" would pass as lying in "C:\App".
  if (d.back() != '\\') d += '\\';
  return path.size() > d.size() && EqualNoCase(path.substr(0, d.size()), d);
}

std::string ParentPath(const std::string& path) {
  size_t pos = path.rfind('\\');
  return pos == std::string::npos ? std::string() : path.substr(0, pos);
}

std::string LastComponent(const std::string& path) {
  size_t pos = path.rfind('\\');
  return pos == std::string::npos ? path : path.substr(pos + 1);
}

int PathDepth(const std::string& path) {
  std::string p = StripTrailingBackslash(path);
  int n = 0;
  // "C:\App\bin" gives 2.
  for (char c : p) n += c == '\\';
  return n;
}
