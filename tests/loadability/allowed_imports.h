// The imports the shipped programs may have: allowed_imports.txt, one "library function"
// per line, "needs-nt4" after the function for one that NT 3.51 lacks (the installer must
// start there), and "#" starting a comment.
#pragma once
#include <string>
#include <vector>

struct AllowedImport {
  std::string library;  // lower case
  std::string function;
  bool needsNt4 = false;
};

// False with the line's number and text when a line is not understood.
bool LoadAllowedImports(const std::string& path, std::vector<AllowedImport>& allowed,
                        std::string& error);
