// tgrep's operator new and delete in the Windows build. The engine hands over every line in
// a string of its own, one allocation and one release per line, and the runtime's heap costs
// about as much as the search there under Wine. Released blocks of up to kLargest bytes are
// kept in lists by size, at most kKeptPerSize of each, for the next request of that size;
// everything else goes to malloc and free.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kStep = 16;
constexpr size_t kLargest = 1024;
constexpr size_t kSizes = kLargest / kStep;
constexpr int kKeptPerSize = 64;

// Every block starts with this header, in kHeaderBytes so that the caller's part keeps
// malloc's alignment.
struct Header {
  size_t sizeClass;  // kSizes for a block that is not recycled
  Header* next;      // in its list while released
};
constexpr size_t kHeaderBytes = 16;
static_assert(sizeof(Header) <= kHeaderBytes, "the header fits");

void* Payload(Header* h) { return reinterpret_cast<char*>(h) + kHeaderBytes; }
Header* HeaderOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeaderBytes); }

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
      return Payload(h);
    }
  }
  const size_t bytes = sizeClass < kSizes ? (sizeClass + 1) * kStep : size;
  if (bytes > SIZE_MAX - kHeaderBytes) throw std::bad_alloc();
  Header* h = static_cast<Header*>(std::malloc(kHeaderBytes + bytes));
  if (!h) throw std::bad_alloc();
  h->sizeClass = sizeClass;
  return Payload(h);
}

void Release(void* p) {
  if (!p) return;
  Header* h = HeaderOf(p);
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
