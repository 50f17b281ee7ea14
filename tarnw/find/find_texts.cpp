#include "find_texts.h"

std::string FormatFileSize(uint64_t size) { return std::to_string(size); }

std::string FormatFilesFound(uint64_t files, uint64_t bytes) {
  return "Files Found : " + std::to_string(files) + "  (" + std::to_string(bytes) + " Bytes)";
}

// The backslash stays: C:\a\b.txt gives C:\a\.
std::string PathPartOf(const std::string& fullPath) {
  std::string::size_type cut = fullPath.rfind('\\');
  return cut == std::string::npos ? std::string() : fullPath.substr(0, cut + 1);
}

std::string FormatUnsearchedFolders(uint64_t count, const std::string& first) {
  if (count == 1) return "1 folder could not be searched: its path is too long, or it is nested too deeply.\n" + first;
  return std::to_string(count) +
         " folders could not be searched: their paths are too long, or they are nested too deeply. The first:\n" + first;
}
