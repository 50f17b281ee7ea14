/*
 * Turns the typed Find fields into values and tests found entries against them. Both size parsers
 * share ReadNumber, which reports the sign apart from the magnitude so that each bound can treat
 * negatives in its own way. FindFilter::Passes requires the attributes, the date and the size to
 * fit together.
 */
#include "find_criteria.h"

namespace {

const char kBlanks[] = " \t\r\n\v\f";

std::string Trimmed(const std::string& text) {
  std::string::size_type first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// atoi's reading with the result clamped to 64 bits; `negative` tells a leading '-'.
uint64_t ReadNumber(const std::string& text, bool& negative, bool& any) {
  std::string::size_type at = text.find_first_not_of(kBlanks);
  negative = false;
  any = false;
  if (at == std::string::npos) return 0;
  // The index steps over either sign, but only '-' sets negative.
  if (text[at] == '-' || text[at] == '+') negative = text[at++] == '-';
  uint64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    any = true;
    unsigned digit = unsigned(text[at] - '0');
    // Tested before multiplying, so the product cannot wrap: at UINT64_MAX / 10 a digit 5 still
    // fits, while 6 clamps. Once clamped, the value stays there for the remaining digits.
    value = value > (UINT64_MAX - digit) / 10 ? UINT64_MAX : value * 10 + digit;
  }
  return value;
}

}  // namespace

std::vector<std::string> SplitSpecifications(const std::string& text) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type cut = text.find(';', start);
    std::string part = Trimmed(text.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    if (!part.empty()) parts.push_back(part);
    if (cut == std::string::npos) return parts;
    // After a trailing ';' start equals the length, which substr accepts; the empty part is
    // dropped.
    start = cut + 1;
  }
}

uint64_t ParseLowerSize(const std::string& text) {
  bool negative, any;
  uint64_t value = ReadNumber(text, negative, any);
  return negative ? 0 : value;
}

uint64_t ParseUpperSize(const std::string& text) {
  bool negative, any;
  uint64_t value = ReadNumber(text, negative, any);
  // Blank text means no bound, but text without digits such as "abc" reads as 0 and admits only
  // empty files.
  if (Trimmed(text).empty()) return kNoUpperSize;
  // Any negative number was a huge bound in 32 bits: "-1" keeps meaning none.
  return negative && value != 0 ? kNoUpperSize : (negative ? 0 : value);
}

uint32_t FindAttributeMask(bool showHidden, bool showSystem, bool showReadOnly) {
  uint32_t mask = 0x20 | 0x80 | 0x100 | 0x800;  // archive, normal, temporary, compressed
  if (showHidden) mask |= 0x2;
  if (showSystem) mask |= 0x4;
  if (showReadOnly) mask |= 0x1;
  return mask;
}

bool FindFilter::Passes(uint32_t attributes, const COleDateTime& written, uint64_t size) const {
  // A plain directory (0x10) shares no bit with the masks FindAttributeMask builds and fails here.
  if (!(attributes & attributeMask)) return false;
  // A bound that did not parse rejects every entry instead of leaving that side open.
  const auto valid = COleDateTime::valid;
  if (written.GetStatus() != valid || lower.GetStatus() != valid || upper.GetStatus() != valid)
    return false;
  if (written < lower || upper < written) return false;
  return lowerSize <= size && size <= upperSize;
}
