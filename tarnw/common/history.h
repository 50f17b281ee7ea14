// The directory and path histories of the bar: a list of texts, most recent first, that
// mirrors the list of a combo box item for item; and the histories kept in a combo box only. Portable; the combo box is reached
// through IHistoryBox so the rules can be tested without a window.
#pragma once
#include <list>
#include <string>

using HistoryList = std::list<std::string>;

// The combo box side of a history.
class IHistoryBox {
 public:
  virtual ~IHistoryBox() = default;
  // The index of the item equal to text, case ignored, or -1.
  virtual int FindStringExact(const std::string& text) const = 0;
  virtual void InsertString(int index, const std::string& text) = 0;
  virtual void AddString(const std::string& text) = 0;
  virtual void DeleteString(int index) = 0;
  virtual int GetCount() const = 0;
  virtual void SetCurSel(int index) = 0;
};

// The first entry equal to text (exact, case-sensitive), or list.end().
HistoryList::iterator FindInHistory(HistoryList& list, const std::string& text);

// Records text as the most recent entry: an earlier copy goes when its combo box item is
// found, the text becomes entry and item 0 (selected), and the oldest entry goes when the
// list holds more than maxEntries.
void RecordInHistory(HistoryList& list, IHistoryBox& box, const std::string& text,
                     int maxEntries);

// Records a path opened by the program registered for its type: added at the head and
// selected, without looking for an earlier copy and without trimming.
void RecordAssociatedPath(HistoryList& list, IHistoryBox& box, const std::string& path);

// The rule of the lists that live in their combo box only (the Find and Grep windows'
// specifications, the viewer's search texts): an item equal to text (case ignored) goes,
// text becomes item 0, and the last item goes when the box holds more than maxItems.
void RecordMostRecentItem(IHistoryBox& box, const std::string& text, int maxItems);

// Appends a stored entry at the end of the list and of the combo box.
void AppendToHistory(HistoryList& list, IHistoryBox& box, const std::string& text);
