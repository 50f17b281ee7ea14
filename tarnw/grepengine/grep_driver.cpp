// The grep driver: settings from the view, the directory walk, the buffered line search
// with its context lines, and the result items.
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "byte_scan.h"
#include "dir_enum.h"
#include "engine_dir_source.h"
#include "engine_error.h"
#include "engine_heap.h"
#include "grep_engine.h"
#include "grep_matchers.h"
#include "grep_state.h"
#include "keyword_set.h"
#include "text_file.h"

GrepRunState grepRunState;

namespace {

GrepRunState& st = grepRunState;

const char kEngineName[] = "tarnw";

void Deliver(std::string item) { st.resultCallback(st.view, std::move(item)); }

char* LineEnd(char* p, char* lim) {
  char* nl = const_cast<char*>(FindByte(p, lim, '\n'));
  return nl ? nl + 1 : lim;
}

// The start of the line before the line that starts at p (p > bound, bound a line start).
char* PreviousLineStart(char* p, char* bound) {
  const char* nl = FindLastByte(bound, p - 1, '\n');
  return nl ? const_cast<char*>(nl) + 1 : bound;
}

// Newlines in [a, b), b within the buffer: the saved text before the read is counted here,
// the read's whole strides come from their counts.
int64_t NewlinesBetween(const char* a, const char* b) {
  const char* const read = st.readStart;
  int64_t n = 0;
  if (a < read) {
    const char* e = b < read ? b : read;
    n = CountNewlines(a, e);
    a = e;
  }
  if (static_cast<size_t>(b - a) < 2 * kNewlineStride) return n + CountNewlines(a, b);
  const size_t first = (static_cast<size_t>(a - read) + kNewlineStride - 1) / kNewlineStride;
  const size_t last = static_cast<size_t>(b - read) / kNewlineStride;
  n += CountNewlines(a, read + first * kNewlineStride);
  for (size_t i = first; i < last; ++i) n += st.strideNewlines[i];
  return n + CountNewlines(read + last * kNewlineStride, b);
}

void CountLinesUpTo(char* to) {
  // Quiet searches deliver no line, so they need no line numbers.
  if (to > st.lastCounted && !st.quiet) {
    st.lineCount += NewlinesBetween(st.lastCounted, to);
    st.lastCounted = to;
  }
}

// "<engine>: <path>: <what>".
void ReportError(const std::string& path, const std::string& what) {
  std::string item = kEngineName;
  item += ": ";
  item += path;
  item += ": ";
  item += what;
  st.errorSeen = true;
  Deliver(std::move(item));
}

// "(<error number>)"; the system's last error where the library gave none.
std::string ErrorNumberText(int errorNumber) {
  if (errorNumber == 0) errorNumber = PlatformLastError();
  return "(" + std::to_string(errorNumber) + ")";
}

// A file or directory left out of the search: its item is one "Suppress Error Output"
// hides, but the search still ends as one with an error.
void ReportLeftOut(const std::string& path, const std::string& what) {
  if (st.suppressErrors)
    st.errorSeen = true;
  else
    ReportError(path, what);
}

void EmitLine(char* beg, char* lim) {
  CountLinesUpTo(beg);
  ++st.lineCount;
  // "|line|offset|", formatted backwards.
  char numbers[48];
  char* n = numbers + sizeof numbers;
  auto put = [&n](uint64_t value) {
    // Digits in 32-bit arithmetic once the value fits: the 32-bit program divides 64-bit
    // values through a library call.
    for (; value > UINT32_MAX; value /= 10) *--n = static_cast<char>('0' + value % 10);
    uint32_t low = static_cast<uint32_t>(value);
    do *--n = static_cast<char>('0' + low % 10); while (low /= 10);
  };
  *--n = '|';
  put(st.bytesBefore + static_cast<uint64_t>(beg - st.bufferBegin));
  *--n = '|';
  put(static_cast<uint64_t>(st.lineCount));
  *--n = '|';
  st.lastCounted = lim;
  const size_t numbersLength = static_cast<size_t>(numbers + sizeof numbers - n);
  std::string item;
  item.reserve(st.path->size() + numbersLength + static_cast<size_t>(lim - beg));
  item += *st.path;
  item.append(n, numbersLength);
  // Items are C strings: a line holding a NUL byte is delivered up to that byte.
  const char* nul = FindByte(beg, lim, '\0');
  item.append(beg, static_cast<size_t>((nul ? nul : lim) - beg));
  st.lastOutput = lim;
  Deliver(std::move(item));
}

void EmitPending(char* lim) {
  if (!st.lastOutput) st.lastOutput = st.bufferBegin;
  while (st.pendingAfter > 0 && st.lastOutput < lim) {
    --st.pendingAfter;
    EmitLine(st.lastOutput, LineEnd(st.lastOutput, lim));
  }
}

// Delivers [beg, lim) with its leading context and arms the trailing context. With
// lineCount it is a run of lines, counted through it; else one line.
void EmitText(char* beg, char* lim, int* lineCount) {
  if (!st.quiet) {
    if (st.pendingAfter > 0) EmitPending(beg);
    char* bound = st.lastOutput ? st.lastOutput : st.bufferBegin;
    char* p = beg;
    for (int i = 0; i < st.beforeContext && p > bound; ++i) p = PreviousLineStart(p, bound);
    while (p < beg) {
      char* e = LineEnd(p, beg);
      EmitLine(p, e);
      p = e;
    }
  }
  if (lineCount) {
    if (st.quiet) {
      *lineCount = static_cast<int>(CountNewlines(beg, lim) + (lim[-1] != '\n'));
    } else {
      int n = 0;
      for (char* p = beg; p < lim; ++n) {
        char* e = LineEnd(p, lim);
        EmitLine(p, e);
        p = e;
      }
      *lineCount = n;
    }
  } else if (!st.quiet) {
    EmitLine(beg, lim);
  }
  st.pendingAfter = st.quiet ? 0 : st.afterContext;
}

// Selects the lines of [beg, lim), a run of whole lines (the last may lack its newline).
int ScanBuffer(char* beg, char* lim) {
  char* p = beg;
  int n = 0;
  for (;;) {
    char* end;
    char* b = st.execute(p, lim - p, &end);
    // The empty text behind the last line is never a line.
    if (!b || b == lim) break;
    if (!st.invert) {
      EmitText(b, end, nullptr);
      ++n;
    } else if (p < b) {
      int count;
      EmitText(p, b, &count);
      n += count;
    }
    p = end;
  }
  if (st.invert && p < lim) {
    int count;
    EmitText(p, lim, &count);
    n += count;
  }
  return n;
}

// Reads land on a page boundary (the save region is whole pages): the system copies the file
// into an aligned buffer several per cent faster.
constexpr size_t kReadAlignment = 4096;

// The buffer of bufferSize (+ 1) bytes and the stride counts of its reads.
void AllocateBuffer() {
  char* block = static_cast<char*>(EngineAlloc(st.bufferSize + 1 + kReadAlignment - 1));
  const uintptr_t address = reinterpret_cast<uintptr_t>(block);
  st.readBuffer = block + ((kReadAlignment - address % kReadAlignment) % kReadAlignment);
  st.strideNewlines = static_cast<uint32_t*>(
      EngineAllocArray((st.bufferSize - st.saveSize) / kNewlineStride + 1, sizeof(uint32_t)));
}

void ResetBuffer(CTextFile* file) {
  if (!st.readBuffer) {
    st.pageSize = EnginePageSize();
    st.saveSize = st.pageSize > st.initialSaveSize ? st.pageSize : st.initialSaveSize;
    st.bufferSize = 5 * st.saveSize;
    AllocateBuffer();
  }
  st.bufferBegin = st.bufferLimit = st.readBuffer;
  st.fileHandle = file;
}

// Moves the last `save` bytes to end at readBuffer + saveSize and reads behind them.
long FillBuffer(size_t save) {
  char* source = st.bufferLimit - save;
  if (save > st.saveSize) {
    while (st.saveSize < save) {
      if (st.saveSize > (SIZE_MAX - 1) / 10) FatalError("memory exhausted");
      st.saveSize *= 2;
    }
    st.bufferSize = 5 * st.saveSize;
    // The old buffer stays in the heap until the search ends.
    AllocateBuffer();
  }
  st.bufferBegin = st.readBuffer + st.saveSize - save;
  std::memmove(st.bufferBegin, source, save);
  st.readStart = st.readBuffer + st.saveSize;
  long n = st.fileHandle->Read(st.readStart, st.bufferSize - st.saveSize, st.quiet ? nullptr : st.strideNewlines);
  st.bufferLimit = st.readBuffer + st.saveSize + (n > 0 ? n : 0);
  return n;
}

int SearchFile(CTextFile* file, const std::string& path) {
  ResetBuffer(file);
  st.path = &path;
  st.bytesBefore = 0;
  st.lastOutput = nullptr;
  st.lineCount = 0;
  st.pendingAfter = 0;
  int selected = 0;
  size_t residue = 0;
  size_t save = 0;
  for (;;) {
    if (FillBuffer(save) < 0) {
      ReportError(path, ErrorNumberText(errno));
      return selected;
    }
    st.lastCounted = st.bufferBegin;
    if (st.lastOutput) st.lastOutput = st.bufferBegin;
    if (static_cast<size_t>(st.bufferLimit - st.bufferBegin) == save) break;
    char* start = st.bufferBegin + save - residue;
    const char* nl = FindLastByte(start, st.bufferLimit, '\n');
    char* lim = nl ? const_cast<char*>(nl) + 1 : start;
    residue = st.bufferLimit - lim;
    if (start < lim) {
      selected += ScanBuffer(start, lim);
      if (st.pendingAfter > 0) EmitPending(lim);
    }
    // Keep the leading context of the next chunk.
    char* beg = lim;
    for (int i = 0; i < st.beforeContext && beg > st.bufferBegin && beg != st.lastOutput; ++i)
      beg = PreviousLineStart(beg, st.bufferBegin);
    if (beg != st.lastOutput) st.lastOutput = nullptr;
    save = residue + (lim - beg);
    st.bytesBefore += static_cast<uint64_t>(st.bufferLimit - st.bufferBegin) - save;
    CountLinesUpTo(beg);
  }
  if (residue > 0) {
    selected += ScanBuffer(st.bufferBegin + save - residue, st.bufferLimit);
    if (st.pendingAfter > 0) EmitPending(st.bufferLimit);
  }
  return selected;
}

std::string Trimmed(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  return text.substr(b, e - b);
}

void SearchOneFile(const std::string& path) {
  // Beyond the system's limit a file cannot be opened (Windows would say "not found").
  if (int error = PathTooLongError(path)) {
    ReportLeftOut(path, ErrorNumberText(error));
    return;
  }
  CTextFile file;
  if (!file.Open(path)) {
    ReportLeftOut(path, ErrorNumberText(errno));
    return;
  }
  if (st.output.known && SameFile(file.Identity(), st.output)) {
    ReportError(path, "input file is also the output");
    return;
  }
  int count = SearchFile(&file, path);
  st.fileHandle = nullptr;
  if (st.countOnly) Deliver(path + "|" + std::to_string(count));
  if (count > 0) {
    st.status = 0;
    if (st.listFiles > 0) Deliver(path);
  } else if (st.listFiles < 0) {
    Deliver(path);
  }
}

// The walk asks the view before every entry (its messages, the abort flag) and before
// entering each subdirectory (Recurse); a directory already on the chain is skipped, one
// it cannot list or that lies beyond its depth bound is an error.
class CSearchVisitor : public IWalkVisitor {
 public:
  bool Continue() override {
    st.view->DispatchWaitingMessages();
    return !st.view->AbortFlag();
  }
  void Found(const std::string& directory, const WalkEntry& entry) override {
    if (entry.attributes == kEntryAttributeSearchable) SearchOneFile(JoinPath(directory, entry.name));
  }
  bool EnterSubdirectory(const std::string&) override { return st.view->RecurseSubDirectories(); }
  void Unreachable(const std::string& path, int error) override { ReportLeftOut(path, ErrorNumberText(error)); }
  void TooDeep(const std::string& path, std::size_t maxDepth) override {
    ReportLeftOut(path, "nested too deeply (more than " + std::to_string(maxDepth) + " levels)");
  }
};

void SearchDirectory(const std::string& directoryText) {
  CGrepEngineView* view = st.view;
  std::vector<std::string> masks;
  for (int m = 0; m < view->FileMaskCount(); ++m) masks.push_back(view->FileMask(m));
  CEngineDirSource source;
  CSearchVisitor visitor;
  WalkTree(source, Trimmed(directoryText), masks, visitor);
}

const char* MatcherNameForLabel(const std::string& label) {
  if (label == "GNU E-Grep") return "grep";
  if (label == "POSIX E-Grep") return "posix-egrep";
  return "fgrep";
}

// Only "fgrep" takes every line of the pattern text (carriage returns dropped); the
// regular-expression matchers take its first line.
std::string BuildPattern(const std::string& text) {
  std::string pattern;
  if (std::strcmp(st.matcherName, "fgrep") == 0) {
    for (char c : text)
      if (c != '\r') pattern += c;
  } else {
    pattern = text.substr(0, text.find_first_of("\r\n"));
  }
  // Its length is its length as a C string.
  return pattern.substr(0, std::strlen(pattern.c_str()));
}

void ReadSettings(CGrepEngineView* view) {
  st.matcherName = MatcherNameForLabel(view->AlgorithmLabel());
  st.afterContext = std::atoi(view->AfterContextText().c_str());
  st.beforeContext = std::atoi(view->BeforeContextText().c_str());
  st.ignoreCase = !view->MatchCase();
  st.matchWords = view->MatchWholeWords();
  st.matchLines = view->MatchWholeLines();
  st.invert = view->DisplayNonMatchingLines();
  st.countOnly = view->CountMatchesOnly();
  if (view->DisplayNonMatchingFiles())
    st.listFiles = -1;
  else if (view->DisplayFilenamesOnly())
    st.listFiles = 1;
  st.quiet = st.countOnly || st.listFiles != 0;
  st.suppressErrors = view->SuppressErrorOutput();
  st.output = view->OutputFile();
  st.initialSaveSize = view->InitialSaveSize();
}

int Search(CGrepEngineView* view) {
  ReadSettings(view);
  const std::string pattern = BuildPattern(view->PatternText());
  const GrepMatcher& matcher = FindGrepMatcher(st.matcherName);
  st.compile = matcher.compile;
  st.execute = matcher.execute;
  st.compile(pattern.c_str(), pattern.size());
  st.status = 1;
  view->SetAbortFlag(false);
  view->SetRunningFlag(true);
  for (int i = 0; i < view->DirectoryCount(); ++i) SearchDirectory(view->DirectoryEntry(i));
  ReleaseMatchers();
  return st.errorSeen ? 2 : st.status;
}

}  // namespace

int GrepRun(CGrepEngineView* view, GrepResultCallback callback) {
  if (!EngineHeapCreate()) {
    view->ReportEngineFailure("ERROR : Alocating Heap");
    return 0;
  }
  st = GrepRunState();
  st.resultCallback = callback;
  st.view = view;
  int result;
  bool failed = false;
  std::string failure;
  try {
    result = Search(view);
  } catch (const EngineFatalError& error) {
    failed = true;
    failure = error.message;
    result = 2;
  } catch (...) {
    // Whatever the front end's callback throws: the heap and the state still end here.
    ReleaseMatchers();
    EngineHeapDestroy();
    st = GrepRunState();
    throw;
  }
  ReleaseMatchers();
  EngineHeapDestroy();
  st = GrepRunState();
  if (failed) view->ReportEngineFailure(failure);
  return result;
}
