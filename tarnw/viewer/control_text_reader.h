// A UTF-8 or UTF-16 file's text handed to the rich edit control's stream-in: as UTF-16
// units low byte first (the control's Unicode stream) or converted to the code page (a
// control without Unicode), in reads that never end between CR and LF nor inside a
// surrogate pair, whatever the pieces the file is read in. Portable.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "code_page.h"
#include "text_decoder.h"
#include "text_encoding.h"

enum class ControlForm { kUnicode, kCodePage };

// Reads up to size bytes of the file into buffer; returns how many, 0 at its end.
using ByteSource = std::function<size_t(unsigned char* buffer, size_t size)>;

class ControlTextReader {
 public:
  // cutShort: the source ends before the file does (a sequence cut there is dropped).
  ControlTextReader(TextEncoding encoding, ControlForm form, const CodePage& codePage, ByteSource source,
                    bool cutShort);
  // One read of the control: at most size bytes (at least 2) into buffer; 0 only at the end.
  size_t Read(char* buffer, size_t size);
  // Bytes of the file were no characters of its encoding (they show as U+FFFD).
  bool Replaced() const { return decoder_.Replaced(); }
  // Characters the code page lacks were shown as its default character.
  bool Lost() const { return lost_; }

 private:
  // Decodes until more than units are waiting or the file has ended.
  void Fill(size_t units);

  static constexpr size_t kBlockBytes = 64 * 1024;

  ControlForm form_;
  const CodePage& codePage_;
  ByteSource source_;
  bool cutShort_;
  TextDecoder decoder_;
  std::vector<unsigned char> block_;  // a piece of the file
  std::u16string pending_;  // decoded, from taken_ on not yet handed over
  size_t taken_ = 0;
  bool ended_ = false;
  bool lost_ = false;
};
