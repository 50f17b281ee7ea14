// tgrep: runs one search of the grep engine and prints its items, one per line.
#include <cstdio>
#include <string>

#include "grep_engine.h"
#include "tgrep_options.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kExitFailure = 3;
constexpr int kExitUsage = 64;

// Items are gathered into large writes: one stdio call per item is slow in some runtimes.
std::string pendingOutput;
constexpr size_t kOutputBlock = 1 << 16;

void FlushOutput() {
  std::fwrite(pendingOutput.data(), 1, pendingOutput.size(), stdout);
  pendingOutput.clear();
}

void PrintItem(CGrepEngineView*, std::string item) {
  pendingOutput += item;
  if (item.empty() || item.back() != '\n') pendingOutput += '\n';
  if (pendingOutput.size() >= kOutputBlock) FlushOutput();
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Items carry the file's bytes; the console's text mode would add carriage returns.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  pendingOutput.reserve(2 * kOutputBlock);
  TgrepOptions options;
  std::string error = ParseTgrepOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "tgrep: %s\n%s\n", error.c_str(), kTgrepUsage);
    return kExitUsage;
  }
  CCommandLineView view(options);
  int result = GrepRun(&view, PrintItem);
  FlushOutput();
  std::fflush(stdout);
  if (view.Failed()) {
    std::fprintf(stderr, "%s\n", view.Failure().c_str());
    return kExitFailure;
  }
  return result;
}
