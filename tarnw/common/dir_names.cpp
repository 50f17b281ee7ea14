/*
 * Rewrites path texts by their characters alone, without asking the file system whether anything
 * exists.
 */
#include "dir_names.h"

#include "text.h"

std::string InvalidDirectoryName(const std::string& typed, const std::string& currentDir) {
  if (typed.size() < 2 || typed[1] == ':' || typed.find("\\\\") != std::string::npos)
    return typed;
  std::string name = typed[0] == '\\' ? typed : "\\" + typed;
  return currentDir.substr(0, 2) + name;
}

std::string DriveRootOfDisplayName(const std::string& name) {
  const size_t at = name.find(":)");
  // In "Data (D:)" the ":)" is at 7, so the "(" must be at 5; requiring at > 1 keeps that index
  // valid.
  if (at == std::string::npos || at <= 1 || name[at - 2] != '(') return name;
  return name.substr(at - 1, 1) + ":\\";
}

std::string DirectoryListEntry(const std::string& fullPath) {
  std::string path = fullPath;
  while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':'))
    path.pop_back();
  return ToUpper(path);
}
