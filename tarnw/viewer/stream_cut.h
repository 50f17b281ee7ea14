// Where a read handed to the rich edit control's stream-in may end. The control takes a
// read that ends between CR and LF for two line ends, and one that ends inside a
// surrogate pair for two broken characters. Portable.
#pragma once
#include <cstddef>

#include "text_encoding.h"

// How many of the available units one read takes, at most max: all of them when no more
// follow and they fit; otherwise never a CR whose LF would be left over, nor the first half
// of a pair. more: units follow the available ones that are not known yet. A read takes
// at least one unit, so that it never looks like the end.
inline size_t StreamCut(const char16_t* units, size_t available, size_t max, bool more) {
  if (available == 0 || max == 0) return 0;
  size_t n = available < max ? available : max;
  const bool followed = n < available || more;
  if (!followed) return n;
  const bool seen = n < available;  // the unit after the cut is known
  const char16_t last = units[n - 1];
  const bool splitsLine = last == u'\r' && (!seen || units[n] == u'\n');
  const bool splitsPair = IsHighSurrogate(last) && (!seen || IsLowSurrogate(units[n]));
  if ((splitsLine || splitsPair) && n > 1) --n;
  return n;
}
