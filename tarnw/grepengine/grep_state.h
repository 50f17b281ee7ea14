// The state of the one search that runs in the process: settings read from the view,
// the matchers' compiled pattern and the driver's buffer and counters. Everything a search
// uses lives here, reset by every GrepRun and released when it ends; nothing of it survives
// into the next search.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "grep_engine.h"

struct KeywordSet;
struct RegexPattern;
class CTextFile;

typedef void (*GrepCompileFn)(const char* pattern, size_t length);
// Finds the first selected line in [text, text + size); may overwrite text[size] meanwhile.
// Returns its start and sets *end behind its newline (or to text + size), or null.
typedef char* (*GrepExecuteFn)(char* text, size_t size, char** end);

struct GrepRunState {
  GrepResultCallback resultCallback = nullptr;
  CGrepEngineView* view = nullptr;
  const char* matcherName = "";
  GrepCompileFn compile = nullptr;
  GrepExecuteFn execute = nullptr;
  int afterContext = 0;
  int beforeContext = 0;
  bool ignoreCase = false;
  bool matchWords = false;
  bool matchLines = false;
  bool invert = false;
  bool countOnly = false;
  int listFiles = 0;  // +1 files with a selected line, -1 files without
  bool quiet = false;
  bool suppressErrors = false;
  GrepFileIdentity output;  // the front end's output file, never searched
  int status = 1;
  bool errorSeen = false;  // an error, its item delivered or suppressed
  int exactMustCount = 0;
  KeywordSet* keywordSet = nullptr;
  // The regular-expression matcher's compiled expression and DFA (in the private heap, with
  // GNU regex's own storage outside it), released by ReleaseMatchers.
  RegexPattern* regex = nullptr;
  // 'A'..'Z' to lower case, every other byte to itself; filled while case is ignored, for the
  // keyword set and GNU regex's translate table.
  unsigned char caseFoldTable[256] = {};

  // One buffer for the whole search: [bufferBegin, bufferLimit) is valid, every read lands
  // at readBuffer + saveSize, and readBuffer has one spare byte behind bufferSize.
  size_t pageSize = 0;
  size_t initialSaveSize = 0;  // of the first buffer, unless the page is larger (the view's)
  size_t saveSize = 0;
  size_t bufferSize = 0;
  char* readBuffer = nullptr;
  char* bufferBegin = nullptr;
  char* bufferLimit = nullptr;
  CTextFile* fileHandle = nullptr;
  // The newlines of each stride of the last read, which starts at readStart (not kept for
  // quiet searches, which count no lines).
  char* readStart = nullptr;
  uint32_t* strideNewlines = nullptr;

  // The file being searched.
  const std::string* path = nullptr;
  uint64_t bytesBefore = 0;
  int64_t lineCount = 0;
  char* lastCounted = nullptr;
  char* lastOutput = nullptr;
  int pendingAfter = 0;
};

extern GrepRunState grepRunState;
