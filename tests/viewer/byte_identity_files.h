// Files that the viewer must write back byte for byte when they are saved without an edit:
// every form of line end, none at the end, bytes the control might take for something else,
// and a CR LF at every position around the size of the control's reads. One table for
// every such test; add a row for each new kind of file.
#pragma once
#include <string>
#include <vector>

struct ByteIdentityFile {
  std::string name;
  std::string bytes;
};

inline std::vector<ByteIdentityFile> ByteIdentityFiles() {
  std::vector<ByteIdentityFile> files = {
      {"crlf", "first\r\nsecond\r\n\r\nfourth\r\n"},
      {"lf", "first\nsecond\n\nfourth\n"},
      {"cr", "first\rsecond\r\rfourth\r"},
      {"mixed", "crlf\r\nlf\ncr\rcrlf again\r\n"},
      {"no final line end", "one\r\ntwo"},
      {"lf then cr", "a\n\rb\n"},
      {"nul and ctrl-z", std::string("nul\0here\r\nctrl-z\x1a there\r\n\x1a", 29)},
      {"empty", ""},
  };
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
