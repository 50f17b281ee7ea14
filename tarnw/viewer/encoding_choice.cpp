/*
 * Offers a plain text file's possible encodings as Save As entries and maps the picked entry back
 * to an encoding. The filter text and the encodings vector are built in the same order, so an
 * entry's 1-based number is its vector position plus one.
 */
#include "encoding_choice.h"

#include "text.h"
#include "viewer_text.h"

std::string EncodingName(TextEncoding encoding) {
  switch (encoding.form) {
    case TextForm::kCodePage: return "code page";
    case TextForm::kUtf8: return encoding.mark ? "UTF-8 with mark" : "UTF-8";
    case TextForm::kUtf16Le: return encoding.mark ? "UTF-16 LE" : "UTF-16 LE without mark";
    case TextForm::kUtf16Be: return encoding.mark ? "UTF-16 BE" : "UTF-16 BE without mark";
  }
  return std::string();
}

TextEncoding SaveAsEntries::Chosen(unsigned long entry) const {
  // Entry 0 and the rich text entry n + 1 both miss the range and get the file's own encoding.
  if (entry >= 1 && entry <= encodings.size()) return encodings[entry - 1];
  return encodings[ownEntry - 1];
}

SaveAsEntries PlainTextSaveAsEntries(const std::string& extension, TextEncoding own) {
  SaveAsEntries entries;
  entries.encodings = {{TextForm::kCodePage, false},
                       {TextForm::kUtf8, false},
                       {TextForm::kUtf8, true},
                       {TextForm::kUtf16Le, true}};
  size_t at = 0;
  while (at < entries.encodings.size() && entries.encodings[at] != own) ++at;
  // Own UTF-8 without mark stops at 1 and gives entry 2; own UTF-16 BE matches none of the four,
  // is appended and becomes entry 5.
  if (at == entries.encodings.size()) entries.encodings.push_back(own);
  entries.ownEntry = static_cast<unsigned long>(at + 1);
  // Without an extension the entries take every name.
  const std::string files = extension.empty() ? "Text Files" : extension + " Files";
  const std::string pattern = extension.empty() ? "*.*" : "*." + extension;
  for (TextEncoding encoding : entries.encodings)
    entries.filter += Format("%s, %s (%s)|%s|", files.c_str(), EncodingName(encoding).c_str(), pattern.c_str(),
                             pattern.c_str());
  entries.filter += SaveAsFilter(std::string());
  return entries;
}
