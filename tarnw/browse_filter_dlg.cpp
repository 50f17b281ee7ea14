/*
 * Edits a filter text as description and pattern pairs, with the list box itself as the working
 * copy. The pairs are parsed into lines when the dialog opens, adding and deleting change only
 * those lines, and OK reads them back to build the new text. Descriptions are padded with spaces
 * for display, and ListedPairs trims the padding off again.
 */
#include "browse_filter_dlg.h"

#include <algorithm>

#include "ddx.h"
#include "options_resource.h"
#include "prompts.h"
#include "text.h"

const char CBrowseFilterDlg::kSelectItem[] = "ERROR : You must select an item before you can remove it !";
const char CBrowseFilterDlg::kSeparatorInField[] =
    "ERROR : A description or an extension cannot contain '|' or a tab !";
const char CBrowseFilterDlg::kFilterTooLong[] =
    "ERROR : The filter cannot grow beyond 4095 characters !";

// Where the list's pattern column starts, in dialog units; what Add pads a description to.
constexpr int kListTabStop = 95;
constexpr size_t kAddedDescriptionWidth = 35;

CBrowseFilterDlg::CBrowseFilterDlg(const std::string& filter, CWnd* parent)
    : CDialog(IDD_BROWSE_FILTER, parent), m_strFilter(filter) {}

void CBrowseFilterDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_FILTER_DESCRIPTION, m_description);
  DDX_Control(dx, IDC_FILTER_EXTENSION, m_extension);
  DDX_Control(dx, IDC_FILTER_LIST, m_list);
}

static std::string PaddedTo(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void CBrowseFilterDlg::AddLine(const std::string& description, const std::string& pattern) {
  m_list.AddString(description + '\t' + pattern);
}

BOOL CBrowseFilterDlg::OnInitDialog() {
  // The list and the fields are used right after this call, so DoDataExchange must have attached
  // them by then.
  CDialog::OnInitDialog();
  int tabStop = kListTabStop;
  m_list.SendMessage(LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  // The limits bind typing only; parsed pairs go straight into the list at full length, including
  // patterns longer than six characters.
  m_description.SendMessage(EM_LIMITTEXT, kMaxDescriptionChars);
  m_extension.SendMessage(EM_LIMITTEXT, kMaxExtensionChars);
  const std::vector<FilterPair> pairs = ParseFilterPairs(m_strFilter);
  // The longest description sets the padding of the parsed lines: descriptions of 15 and 24
  // characters both take up 24.
  size_t width = 0;
  for (const FilterPair& p : pairs) width = std::max(width, p.description.size());
  for (const FilterPair& p : pairs) AddLine(PaddedTo(p.description, width), p.pattern);
  ::EnableWindow(GetDlgItem(IDC_FILTER_ADD), FALSE);
  ::EnableWindow(GetDlgItem(IDC_FILTER_DELETE), FALSE);
  ::SetFocus(m_description.m_hWnd);
  // FALSE tells the dialog manager that the focus has been set here, so it does not move it to the
  // default control.
  return FALSE;
}

bool CBrowseFilterDlg::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  using D = CBrowseFilterDlg;
  static const MessageMapEntry<D> map[] = {
      OnControl(IDC_FILTER_DESCRIPTION, EN_CHANGE, &D::OnFieldChange),
      OnControl(IDC_FILTER_EXTENSION, EN_CHANGE, &D::OnFieldChange),
      OnControl(IDC_FILTER_LIST, LBN_SETFOCUS, &D::OnListSetFocus),
      OnControl(IDC_FILTER_LIST, LBN_KILLFOCUS, &D::OnListKillFocus),
      OnControl(IDC_FILTER_ADD, BN_CLICKED, &D::OnAdd),
      OnControl(IDC_FILTER_DELETE, BN_CLICKED, &D::OnDelete),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CDialog::OnWndMsg(message, wParam, lParam, result);
}

// This tests the untrimmed texts, so a field of spaces enables Add; OnAdd then trims it and
// returns without a message.
void CBrowseFilterDlg::OnFieldChange() {
  const bool both = !m_description.GetWindowText().empty() && !m_extension.GetWindowText().empty();
  ::EnableWindow(GetDlgItem(IDC_FILTER_ADD), both);
}

void CBrowseFilterDlg::OnListSetFocus() { ::EnableWindow(GetDlgItem(IDC_FILTER_DELETE), TRUE); }

// Clicking Delete takes the focus from the list before the click arrives, so the button has to
// stay enabled while a line is selected.
void CBrowseFilterDlg::OnListKillFocus() {
  if (m_list.GetCurSel() < 0) ::EnableWindow(GetDlgItem(IDC_FILTER_DELETE), FALSE);
}

void CBrowseFilterDlg::OnAdd() {
  const std::string description = Trim(m_description.GetWindowText());
  const std::string extension = Trim(m_extension.GetWindowText());
  // A blank item would end the list wherever the filter is read.
  if (description.empty() || extension.empty()) return;
  // '|' separates the parts of the filter text and the tab splits a list line, so either one
  // inside a field would break the pair when it is read back.
  if ((description + extension).find_first_of("|\t") != std::string::npos) {
    AppMessageBox(kSeparatorInField, MB_OK, m_hWnd);
    return;
  }
  // The limit is tested on a trial text of the whole list plus the new pair, before the list
  // changes.
  std::vector<FilterPair> pairs = ListedPairs();
  pairs.push_back({description, extension});
  if (BuildFilterString(pairs).size() > kMaxFilterChars) {
    AppMessageBox(kFilterTooLong, MB_OK, m_hWnd);
    return;
  }
  AddLine(PaddedTo(description, kAddedDescriptionWidth), extension);
}

void CBrowseFilterDlg::OnDelete() {
  const int selected = m_list.GetCurSel();
  // OnListSetFocus enables Delete even when no line is selected, so this case can occur.
  if (selected < 0) {
    AppMessageBox(kSelectItem, MB_OK, m_hWnd);
    return;
  }
  m_list.DeleteString(selected);
}

std::vector<FilterPair> CBrowseFilterDlg::ListedPairs() const {
  std::vector<FilterPair> pairs;
  for (int i = 0; i < m_list.GetCount(); ++i) {
    const std::string line = m_list.GetText(i);
    // The first tab splits the line; without one, substr takes the whole line as the description
    // and the pattern is empty.
    const size_t tab = line.find('\t');
    pairs.push_back({Trim(line.substr(0, tab)),
                     tab == std::string::npos ? std::string() : Trim(line.substr(tab + 1))});
  }
  return pairs;
}

void CBrowseFilterDlg::OnOK() {
  m_strResult = BuildFilterString(ListedPairs());
  EndDialog(IDOK);
}
