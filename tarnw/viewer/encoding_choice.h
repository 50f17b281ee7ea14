// The encodings the user picks for a plain text file: their names, and the Save As
// dialog's entries that offer them. Portable.
#pragma once
#include <string>
#include <vector>

#include "text_encoding.h"

// "code page", "UTF-8", "UTF-8 with mark", "UTF-16 LE", "UTF-16 BE"; a UTF-16 form
// without its mark adds " without mark".
std::string EncodingName(TextEncoding encoding);

// The Save As entries of a plain text file: the extension's files in the code page, UTF-8,
// UTF-8 with mark and UTF-16 LE (and in the file's own encoding when it is none of these),
// then rich text.
struct SaveAsEntries {
  std::string filter;                   // in the "description|pattern|...||" form
  std::vector<TextEncoding> encodings;  // of the entries 1 to n; entry n + 1 is rich text
  unsigned long ownEntry = 1;           // 1-based: the file's own encoding, the default

  // The encoding of the chosen entry (1-based): the file's own for the rich text entry.
  TextEncoding Chosen(unsigned long entry) const;
};

SaveAsEntries PlainTextSaveAsEntries(const std::string& extension, TextEncoding own);
