#include "ordered_list.h"

std::string FileNamePart(const std::string& path) {
  size_t slash = path.rfind('\\');
  return slash == std::string::npos ? std::string() : path.substr(slash + 1);
}

int CompareFileNames(const std::string& pathA, const std::string& pathB) {
  // std::string::compare uses char_traits<char>, which compares as unsigned char.
  int c = FileNamePart(pathA).compare(FileNamePart(pathB));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
