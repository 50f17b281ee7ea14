// Reading a whole file into memory.
#pragma once
#include <string>

enum class FileReadMode { Binary, Text };

// Reads the file at `path` into `text`; Text translates line ends as the C library does
// (on Windows CR LF becomes LF and Ctrl-Z ends the file). False when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& text,
                   FileReadMode mode = FileReadMode::Binary);
