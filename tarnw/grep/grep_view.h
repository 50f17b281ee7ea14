// The Grep window's form: the criteria (pattern, specifications with their history,
// directories, switches, context lines, algorithm), their settings, the run through the
// grep engine with its results list, opening a found line through the bar, and the report.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "combobox.h"
#include "history_combo.h"
#include "dir_list_editor.h"
#include "grep_criteria.h"
#include "grep_engine.h"
#include "grep_list_ctrl.h"
#include "list_report.h"
#include "long_search.h"
#include "spinbutton.h"
#include "view.h"
#include "window_kit.h"

class CGrepView : public CFormView, public CListReport, public CGrepEngineView, public CLongSearch {
 public:
  // The bar's link takes open requests; the version is the About box's.
  explicit CGrepView(const WindowContext& context);
  ~CGrepView() override;

  // The criteria exchanged with the form.
  std::string m_strAddDir;
  std::string m_strAlgorithm = "GNU E-Grep";
  std::string m_strSpec;
  std::string m_strContextAfter;
  std::string m_strContextBefore;
  std::string m_strPattern;
  int m_bMatchWords = 0;
  int m_bMatchLines = 0;
  int m_bOutputByte = 0;
  int m_bCountMatches = 0;
  int m_bNamesOnly = 0;
  int m_bMatchCase = 0;
  int m_bNonMatchingFiles = 0;
  int m_bNonMatchingLines = 0;
  int m_bNoErrors = 0;
  int m_bRecurse = 0;

  // The engine sets m_bRunning once its pattern is compiled.
  std::vector<std::string> m_specifications;  // split; the engine's file masks

  CGrepListCtrl m_results;
  CComboBox m_algorithmCombo;
  CHistoryCombo m_specCombo;
  CSpinButtonCtrl m_beforeSpin, m_afterSpin;

  // Asks the bar to open the row's file at its line; false for an error row (it names no
  // file) and when the bar refused or is gone.
  bool OpenRow(int row);

  // The view's part of the engine's interface.
  std::string AlgorithmLabel() override { return m_strAlgorithm; }
  std::string PatternText() override { return m_strPattern; }
  std::string AfterContextText() override { return m_strContextAfter; }
  std::string BeforeContextText() override { return m_strContextBefore; }
  bool MatchWholeWords() override { return m_bMatchWords != 0; }
  bool MatchWholeLines() override { return m_bMatchLines != 0; }
  bool CountMatchesOnly() override { return m_bCountMatches != 0; }
  bool DisplayFilenamesOnly() override { return m_bNamesOnly != 0; }
  bool MatchCase() override { return m_bMatchCase != 0; }
  bool DisplayNonMatchingFiles() override { return m_bNonMatchingFiles != 0; }
  bool DisplayNonMatchingLines() override { return m_bNonMatchingLines != 0; }
  bool SuppressErrorOutput() override { return m_bNoErrors != 0; }
  bool RecurseSubDirectories() override { return m_bRecurse != 0; }
  int DirectoryCount() override;
  std::string DirectoryEntry(int index) override;
  int FileMaskCount() override { return static_cast<int>(m_specifications.size()); }
  std::string FileMask(int index) override { return m_specifications[static_cast<size_t>(index)]; }
  bool AbortFlag() override { return m_bAbort != 0; }
  void SetAbortFlag(bool set) override { m_bAbort = set ? 1 : 0; }
  void SetRunningFlag(bool set) override { m_bRunning = set ? 1 : 0; }
  void DispatchWaitingMessages() override;
  void ReportEngineFailure(const std::string& message) override;

  // Printing (grep_report.cpp).
  CWnd* PrintWindow() override { return this; }
  std::string PrintJobTitle() override { return "Grep"; }

  void OnInitialUpdate() override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  // Settings (grep_view.cpp).
  void LoadSettings();
  void SaveSettings();
  GrepCriteria CurrentCriteria();

  // The run (grep_run.cpp).
  void OnGrep();
  void RecordSpecification(const std::string& text);
  // The search through the engine, as the long command of the window.
  void RunEngine();
  static void TakeItem(CGrepEngineView* view, std::string item);

  void OnClose();
  void OnHelp();
  void OnAbout();
  void OnFilePrint();
  LRESULT OnSize(WPARAM, LPARAM);

  // The report's parts (grep_report.cpp).
  Header ReportHeader(HDC dc, int left) override;
  int ReportRowCount() override;
  std::string ReportCell(int row, int column, int cut) override;

  std::shared_ptr<CBarLink> m_pLink;
  std::string m_strVersion;
  std::unique_ptr<CDirListEditor> m_dirs;
  std::vector<std::string> m_searchDirectories;  // the directory list as the search began
};
