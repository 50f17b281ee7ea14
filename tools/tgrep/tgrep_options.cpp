/*
 * Turns argv into a filled TgrepOptions in one pass over the arguments. Options may be clustered
 * and mixed with operands until --, after which everything is an operand. Which operands are
 * directories is settled only after the pass, because a late -e makes the first operand a
 * directory instead of the pattern. An error ends the parse at once and may leave options half
 * filled.
 */
#include "tgrep_options.h"

#include <cctype>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#endif

namespace {

// Digits only: a sign, a blank or an empty text is refused. The cast is needed because isdigit is
// undefined for negative char values.
bool IsCount(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::string AbsoluteDirectory(const std::string& directory) {
#ifdef _WIN32
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(directory.c_str(), sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) return directory;
  std::string path(full, n);
  if (path.size() > 3 && path.back() == '\\') path.pop_back();
  return path;
#else
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(directory, error);
  if (error) return directory;
  std::string text = path.lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
#endif
}

std::string ParseTgrepOptions(int argc, char** argv, TgrepOptions& options) {
  bool havePattern = false;
  std::vector<std::string> operands;
  int i = 1;
  for (; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) {
      ++i;
      break;
    }
    if (arg[0] != '-' || arg[1] == '\0') {
      operands.push_back(arg);
      continue;
    }
    for (const char* p = arg + 1; *p; ++p) {
      const char option = *p;
      // option is never the terminating zero here, which strchr would find in any string.
      if (std::strchr("ABge", option)) {
        // The value is the rest of this argument or the next one.
        std::string value;
        if (p[1]) {
          value = p + 1;
        } else if (i + 1 < argc) {
          // Stepping i keeps the outer loop from reading the value as an argument of its own: -iA
          // 3 sets ignoreCase, then afterContext to 3.
          value = argv[++i];
        } else {
          return std::string("option -") + option + " needs a value";
        }
        if ((option == 'A' || option == 'B') && !IsCount(value))
          return std::string("option -") + option + " needs a number of lines, not '" + value + "'";
        if (option == 'A') options.afterContext = value;
        if (option == 'B') options.beforeContext = value;
        if (option == 'g') options.masks.push_back(value);
        if (option == 'e') {
          // Repeated patterns are joined by newlines. havePattern, not the text, tells whether -e
          // was seen, so an empty value counts too.
          if (havePattern) options.pattern += '\n';
          options.pattern += value;
          havePattern = true;
        }
        break;
      }
      switch (option) {
        case 'F': options.algorithm = "F-Grep"; break;
        case 'G': options.algorithm = "GNU E-Grep"; break;
        case 'E': options.algorithm = "POSIX E-Grep"; break;
        case 'i': options.ignoreCase = true; break;
        case 'w': options.words = true; break;
        case 'x': options.lines = true; break;
        case 'v': options.invert = true; break;
        case 'c': options.count = true; break;
        case 'l': options.filesWithMatches = true; break;
        case 'L': options.filesWithoutMatch = true; break;
        case 's': options.suppressErrors = true; break;
        case 'r': options.recurse = true; break;
        default: return std::string("unknown option -") + option;
      }
    }
  }
  for (; i < argc; ++i) operands.push_back(argv[i]);
  size_t first = 0;
  if (!havePattern) {
    if (operands.empty()) return "no pattern given";
    options.pattern = operands[0];
    first = 1;
  }
  if (first >= operands.size()) return "no directory given";
  for (size_t d = first; d < operands.size(); ++d)
    options.directories.push_back(AbsoluteDirectory(operands[d]));
  if (options.masks.empty()) options.masks.push_back("*.*");
  return std::string();
}
