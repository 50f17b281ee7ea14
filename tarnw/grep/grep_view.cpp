#include "grep_view.h"

#include <commctrl.h>

#include "about_dlg.h"
#include "app.h"
#include "ddx.h"
#include "document.h"
#include "frame.h"
#include "grep_resource.h"
#include "grep_settings.h"
#include "prompts.h"

namespace {

// These texts are also data: the selected one is stored in the settings and handed to the engine
// through AlgorithmLabel. The first equals the default of m_strAlgorithm.
const char* const kAlgorithms[] = {"GNU E-Grep", "POSIX E-Grep", "F-Grep"};

// Each switch: its check box, the view's member and the criteria's, in exchange order.
struct SwitchBinding {
  int control;
  int CGrepView::*view;
  bool GrepCriteria::*criteria;
};

const SwitchBinding kSwitches[] = {
    {IDC_GREP_WORDS, &CGrepView::m_bMatchWords, &GrepCriteria::matchWord},
    {IDC_GREP_LINES, &CGrepView::m_bMatchLines, &GrepCriteria::matchLine},
    {IDC_GREP_BYTE_OFFSET, &CGrepView::m_bOutputByte, &GrepCriteria::outputByte},
    {IDC_GREP_COUNT, &CGrepView::m_bCountMatches, &GrepCriteria::countMatches},
    {IDC_GREP_NAMES_ONLY, &CGrepView::m_bNamesOnly, &GrepCriteria::namesOnly},
    {IDC_GREP_MATCH_CASE, &CGrepView::m_bMatchCase, &GrepCriteria::matchCase},
    {IDC_GREP_NONMATCHING_FILES, &CGrepView::m_bNonMatchingFiles, &GrepCriteria::noMatchFile},
    {IDC_GREP_NONMATCHING_LINES, &CGrepView::m_bNonMatchingLines, &GrepCriteria::nonMatching},
    {IDC_GREP_NO_ERRORS, &CGrepView::m_bNoErrors, &GrepCriteria::noErrors},
    {IDC_GREP_RECURSE, &CGrepView::m_bRecurse, &GrepCriteria::recurseDirs},
};

const DirListControls kDirControls = {IDC_GREP_ADD_DIR, IDC_GREP_BROWSE, 0,
                                      IDC_GREP_DIRS,    IDC_GREP_DEL_DIR, IDC_GREP_CLEAR};

}  // namespace

CGrepView::CGrepView(const WindowContext& context)
    : CFormView(IDD_GREP_FORM),
      CListReport({{"FileName", 23, 25}, {"Line", 8, 10}, {"Line Contents", 48, 50}, {"Path", 48, 0}}),
      CLongSearch(*this, {IDOK, "Grep", "Abort Grep", IDC_GREP_CLOSE}),
      m_pLink(context.link),
      m_strVersion(context.version),
      m_dirs(std::make_unique<CDirListEditor>(*this, kDirControls, m_strAddDir)) {}

CGrepView::~CGrepView() = default;

// Runs in both directions: UpdateData(TRUE) copies the form into the members, UpdateData(FALSE)
// the members into the form, overwriting whatever was not fetched first.
void CGrepView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  DDX_Control(dx, IDC_GREP_RESULTS, m_results);
  DDX_Control(dx, IDC_GREP_ALGORITHM, m_algorithmCombo);
  DDX_Control(dx, IDC_GREP_SPEC, m_specCombo);
  DDX_Control(dx, IDC_GREP_BEFORE_SPIN, m_beforeSpin);
  DDX_Control(dx, IDC_GREP_AFTER_SPIN, m_afterSpin);
  DDX_Text(dx, IDC_GREP_ADD_DIR, m_strAddDir);
  DDX_CBSelectString(dx, IDC_GREP_ALGORITHM, m_strAlgorithm);
  DDX_CBSelectString(dx, IDC_GREP_SPEC, m_strSpec);
  DDX_Text(dx, IDC_GREP_AFTER, m_strContextAfter);
  DDX_Text(dx, IDC_GREP_BEFORE, m_strContextBefore);
  DDX_Text(dx, IDC_GREP_PATTERN, m_strPattern);
  for (const SwitchBinding& s : kSwitches) DDX_Check(dx, s.control, this->*s.view);
}

void CGrepView::OnInitialUpdate() {
  // The algorithm combo's list, which the form's template gives.
  HWND algorithms = GetDlgItem(IDC_GREP_ALGORITHM);
  // Adds the labels only to an empty list, so none appears twice. Raw messages serve here because
  // m_algorithmCombo is attached by the data exchange.
  if (::SendMessageA(algorithms, CB_GETCOUNT, 0, 0) == 0)
    for (const char* name : kAlgorithms)
      ::SendMessageA(algorithms, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  CFormView::OnInitialUpdate();
  for (CSpinButtonCtrl* spin : {&m_beforeSpin, &m_afterSpin}) {
    spin->SetBuddy(GetDlgItem(spin == &m_beforeSpin ? IDC_GREP_BEFORE : IDC_GREP_AFTER));
    // The range limits the arrows. The fields are exchanged as plain strings, with no bound
    // applied to typed text.
    spin->SetRange(0, 100);
    spin->SetPos(0);
  }
  // The spins' positions wrote "0": the fields start as the settings say, empty by default.
  UpdateData(FALSE);
  // Has to precede LoadSettings, whose exchange selects the stored algorithm; without a settings
  // key this first entry stays.
  m_algorithmCombo.SetCurSel(0);
  m_results.SetUpColumns(this);
  if (CDocument* doc = GetDocument()) doc->SetTitle("Tarnwick");
  LoadSettings();
  // RecordSpecification inserts at the top, so entry 0 is the latest search. It is selected after
  // LoadSettings because the exchange there works from m_strSpec, which the settings do not fill.
  if (m_specCombo.GetCount() > 0) m_specCombo.SetCurSel(0);
  // OnSize ignores its parameters, so a bare message is enough to lay out the results list once
  // this setup has returned.
  PostMessage(WM_SIZE);
}

void CGrepView::LoadSettings() {
  GrepCriteria criteria;
  if (!LoadGrepCriteria(HKEY_CURRENT_USER, TheApp()->SettingsKey(), criteria)) return;
  // The two lists go straight into their controls; the other values go into members and reach the
  // form with the closing UpdateData(FALSE). Fetching the form in between would overwrite them.
  for (const std::string& spec : criteria.specHistory) m_specCombo.AddString(spec);
  for (const std::string& dir : criteria.directories) m_dirs->AddEntry(dir);
  m_strPattern = criteria.pattern;
  m_strAlgorithm = criteria.algorithm;
  m_strContextBefore = criteria.contextBefore;
  m_strContextAfter = criteria.contextAfter;
  for (const SwitchBinding& s : kSwitches) this->*s.view = (criteria.*s.criteria) ? 1 : 0;
  UpdateData(FALSE);
}

// Takes the history from the combo's list and the directories from the editor, but the rest from
// the members, so the caller must fetch the form first. A specification typed but never searched
// for is not in the list and is not saved.
GrepCriteria CGrepView::CurrentCriteria() {
  GrepCriteria criteria;
  for (int i = 0; i < m_specCombo.GetCount(); ++i)
    criteria.specHistory.push_back(m_specCombo.GetLBText(i));
  criteria.directories = m_dirs->Directories();
  criteria.pattern = m_strPattern;
  criteria.algorithm = m_strAlgorithm;
  criteria.contextBefore = m_strContextBefore;
  criteria.contextAfter = m_strContextAfter;
  for (const SwitchBinding& s : kSwitches) criteria.*s.criteria = (this->*s.view) != 0;
  return criteria;
}

void CGrepView::SaveSettings() {
  UpdateData(TRUE);
  SaveGrepCriteria(HKEY_CURRENT_USER, TheApp()->SettingsKey(), CurrentCriteria());
}

bool CGrepView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CGrepView> map[] = {
      OnCommand(IDOK, &CGrepView::OnGrep),
      OnCommand(IDC_GREP_CLOSE, &CGrepView::OnClose),
      OnCommand(ID_GREP_APP_EXIT, &CGrepView::OnClose),
      OnCommand(IDC_GREP_HELP, &CGrepView::OnHelp),
      OnCommand(ID_GREP_HELP_CONTENTS, &CGrepView::OnHelp),
      OnCommand(ID_GREP_APP_ABOUT, &CGrepView::OnAbout),
      OnCommand(ID_GREP_FILE_PRINT, &CGrepView::OnFilePrint),
      OnMessage(WM_SIZE, &CGrepView::OnSize),
  };
  // Windows sends WM_DESTROY to a parent before its children are destroyed, so the combo can still
  // be read. By WM_NCDESTROY they would be gone.
  if (message == WM_DESTROY) {
    // The settings after the framework's own handling, while the controls still exist.
    bool handled = CFormView::OnWndMsg(message, wParam, lParam, result);
    SaveSettings();
    return handled;
  }
  // The first handler to return true ends the routing: the directory editor sees each message
  // ahead of this map, and the framework comes last.
  return m_dirs->OnFormMessage(message, wParam, lParam, result) ||
         DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFormView::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CGrepView::OnSize(WPARAM, LPARAM) {
  Default();
  // A size message can arrive before the first data exchange has attached the list.
  if (m_results.m_hWnd) LayoutResultsList(m_hWnd, m_results.m_hWnd);
  return 0;
}

// Refused while the search runs (the frame says so).
void CGrepView::OnClose() { RequestClose(); }

void CGrepView::OnHelp() { TheApp()->WinHelp(m_hWnd, HELP_CONTEXT, HID_GREP); }

void CGrepView::OnAbout() {
  CAboutDlg about(m_strVersion);
  about.DoModal();
}

void CGrepView::OnFilePrint() {
  // Brings the members up to date, so the print hooks see the criteria as the form shows them.
  UpdateData(TRUE);
  CPrintHooks::OnFilePrint();
}
