/*
 * Reads in 4096-byte pieces until fread returns nothing, then asks ferror whether that was the end
 * or a failure.
 */
#include "whole_file.h"

#include <cstdio>

bool ReadWholeFile(const std::string& path, std::string& text, FileReadMode mode) {
  FILE* f = std::fopen(path.c_str(), mode == FileReadMode::Text ? "r" : "rb");
  if (!f) return false;
  char buf[4096];
  size_t n;
  text.clear();
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) text.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}
