// One result row of the Grep window, made from one item of the grep engine.
#pragma once
#include <string>

enum class GrepRowKind {
  Line,      // path|line|offset|text
  Count,     // path|count
  FileName,  // path
  Error,     // "<engine>: <path>: (<error number>)": no path, never opened
};

struct GrepRow {
  GrepRowKind kind = GrepRowKind::FileName;
  std::string fileName;   // column "FileName"
  std::string lineText;   // column "Line": line number or count, the offset when shown
  std::string contents;   // column "Line Contents", tabs as two spaces
  std::string directory;  // column "Path"
};

// Parses an engine item. With showByteOffset the Line column gets " (<offset>)".
GrepRow ParseGrepItem(const std::string& item, bool showByteOffset);

// The line a row opens its file at: the number the Line column starts with
// (a count row's count, 0 for none).
int GrepRowOpenLine(const GrepRow& row);
