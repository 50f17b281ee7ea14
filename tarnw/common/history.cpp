/*
 * Records texts newest first, making each insertion in both the list and the combo box;
 * RecordMostRecentItem works on the box alone.
 */
#include "history.h"

HistoryList::iterator FindInHistory(HistoryList& list, const std::string& text) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == text) return it;
  return list.end();
}

void RecordInHistory(HistoryList& list, IHistoryBox& box, const std::string& text,
                     int maxEntries) {
  auto found = FindInHistory(list, text);
  if (found != list.end()) {
    // The combo box ignores case, the list does not: an entry without its item stays.
    int item = box.FindStringExact(text);
    if (item >= 0) {
      box.DeleteString(item);
      list.erase(found);
    }
  }
  list.push_front(text);
  box.InsertString(0, text);
  box.SetCurSel(0);
  // Compared as signed, since a negative limit would turn huge against an unsigned size. At most
  // one entry goes per call: 5 entries with a limit of 3 become 6, then 5 again.
  if (static_cast<long long>(list.size()) > maxEntries) {
    list.pop_back();
    int count = box.GetCount();
    if (count > 0) box.DeleteString(count - 1);
  }
}

void RecordAssociatedPath(HistoryList& list, IHistoryBox& box, const std::string& path) {
  list.push_front(path);
  box.InsertString(0, path);
  box.SetCurSel(0);
}

void AppendToHistory(HistoryList& list, IHistoryBox& box, const std::string& text) {
  list.push_back(text);
  box.AddString(text);
}

void RecordMostRecentItem(IHistoryBox& box, const std::string& text, int maxItems) {
  const int found = box.FindStringExact(text);
  // Deleted before the insertion, which would shift the found index by one.
  if (found >= 0) box.DeleteString(found);
  box.InsertString(0, text);
  if (box.GetCount() > maxItems) box.DeleteString(box.GetCount() - 1);
}
