// The rows of a search's result list, kept by the window instead of the list control: the
// cells' texts packed into large shared buffers, one small fixed-size record per row (the
// offsets of its cells and its item data), nothing allocated per cell. A million rows of a
// Grep search fit in a 32-bit process, and a limit on the store's bytes stops a search
// before they crowd out everything else.
//
// Rows arrive at the end and become visible at each refresh (ShowArrived), all at once: in
// arrival order, or, in a sorted store, merged into the order of their first cell, so that a
// million rows never cost a million moves of the whole list. Until then an arrived row has a
// position after the visible ones, in arrival order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CResultStore {
 public:
  static constexpr int kMaxColumns = 4;
  // A cell keeps at most this many characters: all a list shows of it, and all it gives back
  // through its 260-character buffer.
  static constexpr size_t kMaxCellChars = 259;
  // The default limit of the rows' bytes: a 32-bit process keeps room for everything else.
  static constexpr size_t kDefaultByteLimit = size_t{512} << 20;

  // Negative, 0 or positive as a stands before, with or after b.
  using Compare = int (*)(const char* a, const char* b);

  // compare: the order of a sorted list by the first cell (rows of equal first cells stand
  // latest first, as in a list control's sorted style); null keeps the arrival order.
  CResultStore(int columns, Compare compare);
  ~CResultStore();
  CResultStore(const CResultStore&) = delete;
  CResultStore& operator=(const CResultStore&) = delete;

  // A row refused because it would take the store past either limit makes the store full.
  void SetLimits(size_t byteLimit, size_t rowLimit);
  size_t ByteLimit() const { return m_byteLimit; }
  size_t RowLimit() const { return m_rowLimit; }

  // All rows, the arrived ones included, and the visible ones (those before the arrived).
  size_t Rows() const { return m_rows; }
  size_t Shown() const { return m_shown; }
  bool Sorted() const { return m_compare != nullptr; }
  // A row was refused since the store was last cleared.
  bool Full() const { return m_full; }

  // A row with empty cells after the last one (position Rows() - 1 until it is shown);
  // false, and no row, when it would take the store past a limit or the store is full.
  bool AppendRow(intptr_t itemData);
  // Removes the last arrived row (one whose cells could not all be set).
  bool RemoveLastArrived();
  // Sets a cell of an existing row: its text up to a null byte, at most kMaxCellChars
  // characters. False when the position or column does not exist, or when the text needs
  // new space that would pass the byte limit.
  bool SetCell(size_t position, int column, const char* text, size_t length);
  // The cell's text, null-terminated and kept until the store is cleared or the cell set
  // again; "" for a position or column that does not exist.
  const char* Cell(size_t position, int column) const;
  bool SetItemData(size_t position, intptr_t data);
  intptr_t ItemData(size_t position) const;

  // Makes every arrived row visible. Each position in follow[] that was visible is moved to
  // where its row stands afterwards (selection and caret stay on their rows); others are left
  // alone. When madeVisible is given it receives the new positions of the rows that became
  // visible, ascending (in that order they can be inserted into a control one by one).
  void ShowArrived(size_t* follow, size_t followCount, std::vector<size_t>* madeVisible);

  // Releases every row and all their storage, and the full mark.
  void Clear();

  // The bytes the store holds for its rows: text buffers, records and the sorted order, as
  // allocated.
  size_t BytesUsed() const;

 private:
  struct Record {
    uint32_t cells[kMaxColumns];  // text offsets; 0 is the empty text
    intptr_t data;
  };

  uint32_t RecordOf(size_t position) const;
  Record& At(uint32_t record) { return m_blocks[record / kBlockRows][record % kBlockRows]; }
  const Record& At(uint32_t record) const { return m_blocks[record / kBlockRows][record % kBlockRows]; }
  const char* Text(uint32_t offset) const;
  // Room for length bytes and a null in the text buffers: its offset, or 0 past the limit.
  uint32_t Place(size_t length);
  // a goes before b in a sorted store.
  bool Before(uint32_t a, uint32_t b) const;

  static constexpr size_t kChunkShift = 20;
  static constexpr size_t kChunkBytes = size_t{1} << kChunkShift;
  static constexpr size_t kBlockRows = 16384;

  int m_columns;
  Compare m_compare;
  size_t m_byteLimit = kDefaultByteLimit;
  size_t m_rowLimit = UINT32_MAX;
  std::vector<std::unique_ptr<char[]>> m_chunks;
  size_t m_chunkUsed = kChunkBytes;  // bytes used in the last chunk
  std::vector<std::unique_ptr<Record[]>> m_blocks;
  std::vector<uint32_t> m_order;  // sorted: the record at each visible position
  size_t m_rows = 0;
  size_t m_shown = 0;
  bool m_full = false;
};
