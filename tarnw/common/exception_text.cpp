/*
 * Cuts typed text down to an upper-case extension; "a." gives an empty text.
 */
#include "exception_text.h"

#include "text.h"

std::string ExceptionFromText(const std::string& text) {
  std::string ext = ToUpper(Trim(text));
  size_t dot = ext.rfind('.');
  if (dot != std::string::npos) ext.erase(0, dot + 1);
  return Trim(ext);
}
