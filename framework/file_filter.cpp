/*
 * Splits a bar-separated filter into trimmed items, groups them in pairs, and joins pairs again
 * with bars or, for the system dialogs, with nulls.
 */
#include "file_filter.h"

#include "text.h"

std::vector<FilterPair> ParseFilterPairs(const std::string& filter) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < filter.size()) {
    size_t bar = filter.find('|', start);
    std::string item =
        Trim(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (item.empty()) break;
    items.push_back(item);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  std::vector<FilterPair> pairs;
  // Stops before an unpaired last item: "Text|*.txt|All" gives one pair, Text with *.txt.
  for (size_t i = 0; i + 1 < items.size(); i += 2) pairs.push_back({items[i], items[i + 1]});
  return pairs;
}

std::string BuildFilterString(const std::vector<FilterPair>& pairs) {
  std::string filter;
  for (const FilterPair& p : pairs) filter += p.description + '|' + p.pattern + '|';
  return filter + '|';
}

std::string DialogFilterString(const std::string& barFilter) {
  std::string list;
  for (const FilterPair& p : ParseFilterPairs(barFilter)) {
    list += p.description;
    list += '\0';
    list += p.pattern;
    list += '\0';
  }
  list += '\0';
  // Without pairs the list holds one null so far, and the dialogs need two to see its end.
  if (list.size() == 1) list += '\0';
  return list;
}
