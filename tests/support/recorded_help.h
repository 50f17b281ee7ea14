// The help seam for tests: records every help call instead of opening help. Installed for
// the lifetime of the object.
#pragma once
#include <string>
#include <vector>

#include "help.h"
#include "lock.h"

class CRecordedHelp : public IHelp {
 public:
  struct Call {
    UINT command;
    ULONG_PTR data;  // the context of HELP_CONTEXT
    std::string helpFile;
  };
  CRecordedHelp() { m_previous = SetHelp(this); }
  ~CRecordedHelp() override { SetHelp(m_previous); }
  BOOL WinHelp(HWND, const std::string& helpFile, UINT command, ULONG_PTR data) override {
    CLockGuard hold(m_lock);
    m_calls.push_back({command, data, helpFile});
    return TRUE;
  }
  std::vector<Call> Calls() const {
    CLockGuard hold(m_lock);
    return m_calls;
  }

 private:
  mutable CLock m_lock;
  std::vector<Call> m_calls;
  IHelp* m_previous;
};
