/*
 * Loads a string resource of the running executable, cut at 255 characters, and puts arg in place
 * of its first %s.
 */
#include "print_text.h"

#include <windows.h>

std::string PrintText(unsigned id, const std::string& arg) {
  char buf[256] = {};
  int n = ::LoadStringA(GetModuleHandleA(nullptr), id, buf, sizeof(buf));
  std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, arg);
  return text;
}
