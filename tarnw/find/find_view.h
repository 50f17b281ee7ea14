// The Find window's form: the criteria (specifications with their history, starting
// directories, attribute switches, date and size ranges) kept in the settings key, the
// search that walks the directories on the window's own thread while dispatching its
// messages, the results list, opening a found file through the bar, and the printed report.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combobox.h"
#include "history_combo.h"
#include "dir_list_editor.h"
#include "find_criteria.h"
#include "find_list_ctrl.h"
#include "list_report.h"
#include "long_search.h"
#include "ole_date.h"
#include "tree_walk.h"
#include "view.h"
#include "window_kit.h"

class CFindView : public CFormView, public CListReport, public CLongSearch {
 public:
  // The bar's link opens found files; the version is the About box's.
  explicit CFindView(const WindowContext& context);
  ~CFindView() override;

  void OnInitialUpdate() override;

  // Asks the bar to open a result row (its path and name); false when a cell is missing or
  // the bar refused or is gone.
  bool OpenRow(int row);

  // Criteria, exchanged with the form.
  std::string m_strSpec;
  std::string m_strAddDir;
  int m_bShowSystem = 1;
  int m_bShowReadOnly = 1;
  int m_bShowHidden = 1;
  std::string m_strMinSize;
  std::string m_strMaxSize;
  COleDateTime m_dateStart;
  COleDateTime m_dateEnd;
  std::string m_strStatus;

  // Search state.
  uint32_t m_nAttributeMask = 0;
  std::vector<std::string> m_specifications;
  uint64_t m_nFilesFound = 0;
  uint64_t m_nBytesFound = 0;

  CFindListCtrl m_list;
  CHistoryCombo m_specCombo;
  CDirListEditor m_dirList;

  // The enumeration the search walks with (the system's unless a test gives another).
  void SetDirSource(IDirSource* source) { m_pDirSource = source; }

  // Printing (find_report.cpp).
  CWnd* PrintWindow() override { return this; }
  std::string PrintJobTitle() override { return "Find"; }

  // The history rule: the text replaces an equal item (case ignored) at the top; at most
  // 100 items.
  void RecordSpecification(const std::string& text);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  class CSearchWalk;

  // The frame just large enough for the whole form.
  void ResizeFrameToForm();
  void LoadSettings();
  void SaveSettings();
  // The form into the members for the settings: a field that does not parse keeps its value.
  void TakeFormQuietly();
  void AddFixedDrives();

  void OnSearch();
  // The search itself, as the long command of the window.
  void RunSearch();
  void OnClose();
  void OnHelpContents();
  void OnAbout();
  void OnFilePrintCommand();
  LRESULT OnSize(WPARAM, LPARAM);
  LRESULT OnDestroy(WPARAM, LPARAM);

  HWND Item(int id) const { return GetDlgItem(id); }

  std::shared_ptr<CBarLink> m_pBarLink;
  std::string m_strVersion;
  std::unique_ptr<IDirSource> m_ownDirSource;
  IDirSource* m_pDirSource;

  // The report's parts (find_report.cpp).
  Header ReportHeader(HDC dc, int left) override;
  int ReportRowCount() override;
  std::string ReportCell(int row, int column, int cut) override;
};
