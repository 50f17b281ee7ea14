// Whole-text transfers into and out of a rich edit control, as plain text or rich text.
// Reader and writer may throw (file errors): the exception is held while the control
// finishes and thrown again to the caller, never through the control's code.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Reads up to size bytes into buffer; returns how many (0 at the end).
using StreamReader = std::function<size_t(char* buffer, size_t size)>;
// Writes size bytes.
using StreamWriter = std::function<void(const char* data, size_t size)>;

// Replaces the control's whole text. The text limit is raised first, so that no file is
// cut at the control's default of 32K characters; no read handed to the control ends
// between a CR and its LF. Plain text takes the paragraph format the old text ended with
// (an empty control's, where tab stops were set before the load). Returns the characters
// read.
long StreamIntoRichEdit(HWND edit, bool rtf, const StreamReader& read);
// Writes the whole text out.
void StreamOutOfRichEdit(HWND edit, bool rtf, const StreamWriter& write);

// The same as UTF-16 units, low byte first (RichEdit 2.0 and later); here the reader keeps
// each CR LF within one read.
long StreamUnicodeIntoRichEdit(HWND edit, const StreamReader& read);
void StreamUnicodeOutOfRichEdit(HWND edit, const StreamWriter& write);

// Conveniences over strings (tests, small texts).
long SetRichEditText(HWND edit, bool rtf, const std::string& text);
std::string GetRichEditText(HWND edit, bool rtf);
