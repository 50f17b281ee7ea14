// What a Find search lists: the split specifications and the filter over attributes, last
// write time and size that every entry found by a specification must pass.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ole_date.h"

// Splits at ';' only, trims each part and keeps the non-empty ones, in order.
std::vector<std::string> SplitSpecifications(const std::string& text);
// What the Find and Grep windows say when that leaves none.
constexpr char kBadSpecificationsMessage[] = "ERROR : Error in Search Specifications";

constexpr uint64_t kNoUpperSize = UINT64_MAX;

// A size bound typed by the user, read like atoi (leading blanks, a sign, then digits up to
// the first other character) but in 64 bits: too large clamps, "-1" means no upper bound.
uint64_t ParseLowerSize(const std::string& text);
uint64_t ParseUpperSize(const std::string& text);

// The attributes of which a listed entry must carry at least one.
uint32_t FindAttributeMask(bool showHidden, bool showSystem, bool showReadOnly);

struct FindFilter {
  uint32_t attributeMask = 0;
  COleDateTime lower, upper;  // local time, both bounds included
  uint64_t lowerSize = 0;
  uint64_t upperSize = kNoUpperSize;

  bool Passes(uint32_t attributes, const COleDateTime& written, uint64_t size) const;
};
