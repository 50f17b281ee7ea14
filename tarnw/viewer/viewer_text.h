// The viewer's texts and numbers that need no window: status panes, title, default tab
// stops, go-to-line numbers and the Save As extension and filter. Portable.
#pragma once
#include <string>

// "Line %d (%d%%)": the 1-based line and its share of the lines, in 64 bits so that no
// long file overflows.
std::string LinePaneText(long line, long lines);
// "%d Bytes" below 1024 characters, otherwise "%.2f Kb".
std::string SizePaneText(long characters);
// "NAME - DIR" for a path with a backslash, otherwise the whole path.
std::string ViewerTitle(const std::string& path);

// The 32 default tab stops in twips: every spacesPerTab characters of charWidthInches,
// each position written with five decimals and read back as a measurement.
void DefaultTabStops(int spacesPerTab, double charWidthInches, long tabs[32]);

// A go-to-line text read as a decimal number, clamped to the int range (atoi's reading).
int GotoLineNumber(const char* text);
// The 0-based line of a 1-based line number: 0 for anything below 1.
int GotoLineIndex(int line);

// The extension that Save As proposes: the text after the last dot of the file name
// (never of a folder), trimmed; empty without one.
std::string SaveAsExtension(const std::string& path);
// The Save As filter for that extension, rich text last.
std::string SaveAsFilter(const std::string& extension);
// Whether a chosen name asks for rich text: its extension is RTF, case ignored.
bool IsRichTextName(const std::string& path);
