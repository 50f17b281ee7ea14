#include "winpath.h"

#include <vector>

namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The part that ".." never climbs above, and where the rest starts. A root that names a
// folder ("C:\", "\\server\share", "\\?\C:\") is followed by a backslash before the rest.
size_t RootLength(const std::string& p, std::string& root) {
  size_t at = 0;
  root.clear();
  if (p.compare(0, 4, "\\\\?\\") == 0 || p.compare(0, 4, "\\\\.\\") == 0) {
    root = p.substr(0, 4);
    at = 4;
  } else if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
    // "\\server\share": both names belong to the root.
    root = "\\\\";
    at = 2;
    for (int part = 0; part < 2; ++part) {
      while (at < p.size() && p[at] == '\\') ++at;
      size_t end = p.find('\\', at);
      if (end == std::string::npos) end = p.size();
      if (part) root += '\\';
      root += p.substr(at, end - at);
      at = end;
    }
    return at;
  }
  if (p.size() >= at + 2 && IsLetter(p[at]) && p[at + 1] == ':') {
    root += p.substr(at, 2);
    at += 2;
  }
  if (at < p.size() && p[at] == '\\') {
    root += '\\';
    ++at;
  }
  return at;
}

}  // namespace

bool NormalisePath(const std::string& path, std::string& normal) {
  std::string p = path;
  for (char& c : p)
    if (c == '/') c = '\\';
  std::string root;
  size_t at = RootLength(p, root);
  const bool rooted = !root.empty() && (root.back() == '\\' || root.size() > 4);
  bool ok = true;
  std::vector<std::string> parts;
  while (at <= p.size()) {
    size_t end = p.find('\\', at);
    if (end == std::string::npos) end = p.size();
    std::string part = p.substr(at, end - at);
    at = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      ok = false;
      if (rooted) continue;  // Windows stays at the root
    }
    parts.push_back(part);
  }
  normal = root;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 || (!normal.empty() && normal.back() != '\\' && normal.back() != ':')) normal += '\\';
    normal += parts[i];
  }
  return ok;
}

std::string NormalPath(const std::string& path) {
  std::string normal;
  NormalisePath(path, normal);
  return normal;
}
