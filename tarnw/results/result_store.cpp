#include "result_store.h"

#include <algorithm>
#include <cstring>

CResultStore::CResultStore(int columns, Compare compare)
    : m_columns(std::min(std::max(columns, 1), kMaxColumns)), m_compare(compare) {}

CResultStore::~CResultStore() = default;

void CResultStore::SetLimits(size_t byteLimit, size_t rowLimit) {
  // Text offsets are 32 bits wide.
  m_byteLimit = std::min<size_t>(byteLimit, UINT32_MAX);
  m_rowLimit = std::min<size_t>(rowLimit, UINT32_MAX);
}

uint32_t CResultStore::RecordOf(size_t position) const {
  return static_cast<uint32_t>(position < m_shown && Sorted() ? m_order[position] : position);
}

const char* CResultStore::Text(uint32_t offset) const {
  if (offset == 0) return "";
  return m_chunks[offset >> kChunkShift].get() + (offset & (kChunkBytes - 1));
}

size_t CResultStore::BytesUsed() const {
  return m_chunks.size() * kChunkBytes + m_blocks.size() * kBlockRows * sizeof(Record) +
         m_order.capacity() * sizeof(uint32_t);
}

bool CResultStore::AppendRow(intptr_t itemData) {
  // Once full, no later row slips into the room an earlier one could not have.
  if (m_full || m_rows >= m_rowLimit) {
    m_full = true;
    return false;
  }
  // What the row may take: a new block of records (with its share of the sorted order), and
  // a new text buffer unless the last one holds the longest cells of a row.
  const bool newBlock = m_rows == m_blocks.size() * kBlockRows;
  size_t more = 0;
  if (newBlock) more += kBlockRows * (sizeof(Record) + (Sorted() ? sizeof(uint32_t) : 0));
  if (kChunkBytes - m_chunkUsed < static_cast<size_t>(m_columns) * (kMaxCellChars + 1)) more += kChunkBytes;
  if (BytesUsed() + more > m_byteLimit) {
    m_full = true;
    return false;
  }
  if (newBlock) {
    m_blocks.emplace_back(new Record[kBlockRows]);
    if (Sorted()) m_order.reserve(m_blocks.size() * kBlockRows);
  }
  Record& record = At(static_cast<uint32_t>(m_rows));
  std::fill(record.cells, record.cells + kMaxColumns, 0u);
  record.data = itemData;
  ++m_rows;
  return true;
}

bool CResultStore::RemoveLastArrived() {
  if (m_rows == m_shown) return false;
  --m_rows;
  return true;
}

uint32_t CResultStore::Place(size_t length) {
  const size_t need = length + 1;
  if (kChunkBytes - m_chunkUsed < need) {
    if (BytesUsed() + kChunkBytes > m_byteLimit) return 0;
    m_chunks.emplace_back(new char[kChunkBytes]);
    m_chunkUsed = 1;  // no text has offset 0, the empty text's
  }
  const uint32_t offset = static_cast<uint32_t>(((m_chunks.size() - 1) << kChunkShift) | m_chunkUsed);
  m_chunkUsed += need;
  return offset;
}

bool CResultStore::SetCell(size_t position, int column, const char* text, size_t length) {
  if (position >= m_rows || column < 0 || column >= m_columns) return false;
  length = text ? strnlen(text, std::min(length, kMaxCellChars)) : 0;
  const uint32_t record = RecordOf(position);
  // A visible row keeps its place in a sorted store, so its first cell keeps its text.
  if (Sorted() && column == 0 && position < m_shown)
    return std::strncmp(Cell(position, 0), text ? text : "", length) == 0 && Cell(position, 0)[length] == '\0';
  uint32_t& cell = At(record).cells[column];
  if (length == 0) {
    cell = 0;
    return true;
  }
  // Rows that arrive together often share a cell (a file's name and directory, a
  // directory's path): the text is kept once.
  if (record > 0) {
    const uint32_t previous = At(record - 1).cells[column];
    const char* kept = Text(previous);
    if (previous != 0 && std::strncmp(kept, text, length) == 0 && kept[length] == '\0') {
      cell = previous;
      return true;
    }
  }
  const uint32_t offset = Place(length);
  if (offset == 0) return false;
  char* to = m_chunks[offset >> kChunkShift].get() + (offset & (kChunkBytes - 1));
  std::memcpy(to, text, length);
  to[length] = '\0';
  At(record).cells[column] = offset;
  return true;
}

const char* CResultStore::Cell(size_t position, int column) const {
  if (position >= m_rows || column < 0 || column >= m_columns) return "";
  return Text(At(RecordOf(position)).cells[column]);
}

bool CResultStore::SetItemData(size_t position, intptr_t data) {
  if (position >= m_rows) return false;
  At(RecordOf(position)).data = data;
  return true;
}

intptr_t CResultStore::ItemData(size_t position) const {
  return position < m_rows ? At(RecordOf(position)).data : 0;
}

bool CResultStore::Before(uint32_t a, uint32_t b) const {
  const int c = m_compare(Text(At(a).cells[0]), Text(At(b).cells[0]));
  return c < 0 || (c == 0 && a > b);
}

void CResultStore::ShowArrived(size_t* follow, size_t followCount, std::vector<size_t>* madeVisible) {
  if (madeVisible) madeVisible->clear();
  if (!Sorted()) {
    if (madeVisible)
      for (size_t p = m_shown; p < m_rows; ++p) madeVisible->push_back(p);
    m_shown = m_rows;
    return;
  }
  if (m_shown == m_rows) return;
  std::vector<uint32_t> arrived(m_rows - m_shown);
  for (size_t i = 0; i < arrived.size(); ++i) arrived[i] = static_cast<uint32_t>(m_shown + i);
  const auto before = [this](uint32_t a, uint32_t b) { return Before(a, b); };
  std::sort(arrived.begin(), arrived.end(), before);
  for (size_t i = 0; i < followCount; ++i) {
    if (follow[i] >= m_shown) continue;
    const uint32_t row = m_order[follow[i]];
    follow[i] += static_cast<size_t>(std::partition_point(arrived.begin(), arrived.end(),
                                                          [&](uint32_t a) { return Before(a, row); }) -
                                     arrived.begin());
  }
  // Merged from the back: each arrived row finds its place among the visible ones by a
  // binary search, and the rows after it move once, in one block.
  m_order.resize(m_rows);
  uint32_t* order = m_order.data();
  size_t kept = m_shown, write = m_rows;
  for (size_t j = arrived.size(); j-- > 0;) {
    const uint32_t row = arrived[j];
    const size_t at = static_cast<size_t>(
        std::partition_point(order, order + kept, [&](uint32_t e) { return Before(e, row); }) - order);
    const size_t moving = kept - at;
    write -= moving;
    std::memmove(order + write, order + at, moving * sizeof(uint32_t));
    kept = at;
    order[--write] = row;
    if (madeVisible) madeVisible->push_back(write);
  }
  if (madeVisible) std::reverse(madeVisible->begin(), madeVisible->end());
  m_shown = m_rows;
}

void CResultStore::Clear() {
  std::vector<std::unique_ptr<char[]>>().swap(m_chunks);
  std::vector<std::unique_ptr<Record[]>>().swap(m_blocks);
  std::vector<uint32_t>().swap(m_order);
  m_chunkUsed = kChunkBytes;
  m_rows = m_shown = 0;
  m_full = false;
}
