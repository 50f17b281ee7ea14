// The extension that the exception field of the options turns a typed text into. Portable.
#pragma once
#include <string>

// Trimmed and upper case; of a text with a '.', what follows the last one, trimmed again
// ("MY.FILE.Txt" gives "TXT"). Empty when nothing is left.
std::string ExceptionFromText(const std::string& text);
