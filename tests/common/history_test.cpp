// The history rules and FindInHistory, against a combo box stand-in that ignores case
// when it looks for an item, as the real one does.
#include <gtest/gtest.h>

#include <vector>

#include "fake_history_box.h"
#include "history.h"

namespace {

// Checks that recording a text changes the list of entries and its combo box in step. The
// constructor appends the entries to both in the order given, so the first one is the head. The
// recording tests then compare the list with the box's items, while the lookup test needs the list
// alone.
struct History {
  HistoryList list;
  FakeBox box;
  History(std::initializer_list<std::string> entries) {
    for (const std::string& e : entries) AppendToHistory(list, box, e);
  }
  std::vector<std::string> Entries() const { return {list.begin(), list.end()}; }
};

using V = std::vector<std::string>;

TEST(History, FindInHistoryIsExactAndCaseSensitive) {
  // C:\B stands at 1 and 3 and the lookup stops at the first; c:\b is a separate entry at 2.
  History h{"C:\\A", "C:\\B", "c:\\b", "C:\\B"};
  EXPECT_EQ(std::distance(h.list.begin(), FindInHistory(h.list, "C:\\B")), 1);
  EXPECT_EQ(std::distance(h.list.begin(), FindInHistory(h.list, "c:\\b")), 2);
  EXPECT_EQ(FindInHistory(h.list, "C:\\"), h.list.end());
  EXPECT_EQ(FindInHistory(h.list, "c:\\a"), h.list.end());
}

TEST(History, RecordingMovesAnEarlierCopyToTheHeadAndSelectsIt) {
  struct Case {
    const char* name;
    History start;
    std::string text;
    int max;
    V expected;
  } cases[] = {
      {"new entry", {"C:\\A", "C:\\B"}, "C:\\C", 50, {"C:\\C", "C:\\A", "C:\\B"}},
      {"earlier copy", {"C:\\A", "C:\\B", "C:\\C"}, "C:\\B", 50, {"C:\\B", "C:\\A", "C:\\C"}},
      {"already first", {"C:\\A", "C:\\B"}, "C:\\A", 50, {"C:\\A", "C:\\B"}},
      {"full: oldest goes", {"C:\\A", "C:\\B", "C:\\C"}, "C:\\D", 3, {"C:\\D", "C:\\A", "C:\\B"}},
      {"full, copy: nothing lost", {"C:\\A", "C:\\B", "C:\\C"}, "C:\\C", 3,
       {"C:\\C", "C:\\A", "C:\\B"}},
      {"empty", {}, "C:\\A", 50, {"C:\\A"}},
      {"maximum 0", {}, "C:\\A", 0, {}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier copy leaves before the maximum counts: recording C:\C in the full A, B, C gives
    // C, A, B. With maximum 0 nothing is kept and nothing is selected.
    RecordInHistory(c.start.list, c.start.box, c.text, c.max);
    EXPECT_EQ(c.start.Entries(), c.expected);
    EXPECT_EQ(c.start.box.items, c.expected) << "the combo box mirrors the list";
    EXPECT_EQ(c.start.box.selected, c.expected.empty() ? -1 : 0);
  }
}

TEST(History, AnEntryWithoutItsComboItemStays) {
  History h{"C:\\A", "C:\\B"};
  h.box.items = {"C:\\A"};  // the item of C:\B is gone
  RecordInHistory(h.list, h.box, "C:\\B", 50);
  // Without a matching item in the box the old entry is not removed, so the list holds C:\B twice
  // and the box once.
  EXPECT_EQ(h.Entries(), (V{"C:\\B", "C:\\A", "C:\\B"}));
  EXPECT_EQ(h.box.items, (V{"C:\\B", "C:\\A"}));
}

TEST(History, RecordingAtTheMaximumDropsTheOldest) {
  History h{};
  // P0 to P49 fill the list exactly, newest first, so P0 is last and the next to go.
  for (int i = 0; i < 50; ++i) RecordInHistory(h.list, h.box, "P" + std::to_string(i), 50);
  ASSERT_EQ(h.list.size(), 50u);
  RecordInHistory(h.list, h.box, "NEW", 50);
  EXPECT_EQ(h.list.size(), 50u);
  EXPECT_EQ(h.list.front(), "NEW");
  EXPECT_EQ(h.list.back(), "P1") << "P0, the oldest, went";
  EXPECT_EQ(h.box.items.back(), "P1");
}

TEST(History, AssociatedPathIsAddedWithoutSearchOrTrim) {
  History h{"C:\\A.DOC", "C:\\B.DOC"};
  RecordAssociatedPath(h.list, h.box, "C:\\B.DOC");
  RecordAssociatedPath(h.list, h.box, "C:\\C.DOC");
  // The C:\B.DOC already at the end stays, so two entries become four.
  EXPECT_EQ(h.Entries(), (V{"C:\\C.DOC", "C:\\B.DOC", "C:\\A.DOC", "C:\\B.DOC"}));
  EXPECT_EQ(h.box.items, h.Entries());
  EXPECT_EQ(h.box.selected, 0);
}

}  // namespace
