// The sorted lists' order under Win32, over names of every kind, arriving in batches into a
// sorted store: the order written out is the one a list control with the sorted style gives
// the same names.
#include "sorted_list_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result_store.h"

namespace {

TEST(SortedListOrder, NamesOfEveryKindInTheSortedControlsOrder) {
  const std::vector<std::string> arrivals = {
      "b.txt", "B.txt", "a.txt", "A.TXT", "a.TXT", "_x", "-x", "x-y", "xy", "x_y", "x.y", "10.c",
      "9.c", "1.c", "~a", "#a", "a b", "ab", "\xe9t\xe9", "ete", "\xc9T\xc9", "zed", "\xe4pfel",
      "apfel", "Zed", "co-op", "coop", "c'est", "cest", "[a]", "a1", "a10", "a2", "a!", "!a",
      "\xff", "\x80x", "\xa0x", "Ab", "aB", "AB", "README", "\xdf", "ss", "SS", "st", "\xe6",
      "ae", "af", "README", "readme", "README"};
  // Equal names stand latest first (the arrival is the second cell).
  const std::vector<std::string> expected = {
      "\xa0x/37", "!a/34", "#a/15", "[a]/29", "_x/5", "~a/14", "\x80x/36", "1.c/13", "10.c/11",
      "9.c/12", "a b/16", "a!/33", "a.txt/2", "a.TXT/4", "A.TXT/3", "a1/30", "a10/31", "a2/32",
      "ab/17", "aB/39", "Ab/38", "AB/40", "ae/47", "\xe6/46", "af/48", "apfel/23",
      "\xe4pfel/22", "b.txt/0", "B.txt/1", "cest/28", "c'est/27", "coop/26", "co-op/25", "ete/19",
      "\xe9t\xe9/18", "\xc9T\xc9/20", "readme/50", "README/51", "README/49", "README/41", "ss/43",
      "\xdf/42", "SS/44", "st/45", "-x/6", "x.y/10", "x_y/9", "xy/8", "x-y/7", "\xff/35",
      "zed/21", "Zed/24"};
  for (size_t batch : {1, 7, 100}) {
    SCOPED_TRACE(batch);
    CResultStore store(2, &SortedListOrder);
    for (size_t i = 0; i < arrivals.size(); ++i) {
      ASSERT_TRUE(store.AppendRow(0));
      const std::string id = std::to_string(i);
      ASSERT_TRUE(store.SetCell(i, 0, arrivals[i].c_str(), arrivals[i].size()));
      ASSERT_TRUE(store.SetCell(i, 1, id.c_str(), id.size()));
      if ((i + 1) % batch == 0) store.ShowArrived(nullptr, 0, nullptr);
    }
    store.ShowArrived(nullptr, 0, nullptr);
    std::vector<std::string> got;
    for (size_t row = 0; row < store.Rows(); ++row)
      got.push_back(std::string(store.Cell(row, 0)) + "/" + store.Cell(row, 1));
    EXPECT_EQ(got, expected);
  }
}

}  // namespace
