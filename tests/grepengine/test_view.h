// A scripted engine view for the tests: settings as plain members, every item recorded.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "grep_engine.h"

// Tests set the public members, call Run, then read items and failures. Nothing is reset between
// runs, so a second Run on the same view adds to what the first recorded.
class CTestView : public CGrepEngineView {
 public:
  std::string algorithm = "F-Grep";
  std::string pattern;
  std::string afterContext;
  std::string beforeContext;
  bool words = false, lines = false, count = false, filesWithMatches = false;
  bool matchCase = true, filesWithoutMatch = false, invert = false, suppress = false;
  bool recurse = false;
  // Empty by default, so a test that wants files searched has to fill it.
  std::vector<std::string> directories;
  std::vector<std::string> masks{"*.*"};
  GrepFileIdentity output;  // the file the results would go into
  size_t saveSize = 64 * 1024;

  bool abortFlag = true;  // the engine must clear it
  // Holds the last value the engine set, and stays false if it never set one.
  bool runningFlag = false;
  int dispatchCount = 0;
  std::vector<std::string> items;
  std::vector<std::string> failures;
  // Called for every item, after it is recorded.
  std::function<void(CTestView&, const std::string&)> onItem;

  std::string AlgorithmLabel() override { return algorithm; }
  std::string PatternText() override { return pattern; }
  std::string AfterContextText() override { return afterContext; }
  std::string BeforeContextText() override { return beforeContext; }
  bool MatchWholeWords() override { return words; }
  bool MatchWholeLines() override { return lines; }
  bool CountMatchesOnly() override { return count; }
  bool DisplayFilenamesOnly() override { return filesWithMatches; }
  bool MatchCase() override { return matchCase; }
  bool DisplayNonMatchingFiles() override { return filesWithoutMatch; }
  bool DisplayNonMatchingLines() override { return invert; }
  bool SuppressErrorOutput() override { return suppress; }
  bool RecurseSubDirectories() override { return recurse; }
  int DirectoryCount() override { return static_cast<int>(directories.size()); }
  // The index is not checked; it must lie below DirectoryCount.
  std::string DirectoryEntry(int i) override { return directories[i]; }
  int FileMaskCount() override { return static_cast<int>(masks.size()); }
  std::string FileMask(int i) override { return masks[i]; }
  // Reads the member afresh on each call, so an onItem callback can set abortFlag in the middle of
  // a run.
  bool AbortFlag() override { return abortFlag; }
  void SetAbortFlag(bool set) override { abortFlag = set; }
  void SetRunningFlag(bool set) override { runningFlag = set; }
  void DispatchWaitingMessages() override { ++dispatchCount; }
  void ReportEngineFailure(const std::string& message) override { failures.push_back(message); }
  GrepFileIdentity OutputFile() override { return output; }
  size_t InitialSaveSize() override { return saveSize; }

  // Runs GrepRun with the recording callback; returns its result.
  int Run() { return GrepRun(this, &CTestView::Record); }

 private:
  // Static so that it can be passed as a plain callback. The cast holds because Run passes this
  // view itself.
  static void Record(CGrepEngineView* view, std::string item) {
    CTestView& self = *static_cast<CTestView*>(view);
    self.items.push_back(item);
    // Calling an empty std::function would throw, hence the test. The callback gets the local
    // item, not the element in items, so it may change that vector.
    if (self.onItem) self.onItem(self, item);
  }
};
