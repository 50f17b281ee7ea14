// Locks and one-time initialisation of our own: the programs must not need the compiler's
// thread runtime, whose imports Windows 95 and NT 4 lack.
#pragma once
#include <windows.h>

#include <atomic>

// A recursive lock over a critical section (the owning thread may take it again).
class CLock {
 public:
  CLock() { InitializeCriticalSection(&m_section); }
  ~CLock() { DeleteCriticalSection(&m_section); }
  CLock(const CLock&) = delete;
  CLock& operator=(const CLock&) = delete;

  void Lock() { EnterCriticalSection(&m_section); }
  void Unlock() { LeaveCriticalSection(&m_section); }

 private:
  CRITICAL_SECTION m_section;
};

// Holds a lock for the lifetime of a scope.
class CLockGuard {
 public:
  explicit CLockGuard(CLock& lock) : m_lock(lock) { m_lock.Lock(); }
  ~CLockGuard() { m_lock.Unlock(); }
  CLockGuard(const CLockGuard&) = delete;
  CLockGuard& operator=(const CLockGuard&) = delete;

 private:
  CLock& m_lock;
};

// Runs an initialisation once, whichever thread comes first; the others wait until it has
// finished. Constant-initialised, so a static one is ready before any constructor runs.
// When the initialisation throws, the next caller tries again.
class COnce {
 public:
  constexpr COnce() = default;
  COnce(const COnce&) = delete;
  COnce& operator=(const COnce&) = delete;

  template <class Init>
  void Run(Init&& init) {
    if (m_state.load(std::memory_order_acquire) == kDone) return;
    RunSlow(init);
  }

 private:
  enum : long { kIdle, kRunning, kDone };

  template <class Init>
  void RunSlow(Init& init) {
    for (;;) {
      long expected = kIdle;
      if (m_state.compare_exchange_strong(expected, kRunning, std::memory_order_acquire)) break;
      if (expected == kDone) return;
      Sleep(1);  // another thread is running it; 1, not 0, so a lower-priority one gets on
    }
    try {
      init();
    } catch (...) {
      m_state.store(kIdle, std::memory_order_release);
      throw;
    }
    m_state.store(kDone, std::memory_order_release);
  }

  std::atomic<long> m_state{kIdle};
};
