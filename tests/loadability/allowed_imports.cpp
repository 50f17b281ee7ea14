/*
 * Parses the import list line by line and stops at the first malformed one; entries are appended,
 * so those read earlier remain in `allowed`.
 */
#include "allowed_imports.h"

#include <cctype>
#include <fstream>
#include <sstream>

bool LoadAllowedImports(const std::string& path, std::vector<AllowedImport>& allowed,
                        std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line.substr(0, line.find('#')));
    AllowedImport entry;
    std::string tag;
    if (!(words >> entry.library)) continue;
    // The last extraction catches a surplus word. At the end of the line it fails and leaves `tag`
    // unchanged, so the mark is still there below.
    if (!(words >> entry.function) || (words >> tag && tag != "needs-nt4") || words >> tag) {
      error = path + ":" + std::to_string(number) + ": not \"library function [needs-nt4]\": " + line;
      return false;
    }
    for (char& c : entry.library) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entry.needsNt4 = !tag.empty();
    allowed.push_back(entry);
  }
  return true;
}
