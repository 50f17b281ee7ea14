// The framework's lock and one-time initialisation, across real threads.
#include <gtest/gtest.h>

#include <process.h>

#include <stdexcept>
#include <vector>

#include "lock.h"

namespace {

// Starts `count` threads running `body`, released together, and waits for all of them.
template <class Body>
struct Together {
  HANDLE go;
  Body* body;

  // Static, because _beginthreadex takes a plain function; the shared data comes in through the
  // pointer.
  static unsigned __stdcall Entry(void* p) {
    Together* t = static_cast<Together*>(p);
    WaitForSingleObject(t->go, INFINITE);
    (*t->body)();
    return 0;
  }
};

// The threads use start and body on this stack frame, so the function must not return before they
// finish. One wait covers at most 64 handles, which limits count.
template <class Body>
void RunTogether(int count, Body body) {
  // Manual reset: a single SetEvent releases all threads, including any that reach the wait later.
  Together<Body> start{CreateEventA(nullptr, TRUE, FALSE, nullptr), &body};
  std::vector<HANDLE> threads;
  for (int i = 0; i < count; ++i)
    threads.push_back(reinterpret_cast<HANDLE>(
        _beginthreadex(nullptr, 0, &Together<Body>::Entry, &start, 0, nullptr)));
  SetEvent(start.go);
  ASSERT_EQ(WaitForMultipleObjects(count, threads.data(), TRUE, 20000), WAIT_OBJECT_0);
  for (HANDLE h : threads) CloseHandle(h);
  CloseHandle(start.go);
}

}  // namespace

TEST(Lock, KeepsReadModifyWriteWholeAndLetsItsOwnerReenter) {
  CLock lock;
  int counter = 0;
  RunTogether(4, [&] {
    for (int i = 0; i < 100; ++i) {
      CLockGuard outer(lock);
      CLockGuard inner(lock);  // the owner takes it again
      int seen = counter;
      Sleep(0);  // invites another thread into the gap
      counter = seen + 1;
    }
  });
  // 4 threads times 100 rounds; a lost update would leave less.
  EXPECT_EQ(counter, 400);
}

TEST(Once, RunsOnceAndEveryCallerSeesItFinished) {
  static COnce once;
  LONG runs = 0, sawUnfinished = 0;
  RunTogether(8, [&] {
    once.Run([&] {
      // Keeps the first caller busy so the others arrive while initialisation is still unfinished.
      Sleep(50);
      InterlockedIncrement(&runs);
    });
    if (runs != 1) InterlockedIncrement(&sawUnfinished);
  });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(sawUnfinished, 0);
}

TEST(Once, ThrowingInitialisationIsTriedAgain) {
  COnce once;
  int runs = 0;
  EXPECT_THROW(once.Run([&] {
    ++runs;
    throw std::runtime_error("first");
  }), std::runtime_error);
  once.Run([&] { ++runs; });
  once.Run([&] { ++runs; });
  // The throwing run and the one after it; the third call finds the work done.
  EXPECT_EQ(runs, 2);
}
