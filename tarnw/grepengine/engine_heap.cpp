/*
 * Allocates zero-filled blocks from one global heap that lives from EngineHeapCreate to
 * EngineHeapDestroy, so everything a search leaves behind is released at once. Allocating outside
 * that span, or running out of memory, throws through FatalError. Windows supplies such a heap
 * itself; elsewhere it is built on realloc with a linked list of block headers. EngineFree checks
 * the heap before it releases a block.
 */
#include "engine_heap.h"

#include <cstdint>
#include <cstring>

#include "engine_error.h"

#ifdef _WIN32
#include <windows.h>

namespace {
HANDLE g_heap = nullptr;
}

size_t EnginePageSize() {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  return si.dwPageSize ? si.dwPageSize : 4096;
}

bool EngineHeapCreate() {
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  // Starts with 50 pages; the maximum of 0 lets the heap grow.
  g_heap = HeapCreate(0, 50 * static_cast<SIZE_T>(si.dwPageSize), 0);
  return g_heap != nullptr;
}

void EngineHeapDestroy() {
  if (g_heap) HeapDestroy(g_heap);
  g_heap = nullptr;
}

bool EngineHeapExists() { return g_heap != nullptr; }

static void* HeapAllocOrRealloc(void* block, size_t size) {
  if (!g_heap) FatalError("private heap null");
  // HEAP_ZERO_MEMORY clears the added part when a block grows. Size 0 is requested as 1, so it
  // still gets a block.
  void* p = block ? HeapReAlloc(g_heap, HEAP_ZERO_MEMORY, block, size ? size : 1)
                  : HeapAlloc(g_heap, HEAP_ZERO_MEMORY, size ? size : 1);
  if (!p && size) FatalError("memory exhausted");
  return p;
}

void* EngineAlloc(size_t size) { return HeapAllocOrRealloc(nullptr, size); }
void* EngineRealloc(void* block, size_t size) { return HeapAllocOrRealloc(block, size); }

bool EngineHeapValidate() { return g_heap && HeapValidate(g_heap, 0, nullptr); }

bool EngineFree(void* block) {
  if (!block) return true;
  // The whole heap is validated on each call, so the cost of a free grows with the number of
  // blocks.
  if (!EngineHeapValidate()) return false;
  return HeapFree(g_heap, 0, block) != 0;
}

#else
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

size_t EnginePageSize() {
  long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<size_t>(size) : 4096;
}

// Natively the heap is an arena of its own: each block carries a header linking it into
// the heap's list, so that the heap can be validated and released as a whole.
namespace {
constexpr uint32_t kBlockMagic = 0x54484550;  // "THEP"
// Bounds a single request, not the total, and keeps header plus size from wrapping around.
constexpr size_t kArenaLimit = size_t(1) << 40;

// The alignment makes the header's size a multiple of 16, so the caller's bytes behind it stay
// equally aligned.
struct alignas(16) BlockHeader {
  BlockHeader* prev;
  BlockHeader* next;
  size_t size;
  uint32_t magic;
};

struct Arena {
  BlockHeader* head = nullptr;
  size_t blocks = 0;
  size_t bytes = 0;
};

Arena* g_arena = nullptr;
// Counts requested bytes without headers. It outlives EngineHeapDestroy and is reset by the next
// create.
size_t g_peakBytes = 0;

BlockHeader* HeaderOf(void* block) { return static_cast<BlockHeader*>(block) - 1; }

void Link(BlockHeader* h) {
  g_arena->bytes += h->size;
  if (g_arena->bytes > g_peakBytes) g_peakBytes = g_arena->bytes;
  h->prev = nullptr;
  h->next = g_arena->head;
  if (g_arena->head) g_arena->head->prev = h;
  g_arena->head = h;
  ++g_arena->blocks;
}

void Unlink(BlockHeader* h) {
  g_arena->bytes -= h->size;
  if (h->prev) h->prev->next = h->next; else g_arena->head = h->next;
  if (h->next) h->next->prev = h->prev;
  --g_arena->blocks;
}
}  // namespace

size_t EngineHeapPeakBytes() { return g_peakBytes; }

bool EngineHeapCreate() {
  g_peakBytes = 0;
  g_arena = new (std::nothrow) Arena;
  return g_arena != nullptr;
}

void EngineHeapDestroy() {
  if (!g_arena) return;
  for (BlockHeader* h = g_arena->head; h;) {
    BlockHeader* next = h->next;
    h->magic = 0;
    std::free(h);
    h = next;
  }
  delete g_arena;
  g_arena = nullptr;
}

bool EngineHeapExists() { return g_arena != nullptr; }

void* EngineAlloc(size_t size) { return EngineRealloc(nullptr, size); }

void* EngineRealloc(void* block, size_t size) {
  if (!g_arena) FatalError("private heap null");
  if (size > kArenaLimit) FatalError("memory exhausted");
  size_t old = 0;
  BlockHeader* h = nullptr;
  if (block) {
    h = HeaderOf(block);
    old = h->size;
    // realloc may move the block, which would leave its neighbours pointing at freed memory.
    Unlink(h);
  }
  BlockHeader* n = static_cast<BlockHeader*>(std::realloc(h, sizeof(BlockHeader) + size));
  if (!n) {
    // A failed realloc leaves the old block valid, so it goes back on the list for
    // EngineHeapDestroy to free.
    if (h) Link(h);
    FatalError("memory exhausted");
  }
  // Growing from 16 to 40 bytes clears bytes 16 to 39; a new block has old at 0 and is cleared
  // entirely.
  if (size > old) std::memset(reinterpret_cast<char*>(n + 1) + old, 0, size - old);
  // Must precede Link, which adds the size to the heap's total.
  n->size = size;
  n->magic = kBlockMagic;
  Link(n);
  return n + 1;
}

// Besides each header's mark and back link, the count is compared, which catches a list that ends
// too early.
bool EngineHeapValidate() {
  if (!g_arena) return false;
  size_t count = 0;
  for (BlockHeader* h = g_arena->head; h; h = h->next, ++count) {
    if (h->magic != kBlockMagic || (h->next && h->next->prev != h)) return false;
  }
  return count == g_arena->blocks;
}

bool EngineFree(void* block) {
  if (!block) return true;
  if (!EngineHeapValidate()) return false;
  BlockHeader* h = HeaderOf(block);
  if (h->magic != kBlockMagic) return false;
  Unlink(h);
  h->magic = 0;
  std::free(h);
  return true;
}
#endif

void* EngineAllocArray(size_t count, size_t size) {
  // Dividing tests for overflow without causing it; a size of 0 is excluded first to avoid
  // dividing by zero.
  if (size && count > SIZE_MAX / size) FatalError("memory exhausted");
  return EngineAlloc(count * size);
}
