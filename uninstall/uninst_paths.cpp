#include "uninst_paths.h"

#include "text.h"

bool EqualNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && ToUpper(a) == ToUpper(b);
}

bool IsSafeFullPath(const std::string& path) {
  size_t start;
  if (path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
      path[1] == ':' && path[2] == '\\') {
    start = 3;
  } else if (path.size() > 2 && path[0] == '\\' && path[1] == '\\') {
    start = 2;
  } else {
    return false;
  }
  if (path.find('/') != std::string::npos) return false;
  std::string rest = StripTrailingBackslash(path.substr(start));
  if (rest.empty()) return start == 3;  // a drive root itself
  size_t pos = 0;
  for (;;) {
    size_t next = rest.find('\\', pos);
    std::string part = rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    if (part.empty() || part == "." || part == "..") return false;
    if (next == std::string::npos) return true;
    pos = next + 1;
  }
}

std::string StripTrailingBackslash(const std::string& path) {
  std::string r = path;
  while (!r.empty() && r.back() == '\\' && !(r.size() == 3 && r[1] == ':')) r.pop_back();
  return r;
}

bool IsInsideDir(const std::string& path, const std::string& dir) {
  std::string d = StripTrailingBackslash(dir);
  if (d.empty()) return false;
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
  for (char c : p) n += c == '\\';
  return n;
}
