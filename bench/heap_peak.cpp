// Runs one search with tgrep's arguments, discarding the items, and prints the most bytes the
// engine's private heap held at once (native builds only; bench.py reads the number).
#include <cstdio>
#include <string>

#include "engine_heap.h"
#include "grep_engine.h"
#include "tgrep_options.h"

int main(int argc, char** argv) {
  TgrepOptions options;
  std::string error = ParseTgrepOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "heap_peak: %s\n", error.c_str());
    return 64;
  }
  CCommandLineView view(options);
  GrepRun(&view, [](CGrepEngineView*, std::string) {});
  std::printf("%zu\n", EngineHeapPeakBytes());
  return view.Failed() ? 3 : 0;
}
