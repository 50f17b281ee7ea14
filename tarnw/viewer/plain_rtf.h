// Plain text written as rich text with every character kept: those beyond ASCII as
// Unicode escapes with "?" for readers that know none. Portable.
#pragma once
#include <string>

// text in the font face of height twips; each line end (CR LF, CR or LF) a paragraph end.
std::string PlainTextAsRtf(const std::u16string& text, const std::string& face, long twips);
