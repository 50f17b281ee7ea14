/*
 * Window-free helpers that turn viewer state into display text and user text into numbers. The
 * Save As functions build on each other: SaveAsExtension isolates the extension, and
 * IsRichTextName compares it with RTF.
 */
#include "viewer_text.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "measure.h"
#include "text.h"

std::string LinePaneText(long line, long lines) {
  long long share = lines > 0 ? static_cast<long long>(line) * 100 / lines : 0;
  return Format("Line %ld (%lld%%)", line, share);
}

std::string SizePaneText(long characters) {
  if (characters < 1024) return Format("%ld Bytes", characters);
  return Format("%.2f Kb", static_cast<double>(characters) / 1024.0);
}

std::string ViewerTitle(const std::string& path) {
  size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1) + " - " + path.substr(0, slash);
}

void DefaultTabStops(int spacesPerTab, double charWidthInches, long tabs[32]) {
  double position = 0;
  for (int k = 0; k < 32; ++k) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.5f", position);
    int twips = 0;
    // Text that cannot be read as a measurement leaves a stop of 0, so all 32 entries are set.
    tabs[k] = ParseMeasurement(text, &twips) ? twips : 0;
    position += spacesPerTab * charWidthInches;
  }
}

int GotoLineNumber(const char* text) {
  long long n = std::strtoll(text ? text : "", nullptr, 10);
  // strtoll stops at the first character that is no digit and gives 0 when there is no number.
  if (n > INT_MAX) return INT_MAX;
  if (n < INT_MIN) return INT_MIN;
  return static_cast<int>(n);
}

int GotoLineIndex(int line) { return line > 1 ? line - 1 : 0; }

std::string SaveAsExtension(const std::string& path) {
  size_t name = path.find_last_of("\\/:");
  name = name == std::string::npos ? 0 : name + 1;
  size_t dot = path.rfind('.');
  // A dot before the name belongs to a folder: in C:\a.b\readme the dot is at 4 and the name
  // starts at 7, so there is no extension.
  if (dot == std::string::npos || dot < name) return std::string();
  return Trim(path.substr(dot + 1));
}

std::string SaveAsFilter(const std::string& extension) {
  std::string filter;
  if (!extension.empty())
    filter = Format("%s Files (*.%s)|*.%s|", extension.c_str(), extension.c_str(), extension.c_str());
  return filter + "Rich Text Format (*.RTF)|*.RTF||";
}

bool IsRichTextName(const std::string& path) {
  std::string ext = SaveAsExtension(path);
  return ext.size() == 3 && std::toupper(static_cast<unsigned char>(ext[0])) == 'R' &&
         std::toupper(static_cast<unsigned char>(ext[1])) == 'T' &&
         std::toupper(static_cast<unsigned char>(ext[2])) == 'F';
}
