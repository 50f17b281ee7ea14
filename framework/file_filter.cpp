#include "file_filter.h"

#include <vector>

std::string DialogFilterString(const std::string& barFilter) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= barFilter.size()) {
    size_t bar = barFilter.find('|', start);
    std::string item = barFilter.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    if (item.empty()) break;
    items.push_back(item);
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  if (items.size() % 2) items.pop_back();
  std::string list;
  for (const std::string& item : items) {
    list += item;
    list += '\0';
  }
  list += '\0';
  if (items.empty()) list += '\0';
  return list;
}
