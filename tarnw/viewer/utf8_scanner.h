// UTF-8 read one byte at a time, as the Unicode standard bounds it: no overlong forms, no
// surrogates, nothing above U+10FFFF. Each ill-formed part (the longest start of a
// sequence that could still have become valid, or one stray byte) counts once. Portable.
#pragma once
#include <cstddef>

// What a scanner reports for one ill-formed part (it reports characters as themselves).
constexpr char32_t kIllFormed = 0xFFFFFFFF;

class Utf8Scanner {
 public:
  // Feeds bytes; emit(char32_t) is called for every character and every ill-formed part.
  // A sequence cut at the end of data waits for the next call.
  template <class Emit>
  void Feed(const unsigned char* data, size_t size, Emit&& emit) {
    for (size_t i = 0; i < size; ++i) {
      const unsigned char b = data[i];
      if (needed_ > 0) {
        if (b >= low_ && b <= high_) {
          point_ = (point_ << 6) | (b & 0x3F);
          low_ = 0x80;
          high_ = 0xBF;
          if (--needed_ == 0) emit(point_);
          continue;
        }
        // The sequence ends here; the byte starts afresh.
        needed_ = 0;
        emit(kIllFormed);
      }
      Start(b, emit);
    }
  }
  // Whether a sequence is waiting for more bytes.
  bool InSequence() const { return needed_ > 0; }
  // Ends the bytes: a waiting sequence is one ill-formed part.
  template <class Emit>
  void Finish(Emit&& emit) {
    if (needed_ == 0) return;
    needed_ = 0;
    emit(kIllFormed);
  }
  // Drops a waiting sequence (the bytes were cut short on purpose).
  void Drop() { needed_ = 0; }

 private:
  template <class Emit>
  void Start(unsigned char b, Emit& emit) {
    low_ = 0x80;
    high_ = 0xBF;
    if (b < 0x80) {
      emit(static_cast<char32_t>(b));
      return;
    }
    if (b >= 0xC2 && b <= 0xDF) {
      needed_ = 1;
      point_ = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      needed_ = 2;
      point_ = b & 0x0F;
      if (b == 0xE0) low_ = 0xA0;   // below: overlong
      if (b == 0xED) high_ = 0x9F;  // above: surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      needed_ = 3;
      point_ = b & 0x07;
      if (b == 0xF0) low_ = 0x90;   // below: overlong
      if (b == 0xF4) high_ = 0x8F;  // above: past U+10FFFF
    } else {
      emit(kIllFormed);  // a continuation byte alone, C0, C1 or F5 to FF
    }
  }

  int needed_ = 0;  // continuation bytes still to come
  char32_t point_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;  // bounds of the next continuation byte
};
