// The search command of the Find window: checks, the walk of every starting directory with
// the filters, rows and counts, the state of the buttons and the specification history.
#include "find_resource.h"
#include "find_texts.h"
#include "find_view.h"
#include "history.h"
#include "prompts.h"
#include "text.h"

namespace {

constexpr char kNoSpecs[] = "ERROR : Search Specifications not Entered";
constexpr char kNoDirs[] = "ERROR : No starting Directories specified";
constexpr int kMaxHistory = 100;

COleDateTime LocalWriteTime(uint64_t utc) {
  FILETIME file{static_cast<DWORD>(utc), static_cast<DWORD>(utc >> 32)}, local;
  SYSTEMTIME time;
  if (!FileTimeToLocalFileTime(&file, &local) || !FileTimeToSystemTime(&local, &time)) {
    COleDateTime none;
    none.m_status = COleDateTime::invalid;
    return none;
  }
  return COleDateTime(time);
}

}  // namespace

// The walk's view of the search: messages dispatched at every step, entries filtered into
// rows and counters, the folders it could not search counted.
class CFindView::CSearchWalk : public IWalkVisitor {
 public:
  CSearchWalk(CFindView& view, const FindFilter& filter) : m_view(view), m_filter(filter) {}

  bool Continue() override {
    const bool goOn = m_view.ContinueSearch();
    if (m_view.TimeToShowRows()) ShowRows();
    return goOn;
  }
  // The rows found since the last time appear: between these moments the list stays as it
  // was, as placing and drawing every row on its own would cost far more than the walk.
  void ShowRows() {
    m_view.m_list.ShowArrivedRows();
    ::UpdateWindow(m_view.m_list.m_hWnd);
  }
  void Found(const std::string& directory, const WalkEntry& entry) override {
    if (!m_filter.Passes(entry.attributes, LocalWriteTime(entry.writeTime), entry.size)) return;
    const FILETIME written{static_cast<DWORD>(entry.writeTime),
                           static_cast<DWORD>(entry.writeTime >> 32)};
    if (!m_view.m_list.AddFile(entry.name, m_view.m_pDirSource->Join(directory, entry.name),
                               entry.size, written) &&
        m_view.m_list.Full()) {
      // The search stops as STOP would, with every row it found; this file is not one.
      m_view.StopSearch();
      return;
    }
    ++m_view.m_nFilesFound;
    m_view.m_nBytesFound += entry.size;
  }
  void Unreachable(const std::string& path, int) override { LeftOut(path); }
  void TooDeep(const std::string& path, std::size_t) override { LeftOut(path); }
  // Said once the search ends, so that the walk is not held up by a message box.
  void ReportLeftOut() {
    if (m_leftOut > 0) AppMessageBox(FormatUnsearchedFolders(m_leftOut, m_firstLeftOut), MB_OK, m_view.m_hWnd);
  }

 private:
  void LeftOut(const std::string& path) {
    if (m_leftOut++ == 0) m_firstLeftOut = path;
  }

  CFindView& m_view;
  const FindFilter& m_filter;
  uint64_t m_leftOut = 0;
  std::string m_firstLeftOut;
};

void CFindView::OnSearch() {
  if (TakesStartPress()) return;
  if (m_dirList.AddDirFocused() && m_dirList.AddTypedDirectory()) return;
  const std::string specText = Trim(m_specCombo.GetWindowText());
  if (specText.empty()) {
    AppMessageBox(kNoSpecs, MB_OK, m_hWnd);
    ::SetFocus(m_specCombo.m_hWnd);
    return;
  }
  if (m_dirList.Directories().empty()) {
    AppMessageBox(kNoDirs, MB_OK, m_hWnd);
    ::SetFocus(m_specCombo.m_hWnd);
    return;
  }
  // A field that does not parse has been pointed out; the search waits for a valid one.
  if (!UpdateData(TRUE)) return;
  RunLongSearch([&] { RunSearch(); });
}

void CFindView::RunSearch() {
  m_bRunning = 1;
  m_list.DeleteAllRows();
  m_nFilesFound = m_nBytesFound = 0;
  m_strMinSize = Trim(m_strMinSize);
  m_strMaxSize = Trim(m_strMaxSize);
  const std::string specText = Trim(m_specCombo.GetWindowText());
  m_specifications = SplitSpecifications(specText);
  if (m_specifications.empty()) {
    AppMessageBox(kBadSpecificationsMessage, MB_OK, m_hWnd);
    m_strStatus = FormatFilesFound(0, 0);
    UpdateData(FALSE);
    ::SetFocus(m_specCombo.m_hWnd);
    return;
  }
  m_nAttributeMask = FindAttributeMask(m_bShowHidden != 0, m_bShowSystem != 0, m_bShowReadOnly != 0);
  FindFilter filter;
  filter.attributeMask = m_nAttributeMask;
  filter.lower = m_dateStart;
  filter.upper = m_dateEnd;
  filter.lowerSize = ParseLowerSize(m_strMinSize);
  filter.upperSize = ParseUpperSize(m_strMaxSize);
  CSearchWalk walk(*this, filter);
  // The directories as they stand now: the sorted list box may take an entry added while
  // messages are dispatched before the one being walked, and a walk by index would then
  // search one directory twice and the new one never.
  const std::vector<std::string> dirs = m_dirList.Directories();
  for (size_t i = 0; i < dirs.size() && !m_bAbort; ++i)
    WalkTree(*m_pDirSource, Trim(dirs[i]), m_specifications, walk);
  m_list.ShowArrivedRows();
  if (m_list.Full()) AppMessageBox(m_list.FullMessage(), MB_OK, m_hWnd);
  walk.ReportLeftOut();
  // Only the status line: the other fields keep what the user typed during the search,
  // which is also what Exit stores.
  m_strStatus = FormatFilesFound(m_nFilesFound, m_nBytesFound);
  ::SetWindowTextA(Item(IDC_FIND_STATUS), m_strStatus.c_str());
  RecordSpecification(specText);
}

void CFindView::RecordSpecification(const std::string& text) {
  RecordMostRecentItem(m_specCombo, text, kMaxHistory);
}
