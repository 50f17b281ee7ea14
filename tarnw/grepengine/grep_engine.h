// The grep engine's interface to its front ends (the Grep window, tgrep): one search per
// GrepRun call, settings read through CGrepEngineView, results handed out as text items.
#pragma once
#include <cstdint>
#include <string>

// A file's identity: volume serial number and file index on Windows, device and inode
// natively. Two open files with the same known identity are one file.
struct GrepFileIdentity {
  bool known = false;
  bool volumeKnown = false;  // Wine answers no volume for a file opened for writing only
  uint64_t volume = 0;
  uint64_t index = 0;
};

// Whether both are known and the same file (on the same volume, where both volumes are known).
bool SameFile(const GrepFileIdentity& a, const GrepFileIdentity& b);

// The identity of the file behind a C runtime descriptor; unknown for what is no file on a
// disk (a pipe, a console, a device).
GrepFileIdentity GrepIdentifyDescriptor(int fd);

// What the engine reads from, and writes to, the window that runs a search. The Grep
// window implements it over its controls; tgrep over its command line.
class CGrepEngineView {
 public:
  virtual ~CGrepEngineView() = default;

  // Texts of the window: the algorithm label ("GNU E-Grep", "POSIX E-Grep", "F-Grep"),
  // the pattern (may hold several lines) and the two context texts (read like atoi).
  virtual std::string AlgorithmLabel() = 0;
  virtual std::string PatternText() = 0;
  virtual std::string AfterContextText() = 0;
  virtual std::string BeforeContextText() = 0;

  // Switches.
  virtual bool MatchWholeWords() = 0;
  virtual bool MatchWholeLines() = 0;
  virtual bool CountMatchesOnly() = 0;
  virtual bool DisplayFilenamesOnly() = 0;
  virtual bool MatchCase() = 0;
  virtual bool DisplayNonMatchingFiles() = 0;
  virtual bool DisplayNonMatchingLines() = 0;
  virtual bool SuppressErrorOutput() = 0;
  // Asked each time a subdirectory is found.
  virtual bool RecurseSubDirectories() = 0;

  // The directory list, read during the run: the count is asked again before each entry.
  virtual int DirectoryCount() = 0;
  virtual std::string DirectoryEntry(int index) = 0;
  // The file masks, in order.
  virtual int FileMaskCount() = 0;
  virtual std::string FileMask(int index) = 0;

  // The abort flag is polled between entries; the engine clears it and sets the running
  // flag once the matcher is compiled.
  virtual bool AbortFlag() = 0;
  virtual void SetAbortFlag(bool set) = 0;
  virtual void SetRunningFlag(bool set) = 0;

  // Called before every directory entry: removes and dispatches the thread's waiting messages.
  virtual void DispatchWaitingMessages() = 0;

  // A search that could not start or could not go on ("ERROR : Alocating Heap", a pattern
  // that does not compile, "memory exhausted", ...). The Grep window shows it in a message box.
  virtual void ReportEngineFailure(const std::string& message) = 0;

  // The file the front end writes the results into, when it is one: it is never searched
  // (it would feed on itself). The Grep window writes into no file.
  virtual GrepFileIdentity OutputFile() { return GrepFileIdentity(); }

  // The save region of a search's first buffer, unless the page is larger: 64 KiB, so that
  // the reads (four save regions) are few and large. Tests lower it to place chunk ends.
  virtual size_t InitialSaveSize() { return 64 * 1024; }
};

// Receives every result item, synchronously, in the calling thread; the callee owns its copy.
typedef void (*GrepResultCallback)(CGrepEngineView* view, std::string item);

// Runs one search. Returns 2 when an error item was delivered or the search ended in a
// fatal error, else 0 when some file had a selected line, else 1. When the private heap
// cannot be created it reports "ERROR : Alocating Heap" and returns 0 without searching:
// the front end tells that apart through ReportEngineFailure.
int GrepRun(CGrepEngineView* view, GrepResultCallback callback);
