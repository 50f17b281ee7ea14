// Files that the viewer must write back byte for byte when they are saved without an edit:
// every form of line end, none at the end, bytes the control might take for something else,
// and a CR LF at every position around the size of the control's reads. One table for
// every such test; add a row for each new kind of file.
#pragma once
#include <string>
#include <vector>

#include "text_encoding.h"

struct ByteIdentityFile {
  std::string name;
  std::string bytes;
  // UTF-8 and UTF-16 files: the encoding they are read in and the characters they hold.
  TextEncoding encoding = {};
  std::u16string characters = {};
};

// units as UTF-16 with the low (or high) byte first.
inline std::string Utf16Bytes(const std::u16string& units, bool lowFirst) {
  std::string bytes;
  for (char16_t u : units) {
    const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
    bytes += lowFirst ? low : high;
    bytes += lowFirst ? high : low;
  }
  return bytes;
}

inline std::vector<ByteIdentityFile> ByteIdentityFiles() {
  std::vector<ByteIdentityFile> files = {
      {"crlf", "first\r\nsecond\r\n\r\nfourth\r\n"},
      {"lf", "first\nsecond\n\nfourth\n"},
      {"cr", "first\rsecond\r\rfourth\r"},
      {"mixed", "crlf\r\nlf\ncr\rcrlf again\r\n"},
      {"no final line end", "one\r\ntwo"},
      {"lf then cr", "a\n\rb\n"},
      {"nul and ctrl-z", std::string("nul\0here\r\nctrl-z\x1a there\r\n\x1a", 26)},
      {"empty", ""},
      {"not UTF-8: the code page", "caf\xE9 and \xC3\xA9\r\n"},
      // Each encoding with and without its mark, characters outside the code page.
      {"UTF-8", "caf\xC3\xA9 \xCE\xB1\xCE\xB2\xCE\xB3\r\nsecond\r\n", {TextForm::kUtf8, false},
       u"caf\u00E9 \u03B1\u03B2\u03B3\r\nsecond\r\n"},
      {"UTF-8 with mark, LF", "\xEF\xBB\xBFna\xC3\xAFve\nline \xF0\x9F\x98\x80\n", {TextForm::kUtf8, true},
       u"na\u00EFve\nline \U0001F600\n"},
      {"UTF-8 mark alone", "\xEF\xBB\xBF", {TextForm::kUtf8, true}, u""},
      {"UTF-16 LE, CR LF", "\xFF\xFE" + Utf16Bytes(u"\u0394\u03B5\u03BB\u03C4\u03B1\r\n\U0001F600 x\r\n", true),
       {TextForm::kUtf16Le, true}, u"\u0394\u03B5\u03BB\u03C4\u03B1\r\n\U0001F600 x\r\n"},
      {"UTF-16 BE, LF, no final line end", "\xFE\xFF" + Utf16Bytes(u"caf\u00E9\nend", false),
       {TextForm::kUtf16Be, true}, u"caf\u00E9\nend"},
      {"UTF-16 units whose bytes are CR and LF", "\xFF\xFE" + Utf16Bytes(u"\u0D0A\u0A0D\r\n\u0D0D\r\n", true),
       {TextForm::kUtf16Le, true}, u"\u0D0A\u0A0D\r\n\u0D0D\r\n"},
      {"UTF-16 mark alone", "\xFF\xFE", {TextForm::kUtf16Le, true}, u""},
  };
  // A UTF-8 sequence across the control's read and the file's read, and a UTF-16 CR LF
  // across the control's read.
  for (size_t at : {4095u, 65535u}) {
    files.push_back({"UTF-8 sequence across " + std::to_string(at), std::string(at, 'a') + "\xC3\xA9\r\nb\r\n",
                     {TextForm::kUtf8, false}, std::u16string(at, u'a') + u"\u00E9\r\nb\r\n"});
  }
  for (size_t at : {2046u, 2047u, 2048u}) {
    const std::u16string text = std::u16string(at, u'a') + u"\r\n\u03B1\r\n";
    files.push_back({"UTF-16 CR LF at unit " + std::to_string(at), "\xFF\xFE" + Utf16Bytes(text, true),
                     {TextForm::kUtf16Le, true}, text});
  }
  // The control reads 4096 bytes at a time: a CR LF, a blank line and a lone CR at each
  // position across the end of the first and of the second read.
  for (size_t read : {4096u, 8192u}) {
    for (size_t at = read - 3; at <= read + 1; ++at) {
      const std::string lead(at, 'a');
      const std::string tail = "second line\r\nthird line\r\n";
      files.push_back({"crlf at " + std::to_string(at), lead + "\r\n" + tail});
      files.push_back({"blank line at " + std::to_string(at), lead + "\r\n\r\n" + tail});
      files.push_back({"lone cr at " + std::to_string(at), lead + "\rx\r\n"});
      files.push_back({"lf at " + std::to_string(at), lead + "\nsecond\n"});
    }
  }
  return files;
}
