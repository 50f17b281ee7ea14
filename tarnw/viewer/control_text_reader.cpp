#include "control_text_reader.h"

#include <cstring>

#include "stream_cut.h"
#include "text_encoder.h"

ControlTextReader::ControlTextReader(TextEncoding encoding, ControlForm form, const CodePage& codePage,
                                     ByteSource source, bool cutShort)
    : form_(form), codePage_(codePage), source_(std::move(source)), cutShort_(cutShort), decoder_(encoding) {}

void ControlTextReader::Fill(size_t units) {
  if (taken_ > 0 && taken_ >= pending_.size() / 2) {
    pending_.erase(0, taken_);
    taken_ = 0;
  }
  block_.resize(kBlockBytes);
  while (!ended_ && pending_.size() - taken_ <= units) {
    const size_t got = source_(block_.data(), block_.size());
    if (got == 0) {
      ended_ = true;
      decoder_.Finish(cutShort_, pending_);
    } else {
      decoder_.Decode(block_.data(), got, pending_);
    }
  }
}

size_t ControlTextReader::Read(char* buffer, size_t size) {
  // A unit takes two bytes either way: UTF-16, or at most a double-byte character.
  size_t max = size / 2;
  for (;;) {
    Fill(max);
    const char16_t* units = pending_.data() + taken_;
    const size_t n = StreamCut(units, pending_.size() - taken_, max, !ended_);
    if (n == 0) return 0;
    std::string bytes;
    if (form_ == ControlForm::kUnicode) {
      TextEncoder controlUnits({TextForm::kUtf16Le, false}, codePage_);
      controlUnits.Encode(units, n, bytes);
      controlUnits.Finish(bytes);  // a surrogate without its partner goes too
    } else {
      bytes = codePage_.FromUnits(units, n, &lost_);
    }
    // A code page of longer characters than two bytes: fewer units at a time.
    if (bytes.size() > size && n > 1) {
      max = n / 2;
      continue;
    }
    const size_t handed = bytes.size() < size ? bytes.size() : size;
    std::memcpy(buffer, bytes.data(), handed);
    taken_ += n;
    if (handed > 0) return handed;  // none would look like the end
  }
}
