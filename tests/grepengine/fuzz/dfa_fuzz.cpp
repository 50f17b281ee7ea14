// libFuzzer target: compiles a pattern in one of the matcher's three syntaxes, with or
// without case folding, and searches a text with it, line by line and across lines.
// Input: one settings byte, the pattern, a NUL byte, the text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dfa.h"
#include "engine_error.h"
#include "engine_heap.h"

namespace {
constexpr unsigned long kSyntaxes[] = {0xB06, 0xBB1C, 0xA91C};

void Search(Dfa* dfa, std::vector<char>& text, size_t size, bool newlineAllowed) {
  char* begin = text.data();
  char* end = begin + size;
  while (begin <= end) {
    bool backRef = false;
    int lines = 0;
    char* hit = DfaExecute(dfa, begin, end, newlineAllowed, &lines, &backRef);
    *end = 'x';  // the caller restores the byte behind the text
    if (!hit) return;
    if (hit < begin || hit > end) __builtin_trap();
    begin = hit + 1;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const unsigned settings = data[0];
  const char* rest = reinterpret_cast<const char*>(data + 1);
  size_t restSize = size - 1;
  const void* nul = std::memchr(rest, 0, restSize);
  size_t patternSize = nul ? static_cast<const char*>(nul) - rest : restSize;
  std::vector<char> text(rest + (nul ? patternSize + 1 : restSize), rest + restSize);
  const size_t textSize = text.size();
  text.push_back('x');

  if (!EngineHeapCreate()) return 0;
  try {
    Dfa dfa;
    DfaSyntax(kSyntaxes[settings % 3], (settings & 4) != 0);
    DfaInit(&dfa);
    DfaCompile(rest, patternSize, &dfa, true);
    for (const MustString* m = dfa.musts; m; m = m->next)
      if (std::strlen(m->text) > 2 * 256) __builtin_trap();  // must-strings are bounded
    Search(&dfa, text, textSize, (settings & 8) != 0);
  } catch (const EngineFatalError&) {
    // A rejected pattern is a normal outcome.
  }
  EngineHeapDestroy();
  return 0;
}
