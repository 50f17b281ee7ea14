// The result store: cells as set, arrivals made visible in arrival or sorted order with the
// followed positions, growth to a million rows against the store's own accounting, and the
// limits.
#include "result_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using V = std::vector<std::string>;

int ByteOrder(const char* a, const char* b) { return std::strcmp(a, b); }

bool Add(CResultStore& store, const V& cells, intptr_t data = 0) {
  if (!store.AppendRow(data)) return false;
  const size_t row = store.Rows() - 1;
  for (size_t c = 0; c < cells.size(); ++c)
    if (!store.SetCell(row, static_cast<int>(c), cells[c].c_str(), cells[c].size())) return false;
  return true;
}

V Column(const CResultStore& store, int column, size_t rows) {
  V texts;
  for (size_t row = 0; row < rows; ++row) texts.push_back(store.Cell(row, column));
  return texts;
}

TEST(ResultStore, CellsComeBackAsSetCutToWhatAListGivesBack) {
  CResultStore store(3, nullptr);
  const std::string longest(CResultStore::kMaxCellChars, 'L');
  const std::string high = "\xe9t\xe9 \xff\x80";
  struct Row {
    V set, expected;
    intptr_t data;
  } rows[] = {
      {{"a.txt", "C:\\DATA", "12"}, {"a.txt", "C:\\DATA", "12"}, 7},
      {{"", "", ""}, {"", "", ""}, 0},
      {{longest + "beyond", longest, "x"}, {longest, longest, "x"}, -1},
      {{std::string("nul\0after", 9), high, "  padded "}, {"nul", high, "  padded "}, 3},
      // Cells equal to the row before's and cells that only begin like them.
      {{"nul", high + "more", "  padded"}, {"nul", high + "more", "  padded"}, 4},
      {{"nu", high, "  padded "}, {"nu", high, "  padded "}, 5},
  };
  for (const Row& r : rows) ASSERT_TRUE(Add(store, r.set, r.data));
  store.ShowArrived(nullptr, 0, nullptr);
  ASSERT_EQ(store.Rows(), std::size(rows));
  for (size_t i = 0; i < std::size(rows); ++i) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(store.Cell(i, c), rows[i].expected[c]) << i << "," << c;
    EXPECT_EQ(store.ItemData(i), rows[i].data) << i;
  }
  // Set again, the cell takes the new text; the row that shared the old one keeps it.
  EXPECT_TRUE(store.SetCell(3, 1, "new", 3));
  EXPECT_STREQ(store.Cell(3, 1), "new");
  EXPECT_EQ(store.Cell(5, 1), high);
  EXPECT_TRUE(store.SetItemData(0, 99));
  EXPECT_EQ(store.ItemData(0), 99);
  // What does not exist.
  EXPECT_FALSE(store.SetCell(6, 0, "x", 1));
  EXPECT_FALSE(store.SetCell(0, 3, "x", 1));
  EXPECT_FALSE(store.SetItemData(6, 1));
  EXPECT_STREQ(store.Cell(6, 0), "");
  EXPECT_STREQ(store.Cell(0, 3), "");
  EXPECT_STREQ(store.Cell(0, -1), "");
}

TEST(ResultStore, ArrivedRowsWaitAfterTheVisibleOnesUntilTheyAreShown) {
  for (CResultStore::Compare compare : {static_cast<CResultStore::Compare>(nullptr), &ByteOrder}) {
    SCOPED_TRACE(compare ? "sorted" : "arrival order");
    CResultStore store(2, compare);
    ASSERT_TRUE(Add(store, {"m", "1"}));
    ASSERT_TRUE(Add(store, {"c", "2"}));
    store.ShowArrived(nullptr, 0, nullptr);
    ASSERT_TRUE(Add(store, {"a", "3"}));
    ASSERT_TRUE(Add(store, {"z", "4"}));
    EXPECT_EQ(store.Shown(), 2u);
    EXPECT_EQ(store.Rows(), 4u);
    EXPECT_EQ(Column(store, 0, 4), compare ? V({"c", "m", "a", "z"}) : V({"m", "c", "a", "z"}));
    // A row whose cells could not all be set goes again; a visible one cannot.
    EXPECT_TRUE(store.RemoveLastArrived());
    EXPECT_EQ(store.Rows(), 3u);
    store.ShowArrived(nullptr, 0, nullptr);
    EXPECT_FALSE(store.RemoveLastArrived());
    EXPECT_EQ(Column(store, 0, 3), compare ? V({"a", "c", "m"}) : V({"m", "c", "a"}));
    EXPECT_EQ(Column(store, 1, 3), compare ? V({"3", "2", "1"}) : V({"1", "2", "3"}));
  }
}

// Arrivals in batches, as the refreshes of a search show them: the order at the end is the
// order of the first cells, rows of equal first cells latest first, whatever the batches.
TEST(ResultStore, SortedBatchesMergeIntoTheOrderOfTheFirstCell) {
  const V arrivals = {"pear", "apple", "fig", "pear", "Pear", "banana", "apple", "kiwi", "fig", "date"};
  //                   0       1        2      3       4       5         6        7       8      9
  const V expectedNames = {"Pear", "apple", "apple", "banana", "date", "fig", "fig", "kiwi", "pear", "pear"};
  const V expectedIds = {"4", "6", "1", "5", "9", "8", "2", "7", "3", "0"};
  for (size_t batch : {1, 2, 3, 10}) {
    SCOPED_TRACE(batch);
    CResultStore store(2, &ByteOrder);
    for (size_t i = 0; i < arrivals.size(); ++i) {
      ASSERT_TRUE(Add(store, {arrivals[i], std::to_string(i)}));
      if ((i + 1) % batch == 0) store.ShowArrived(nullptr, 0, nullptr);
    }
    store.ShowArrived(nullptr, 0, nullptr);
    EXPECT_EQ(Column(store, 0, arrivals.size()), expectedNames);
    EXPECT_EQ(Column(store, 1, arrivals.size()), expectedIds);
  }
}

// Many random batches against one sort of everything; the positions of the rows made visible,
// inserted one by one in ascending order into a plain list (as into a list control), give
// that list the store's order; and followed positions stay on their rows.
TEST(ResultStore, RandomBatchesKeepTheOrderTheInsertedPositionsAndTheFollowedRows) {
  std::mt19937 random(12345);
  CResultStore store(2, &ByteOrder);
  std::vector<std::pair<std::string, size_t>> all;  // name, arrival
  V control;                                       // the plain list fed with the positions
  size_t selected = SIZE_MAX, caret = SIZE_MAX;
  std::string selectedId, caretId;
  for (int round = 0; round < 60; ++round) {
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      std::string name(1 + random() % 3, 'a');
      for (char& ch : name) ch = static_cast<char>('a' + random() % 4);
      const std::string id = std::to_string(all.size());
      all.emplace_back(name, all.size());
      ASSERT_TRUE(Add(store, {name, id}));
    }
    size_t follow[2] = {selected, caret};
    std::vector<size_t> madeVisible;
    store.ShowArrived(follow, 2, &madeVisible);
    selected = follow[0];
    caret = follow[1];
    ASSERT_EQ(madeVisible.size(), static_cast<size_t>(count));
    ASSERT_TRUE(std::is_sorted(madeVisible.begin(), madeVisible.end()));
    for (size_t p : madeVisible) control.insert(control.begin() + static_cast<long>(p), store.Cell(p, 1));
    ASSERT_EQ(control, Column(store, 1, store.Rows()));
    if (selected != SIZE_MAX) {
      ASSERT_EQ(store.Cell(selected, 1), selectedId) << round;
      ASSERT_EQ(store.Cell(caret, 1), caretId) << round;
    }
    if (store.Rows() > 0 && random() % 4 == 0) {
      selected = random() % store.Rows();
      caret = random() % store.Rows();
      selectedId = store.Cell(selected, 1);
      caretId = store.Cell(caret, 1);
    }
  }
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
    return a.first < b.first || (a.first == b.first && a.second > b.second);
  });
  V expected;
  for (const auto& row : all) expected.push_back(std::to_string(row.second));
  EXPECT_EQ(Column(store, 1, store.Rows()), expected);
  // A position that was not visible is left as it is.
  size_t beyond = store.Rows() + 5;
  ASSERT_TRUE(Add(store, {"a", "x"}));
  store.ShowArrived(&beyond, 1, nullptr);
  EXPECT_EQ(beyond, store.Rows() + 4);
}

TEST(ResultStore, SortedVisibleRowsKeepTheirFirstCell) {
  CResultStore store(2, &ByteOrder);
  ASSERT_TRUE(Add(store, {"b", "1"}));
  ASSERT_TRUE(Add(store, {"d", "2"}));
  store.ShowArrived(nullptr, 0, nullptr);
  EXPECT_TRUE(store.SetCell(0, 0, "b", 1));  // unchanged
  EXPECT_FALSE(store.SetCell(0, 0, "z", 1));
  EXPECT_TRUE(store.SetCell(0, 1, "other", 5));
  ASSERT_TRUE(Add(store, {"c", "3"}));
  store.ShowArrived(nullptr, 0, nullptr);
  EXPECT_EQ(Column(store, 0, 3), V({"b", "c", "d"}));
}

// A million rows of a Grep search (a file's name and directory shared by its lines): every
// row as set, and the bytes the store says it holds within what the rows need.
TEST(ResultStore, GrowsToAMillionRowsWithinItsOwnAccounting) {
  constexpr size_t kRows = 1000000, kPerFile = 100;
  CResultStore store(4, nullptr);
  size_t textBytes = 0;  // each text once per file or row, with its null
  char contents[96], line[16], name[32];
  const std::string directory = "C:\\SOURCES\\PROJECT\\SUBDIRECTORY";
  for (size_t row = 0; row < kRows; ++row) {
    const size_t file = row / kPerFile;
    std::snprintf(name, sizeof name, "FILE%05zu.TXT", file);
    std::snprintf(line, sizeof line, "%zu", row % kPerFile + 1);
    std::snprintf(contents, sizeof contents, "line %zu of file %zu with the needle and more text", row, file);
    ASSERT_TRUE(store.AppendRow(static_cast<intptr_t>(row)));
    ASSERT_TRUE(store.SetCell(row, 0, name, std::strlen(name)));
    ASSERT_TRUE(store.SetCell(row, 1, line, std::strlen(line)));
    ASSERT_TRUE(store.SetCell(row, 2, contents, std::strlen(contents)));
    ASSERT_TRUE(store.SetCell(row, 3, directory.c_str(), directory.size()));
    if (row % kPerFile == 0) textBytes += std::strlen(name) + 1 + directory.size() + 1;
    textBytes += std::strlen(line) + 1 + std::strlen(contents) + 1;
    if (row % 5000 == 4999) store.ShowArrived(nullptr, 0, nullptr);
  }
  store.ShowArrived(nullptr, 0, nullptr);
  ASSERT_EQ(store.Shown(), kRows);
  for (size_t row = 0; row < kRows; row += 9973) {
    std::snprintf(contents, sizeof contents, "line %zu of file %zu with the needle and more text", row,
                  row / kPerFile);
    ASSERT_STREQ(store.Cell(row, 2), contents);
    ASSERT_EQ(store.ItemData(row), static_cast<intptr_t>(row));
  }
  const size_t used = store.BytesUsed();
  EXPECT_GE(used, textBytes + kRows * (4 * sizeof(uint32_t) + sizeof(intptr_t)));
  // At most a buffer and a block of records beyond what the rows need: nothing per cell, no
  // doubling of arrays.
  EXPECT_LE(used, textBytes + kRows * (4 * sizeof(uint32_t) + sizeof(intptr_t)) + (textBytes >> 10) +
                      (size_t{1} << 20) + 16384 * 24);
  EXPECT_LT(used, 2 * textBytes);
  store.Clear();
  EXPECT_EQ(store.BytesUsed(), 0u);
  EXPECT_EQ(store.Rows(), 0u);
}

// A small limit forced: rows are taken while the store's bytes stay within it, then refused
// (the store full), and every row taken reads back; clearing starts again.
TEST(ResultStore, RefusesTheRowThatWouldPassALimit) {
  for (bool sorted : {false, true}) {
    SCOPED_TRACE(sorted);
    CResultStore store(4, sorted ? &ByteOrder : nullptr);
    store.SetLimits(size_t{3} << 20, SIZE_MAX);
    const std::string wide(200, 'w');
    size_t rows = 0;
    while (Add(store, {std::to_string(rows), wide + std::to_string(rows), wide, "d"})) {
      ++rows;
      ASSERT_LE(store.BytesUsed(), store.ByteLimit());
      ASSERT_FALSE(store.Full());
    }
    EXPECT_TRUE(store.Full());
    EXPECT_EQ(store.Rows(), rows) << "the refused row is not there";
    EXPECT_GT(rows, 3000u);  // three buffers of 1 MiB, about 400 bytes a row
    EXPECT_LE(store.BytesUsed(), store.ByteLimit());
    EXPECT_FALSE(store.AppendRow(0));
    store.ShowArrived(nullptr, 0, nullptr);
    for (size_t row = 0; row < rows; ++row) {
      const std::string id = store.Cell(row, 0);
      ASSERT_EQ(store.Cell(row, 1), wide + id);
    }
    store.Clear();
    EXPECT_FALSE(store.Full());
    EXPECT_TRUE(Add(store, {"again", "", "", ""}));
  }
  // The row limit alone.
  CResultStore store(1, nullptr);
  store.SetLimits(CResultStore::kDefaultByteLimit, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Add(store, {"r"}));
  EXPECT_FALSE(Add(store, {"r"}));
  EXPECT_TRUE(store.Full());
  EXPECT_EQ(store.Rows(), 3u);
}

}  // namespace
