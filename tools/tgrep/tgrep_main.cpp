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

void PrintItem(CGrepEngineView*, std::string item) {
  if (item.empty() || item.back() != '\n') item += '\n';
  std::fwrite(item.data(), 1, item.size(), stdout);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Items carry the file's bytes; the console's text mode would add carriage returns.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  TgrepOptions options;
  std::string error = ParseTgrepOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "tgrep: %s\n%s\n", error.c_str(), kTgrepUsage);
    return kExitUsage;
  }
  CCommandLineView view(options);
  int result = GrepRun(&view, PrintItem);
  std::fflush(stdout);
  if (view.Failed()) {
    std::fprintf(stderr, "%s\n", view.Failure().c_str());
    return kExitFailure;
  }
  return result;
}
