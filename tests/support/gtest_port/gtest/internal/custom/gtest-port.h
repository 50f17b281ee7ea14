// GoogleTest's own customisation point, found before its stock copy. The Windows builds use
// the compilers' win32 thread model, whose library has no std::mutex or
// std::condition_variable; GoogleTest's only use of them is this one-shot start signal for
// its own threads, given here over a manual-reset event. Its locks already use critical
// sections on Windows.
#ifndef TARNW_GTEST_CUSTOM_PORT_H
#define TARNW_GTEST_CUSTOM_PORT_H
#ifdef _WIN32
#include <windows.h>

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~Notification() { CloseHandle(m_event); }
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify() { SetEvent(m_event); }
  void WaitForNotification() { WaitForSingleObject(m_event, INFINITE); }

 private:
  HANDLE m_event;
};

}  // namespace internal
}  // namespace testing

#define GTEST_HAS_NOTIFICATION_ 1
#endif
#endif
