// The line ends of a plain text file: the form that prevails in it, and a text written in
// one form. A line end is CR LF, a LF alone or a CR alone.
#pragma once
#include <string>

enum class LineEndForm { kCrLf, kLf, kCr };

// The form most of the text's line ends have. On a tie CR LF goes before LF and LF before
// CR; a text without line ends counts as CR LF.
LineEndForm PrevailingLineEnd(const std::string& text);
// The text with every line end written in form.
std::string WithLineEnds(const std::string& text, LineEndForm form);
