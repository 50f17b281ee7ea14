// Message boxes of the window benchmarks answered at once (a classic list's "The list is
// full"), their texts kept for the end; every other prompt as the system's.
#pragma once
#include <string>
#include <vector>

#include "lock.h"
#include "prompts.h"

class CAnsweringPrompts : public CSystemPrompts {
 public:
  CAnsweringPrompts() { SetPrompts(this); }
  ~CAnsweringPrompts() override { SetPrompts(nullptr); }
  int MessageBox(HWND, const std::string& text, const std::string&, UINT) override {
    CLockGuard hold(m_lock);
    m_texts.push_back(text);
    return IDOK;
  }
  std::vector<std::string> Texts() {
    CLockGuard hold(m_lock);
    return m_texts;
  }

 private:
  CLock m_lock;
  std::vector<std::string> m_texts;
};
