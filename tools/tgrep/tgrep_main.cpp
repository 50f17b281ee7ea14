// tgrep: runs one search of the grep engine and prints its items, one per line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "grep_engine.h"
#include "tgrep_options.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

#ifdef _WIN32
int StandardOutputDescriptor() { return _fileno(stdout); }
#else
int StandardOutputDescriptor() { return fileno(stdout); }
#endif

constexpr int kExitFailure = 3;
constexpr int kExitUsage = 64;

// Items are gathered into large writes: one stdio call per item is slow in some runtimes.
std::string pendingOutput;
constexpr size_t kOutputBlock = 1 << 16;
// The error of the first write that failed, 0 while every write went through.
int writeError = 0;

void FlushOutput(CGrepEngineView* view) {
  if (!writeError && std::fwrite(pendingOutput.data(), 1, pendingOutput.size(), stdout) != pendingOutput.size()) {
    writeError = errno ? errno : EIO;
    // The results are lost from here on: the search stops at the next file.
    if (view) view->SetAbortFlag(true);
  }
  pendingOutput.clear();
}

void PrintItem(CGrepEngineView* view, std::string item) {
  pendingOutput += item;
  if (item.empty() || item.back() != '\n') pendingOutput += '\n';
  if (pendingOutput.size() >= kOutputBlock) FlushOutput(view);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Items carry the file's bytes; the console's text mode would add carriage returns.
  _setmode(StandardOutputDescriptor(), _O_BINARY);
#endif
  pendingOutput.reserve(2 * kOutputBlock);
  TgrepOptions options;
  std::string error = ParseTgrepOptions(argc, argv, options);
  if (!error.empty()) {
    std::fprintf(stderr, "tgrep: %s\n%s\n", error.c_str(), kTgrepUsage);
    return kExitUsage;
  }
  CCommandLineView view(options);
  view.SetOutputFile(GrepIdentifyDescriptor(StandardOutputDescriptor()));
  int result = GrepRun(&view, PrintItem);
  FlushOutput(nullptr);
  errno = 0;
  if (std::fflush(stdout) != 0 && !writeError) writeError = errno ? errno : EIO;
  if (view.Failed()) {
    std::fprintf(stderr, "%s\n", view.Failure().c_str());
    return kExitFailure;
  }
  if (writeError) {
    std::fprintf(stderr, "tgrep: cannot write the results: %s\n", std::strerror(writeError));
    return kExitFailure;
  }
  return result;
}
