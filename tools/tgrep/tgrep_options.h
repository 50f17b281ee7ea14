// tgrep's command line and the engine view built from it.
#pragma once
#include <string>
#include <vector>

#include "grep_engine.h"

// The defaults describe a plain search: case matters, matching lines are wanted, subfolders are
// left alone. The context lengths stay text, because the view hands them to the engine
// unconverted.
struct TgrepOptions {
  std::string algorithm = "GNU E-Grep";
  std::string pattern;
  std::string afterContext;
  std::string beforeContext;
  bool ignoreCase = false;
  bool words = false;
  bool lines = false;
  bool invert = false;
  bool count = false;
  bool filesWithMatches = false;
  bool filesWithoutMatch = false;
  bool suppressErrors = false;
  bool recurse = false;
  std::vector<std::string> masks;        // "*.*" when none is given
  std::vector<std::string> directories;  // full paths
};

// A const array at namespace scope has internal linkage, so several source files can include this
// header without a clash.
const char kTgrepUsage[] =
    "usage: tgrep [-F|-G|-E] [-i] [-w] [-x] [-v] [-c] [-l] [-L] [-s] [-r] [-A N] [-B N] "
    "[-g MASK]... (-e PATTERN | PATTERN) DIR...";

// Fills options from argv; returns an empty text, or what is wrong with the command line.
std::string ParseTgrepOptions(int argc, char** argv, TgrepOptions& options);

// The directory made absolute (the engine names everything by full path).
std::string AbsoluteDirectory(const std::string& directory);

// Answers the engine's questions from the parsed options and keeps what the engine reports back,
// for main to act on once GrepRun has returned.
class CCommandLineView : public CGrepEngineView {
 public:
  // Only a reference is kept: the options must outlive the view.
  explicit CCommandLineView(const TgrepOptions& options) : m_options(options) {}

  std::string AlgorithmLabel() override { return m_options.algorithm; }
  std::string PatternText() override { return m_options.pattern; }
  std::string AfterContextText() override { return m_options.afterContext; }
  std::string BeforeContextText() override { return m_options.beforeContext; }
  bool MatchWholeWords() override { return m_options.words; }
  bool MatchWholeLines() override { return m_options.lines; }
  bool CountMatchesOnly() override { return m_options.count; }
  bool DisplayFilenamesOnly() override { return m_options.filesWithMatches; }
  // The option states the opposite of the engine's question, hence the negation.
  bool MatchCase() override { return !m_options.ignoreCase; }
  bool DisplayNonMatchingFiles() override { return m_options.filesWithoutMatch; }
  bool DisplayNonMatchingLines() override { return m_options.invert; }
  bool SuppressErrorOutput() override { return m_options.suppressErrors; }
  bool RecurseSubDirectories() override { return m_options.recurse; }
  int DirectoryCount() override { return static_cast<int>(m_options.directories.size()); }
  // The index is not checked: it must lie between 0 and DirectoryCount() - 1. The same holds for
  // FileMask and FileMaskCount.
  std::string DirectoryEntry(int index) override { return m_options.directories[index]; }
  int FileMaskCount() override { return static_cast<int>(m_options.masks.size()); }
  std::string FileMask(int index) override { return m_options.masks[index]; }
  bool AbortFlag() override { return m_abort; }
  // Also called from main's FlushOutput when a write to standard output fails, to end the search
  // early.
  void SetAbortFlag(bool set) override { m_abort = set; }
  void SetRunningFlag(bool) override {}
  void DispatchWaitingMessages() override {}
  // Stored, not printed: main first writes out the pending items, then prints this text to stderr
  // and returns 3. A later report replaces the text of an earlier one.
  void ReportEngineFailure(const std::string& message) override {
    m_failed = true;
    m_failure = message;
  }
  // Holds a default identity until SetOutputFile is called, so main sets it before GrepRun.
  GrepFileIdentity OutputFile() override { return m_output; }
  // The results go into this file, which the search then leaves out.
  void SetOutputFile(const GrepFileIdentity& output) { m_output = output; }

  bool Failed() const { return m_failed; }
  const std::string& Failure() const { return m_failure; }

 private:
  const TgrepOptions& m_options;
  // A flag of its own, so that a failure with an empty message still counts.
  bool m_failed = false;
  bool m_abort = false;
  std::string m_failure;
  GrepFileIdentity m_output;
};
