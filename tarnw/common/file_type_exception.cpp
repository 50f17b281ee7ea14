/*
 * Reduces typed text to its bare extension, so " .tar.gz " becomes "GZ".
 */
#include "file_type_exception.h"

#include "text.h"

std::string ReadFileTypeException(const std::string& text) {
  std::string ext = ToUpper(Trim(text));
  size_t dot = ext.rfind('.');
  if (dot != std::string::npos) ext.erase(0, dot + 1);
  return Trim(ext);
}
