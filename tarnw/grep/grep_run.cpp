// The Grep / Abort Grep command, the hand-over to the engine, its items as rows, and the
// open request of an activated row.
#include "bar_messages.h"
#include "find_criteria.h"
#include "grep_resource.h"
#include "grep_row.h"
#include "grep_view.h"
#include "history.h"
#include "prompts.h"
#include "text.h"

namespace {

constexpr int kMaxSpecHistory = 100;

}  // namespace

void CGrepView::OnGrep() {
  if (TakesStartPress()) return;
  UpdateData(TRUE);
  if (m_dirs->AddDirFocused() && !Trim(m_strAddDir).empty()) {
    m_dirs->AddTypedDirectory();
    return;
  }
  RunLongSearch([&] { RunEngine(); });
}

void CGrepView::RecordSpecification(const std::string& text) {
  RecordMostRecentItem(m_specCombo, text, kMaxSpecHistory);
  // The edit field shows the text as typed, not the item the deletion left selected.
  m_specCombo.SetWindowText(text);
}

void CGrepView::RunEngine() {
  m_results.DeleteAllRows();
  const std::string specText = Trim(m_specCombo.GetWindowText());
  m_specifications = SplitSpecifications(specText);
  if (m_specifications.empty()) {
    AppMessageBox(kBadSpecificationsMessage, MB_OK | MB_ICONEXCLAMATION, m_hWnd);
    ::SetFocus(m_specCombo.m_hWnd);
    return;
  }
  RecordSpecification(specText);
  UpdateData(TRUE);
  // The rows the engine added appear, whatever way it ended.
  struct RowsShown {
    CGrepListCtrl& list;
    ~RowsShown() { list.ShowArrivedRows(); }
  } shown{m_results};
  // The engine reads the directories one at a time while it dispatches messages: it gets
  // them as they stand now, so that one added meanwhile cannot shift the sorted list
  // under it.
  m_searchDirectories = m_dirs->Directories();
  GrepRun(this, &CGrepView::TakeItem);
  if (m_results.Full()) {
    m_results.ShowArrivedRows();
    AppMessageBox(m_results.FullMessage(), MB_OK | MB_ICONEXCLAMATION, m_hWnd);
  }
}

void CGrepView::TakeItem(CGrepEngineView* engineView, std::string item) {
  CGrepView* view = static_cast<CGrepView*>(engineView);
  GrepRow row = ParseGrepItem(item, view->m_bOutputByte != 0);
  // A full list stops the search as Abort would (the engine stops at its next check); the
  // rows the file still gives are refused.
  if (!view->m_results.AddRow(row.fileName, row.directory, row.lineText, row.contents,
                              row.kind == GrepRowKind::Error) &&
      view->m_results.Full() && view->IsSearching())
    view->StopSearch();
}

int CGrepView::DirectoryCount() { return static_cast<int>(m_searchDirectories.size()); }

std::string CGrepView::DirectoryEntry(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_searchDirectories.size()) return std::string();
  return m_searchDirectories[static_cast<size_t>(index)];
}

void CGrepView::DispatchWaitingMessages() {
  if (TimeToShowRows()) m_results.ShowArrivedRows();
  ContinueSearch();
}

void CGrepView::ReportEngineFailure(const std::string& message) {
  AppMessageBox(message, MB_OK | MB_ICONEXCLAMATION, m_hWnd);
}

bool CGrepView::OpenRow(int row) {
  // Error rows hold an engine message, not a path.
  if (row < 0 || m_results.IsErrorRow(row)) return false;
  GrepRow cells;
  if (!m_results.GetCellText(row, 0, cells.fileName, -1) ||
      !m_results.GetCellText(row, 3, cells.directory, -1) ||
      !m_results.GetCellText(row, 1, cells.lineText, -1))
    return false;
  std::string path = cells.directory;
  if (path.empty() || path.back() != '\\') path += '\\';
  path += cells.fileName;
  return m_pLink && m_pLink->SendOpenPath(cells.directory, path, GrepRowOpenLine(cells), 0);
}
