// The line ends of a plain text file: the form that prevails in it, and a text written in
// one form. A line end is CR LF, a LF alone or a CR alone; in bytes of the code page or
// UTF-8, or in UTF-16 units.
#pragma once
#include <string>

enum class LineEndForm { kCrLf, kLf, kCr };

// The form most of the text's line ends have. On a tie CR LF goes before LF and LF before
// CR; a text without line ends counts as CR LF.
LineEndForm PrevailingLineEnd(const std::string& text);
LineEndForm PrevailingLineEnd(const std::u16string& text);
// The text with every line end written in form.
std::string WithLineEnds(const std::string& text, LineEndForm form);
std::u16string WithLineEnds(const std::u16string& text, LineEndForm form);
