// A file-type exception: the extension the launcher does not open through its association,
// read from what was typed in the options' exception field. Portable.
#pragma once
#include <string>

// Trimmed and upper case; of a text with a '.', what follows the last one, trimmed again
// ("MY.FILE.Txt" gives "TXT"). Empty when nothing is left.
std::string ReadFileTypeException(const std::string& text);
