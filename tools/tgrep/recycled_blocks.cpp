// tgrep's operator new and delete in the Windows build. The engine hands over every line in
// a string of its own, one allocation and one release per line, and the runtime's heap costs
// about as much as the search there under Wine. Released blocks of up to kLargest bytes are
// kept in lists by size, at most kKeptPerSize of each, for the next request of that size;
// everything else goes to malloc and free.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kStep = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kSizes = kLargest / kStep;
constexpr int kKeptPerSize = 64;

// Every block starts with this header, which keeps malloc's alignment for the caller.
struct alignas(16) Header {
  size_t sizeClass;  // kSizes for a block that is not recycled
  Header* next;      // in its list while released
};

struct Lists {
  Header* first[kSizes] = {};
  int count[kSizes] = {};
};
Lists lists;
std::atomic_flag busy = ATOMIC_FLAG_INIT;

struct Lock {
  Lock() {
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~Lock() { busy.clear(std::memory_order_release); }
};

void* Allocate(size_t size) {
  const size_t sizeClass = size <= kLargest ? (size + kStep - 1) / kStep - (size != 0) : kSizes;
  if (sizeClass < kSizes) {
    Lock lock;
    if (Header* h = lists.first[sizeClass]) {
      lists.first[sizeClass] = h->next;
      --lists.count[sizeClass];
      return h + 1;
    }
  }
  const size_t bytes = sizeClass < kSizes ? (sizeClass + 1) * kStep : size;
  if (bytes > SIZE_MAX - sizeof(Header)) throw std::bad_alloc();
  Header* h = static_cast<Header*>(std::malloc(sizeof(Header) + bytes));
  if (!h) throw std::bad_alloc();
  h->sizeClass = sizeClass;
  return h + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->sizeClass < kSizes) {
    Lock lock;
    if (lists.count[h->sizeClass] < kKeptPerSize) {
      h->next = lists.first[h->sizeClass];
      lists.first[h->sizeClass] = h;
      ++lists.count[h->sizeClass];
      return;
    }
  }
  std::free(h);
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }
