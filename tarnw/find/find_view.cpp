#include "find_view.h"

#include "about_dlg.h"
#include "app.h"
#include "bar_messages.h"
#include "ddx.h"
#include "document.h"
#include "find_criteria_store.h"
#include "find_resource.h"
#include "frame.h"
#include "framework_res.h"
#include "text.h"
#include "win32_dir_source.h"

namespace {

constexpr DirListControls kDirControls{IDC_FIND_ADD_DIR, IDC_FIND_BROWSE, IDC_FIND_ADD,
                                       IDC_FIND_DIRS, IDC_FIND_DEL_DIR, IDC_FIND_CLEAR};

bool IsNoBound(const COleDateTime& date) {
  return date == NoLowerDate() || date == NoUpperDate();
}

// A date field: empty text is the field's own "no bound" value, and either such value
// shows as empty text.
void DDX_FindDate(CDataExchange* dx, int id, COleDateTime& date, const COleDateTime& noBound) {
  HWND edit = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate && Trim(WindowText(edit)).empty()) {
    date = noBound;
  } else if (!dx->m_bSaveAndValidate && IsNoBound(date)) {
    ::SetWindowTextA(edit, "");
  } else {
    // Reached with typed text when reading the form, and with a real bound when filling it, so the
    // sentinel dates never show as dates.
    DDX_DateTimeText(dx, id, date);
  }
}

}  // namespace

CFindView::CFindView(const WindowContext& context)
    : CFormView(IDD_FIND_FORM),
      // A size prints whole, up to the 20 digits of the largest, and the date begins clear of it.
      CListReport({{"FileName", 23, 25}, {"Path", 48, 50}, {"Size", 20, 21}, {"Date/Time", 23, 0}}),
      CLongSearch(*this, {IDC_FIND_SEARCH, "Start Search", "STOP Search", IDC_FIND_CLOSE}),
      m_dateStart(NoLowerDate()),
      m_dateEnd(NoUpperDate()),
      m_dirList(*this, kDirControls, m_strAddDir),
      m_pBarLink(context.link),
      m_strVersion(context.version),
      m_ownDirSource(std::make_unique<CWin32DirSource>()),
      m_pDirSource(m_ownDirSource.get()) {}

CFindView::~CFindView() = default;

// Runs both ways: UpdateData(TRUE) reads the form into the members, UpdateData(FALSE) writes them
// out. It also ties m_list and m_specCombo to their controls.
void CFindView::DoDataExchange(CDataExchange* dx) {
  CFormView::DoDataExchange(dx);
  DDX_Control(dx, IDC_FIND_RESULTS, m_list);
  DDX_Control(dx, IDC_FIND_SPECS, m_specCombo);
  DDX_Text(dx, IDC_FIND_STATUS, m_strStatus);
  DDX_Text(dx, IDC_FIND_MAX_SIZE, m_strMaxSize);
  DDX_Text(dx, IDC_FIND_MIN_SIZE, m_strMinSize);
  DDX_Check(dx, IDC_FIND_SYSTEM, m_bShowSystem);
  DDX_Check(dx, IDC_FIND_READ_ONLY, m_bShowReadOnly);
  DDX_Check(dx, IDC_FIND_HIDDEN, m_bShowHidden);
  DDX_Text(dx, IDC_FIND_ADD_DIR, m_strAddDir);
  DDX_FindDate(dx, IDC_FIND_END_DATE, m_dateEnd, NoUpperDate());
  DDX_FindDate(dx, IDC_FIND_START_DATE, m_dateStart, NoLowerDate());
  DDX_CBString(dx, IDC_FIND_SPECS, m_strSpec);
}

bool CFindView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CFindView> map[] = {
      OnCommand(IDC_FIND_SEARCH, &CFindView::OnSearch),
      OnCommand(IDC_FIND_CLOSE, &CFindView::OnClose),
      OnCommand(ID_FIND_APP_EXIT, &CFindView::OnClose),
      OnCommand(ID_FIND_HELP_CONTENTS, &CFindView::OnHelpContents),
      OnCommand(ID_FIND_APP_ABOUT, &CFindView::OnAbout),
      OnCommand(IDC_FW_FILE_PRINT, &CFindView::OnFilePrintCommand),
      OnMessage(WM_SIZE, &CFindView::OnSize),
      OnMessage(WM_DESTROY, &CFindView::OnDestroy),
  };
  // The first handler that takes a message ends the chain, so the directory editor can claim a
  // command before this view's map sees it.
  return m_dirList.OnFormMessage(message, wParam, lParam, result) ||
         DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CFormView::OnWndMsg(message, wParam, lParam, result);
}

void CFindView::OnInitialUpdate() {
  CFormView::OnInitialUpdate();
  ResizeFrameToForm();
  m_list.SetUpColumns(this);
  if (CDocument* doc = GetDocument()) doc->SetTitle("Tarnwick");
  LoadSettings();
  // Item 0 is where RecordSpecification puts the latest text.
  if (m_specCombo.GetCount() > 0) m_specCombo.SetCurSel(0);
  // Posted, so the list is laid out after the messages already waiting. The zero size does not
  // matter to LayoutResultsList, which gets only the two windows.
  PostMessage(WM_SIZE, 0, 0);
}

void CFindView::ResizeFrameToForm() {
  CFrameWnd* frame = GetParentFrame();
  if (!frame) return;
  // Dialog units, turned into pixels by MapDialogRect: with a horizontal base unit of 6, 382
  // becomes 382 * 6 / 4 = 573.
  RECT form{0, 0, 382, 225};
  MapDialogRect(m_hWnd, &form);
  RECT client, outer;
  ::GetClientRect(frame->m_hWnd, &client);
  ::GetWindowRect(frame->m_hWnd, &outer);
  // Outer size less client size is what borders, caption and menu take. An outer width of 816 with
  // a client width of 800 leaves 16, so a form of 573 needs a frame of 589.
  const int cx = (outer.right - outer.left) - client.right + form.right;
  const int cy = (outer.bottom - outer.top) - client.bottom + form.bottom;
  ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CFindView::LoadSettings() {
  FindCriteria criteria;
  criteria.startDate = m_dateStart;
  criteria.endDate = m_dateEnd;
  CWinApp* app = TheApp();
  // When nothing can be loaded, the constructor's values stand and no drives are added.
  if (!app || !LoadFindCriteria(HKEY_CURRENT_USER, app->SettingsKey(), criteria)) return;
  for (const std::string& spec : criteria.specHistory) m_specCombo.AddString(spec);
  for (const std::string& dir : criteria.directories) m_dirList.AddEntry(dir);
  // Stored criteria without directories start from the fixed drives instead of an empty list.
  if (criteria.directories.empty()) AddFixedDrives();
  m_strMaxSize = criteria.maxSize;
  m_strMinSize = criteria.minSize;
  m_dateStart = criteria.startDate;
  m_dateEnd = criteria.endDate;
  m_bShowSystem = criteria.showSystem;
  m_bShowReadOnly = criteria.showReadOnly;
  m_bShowHidden = criteria.showHidden;
  UpdateData(FALSE);
}

void CFindView::AddFixedDrives() {
  char drives[1024] = "";
  DWORD n = GetLogicalDriveStringsA(sizeof drives - 1, drives);
  // Zero means failure, and a value past the given size is the room the call would have needed; in
  // both cases the buffer holds no usable list.
  if (n == 0 || n >= sizeof drives - 1) return;
  for (const char* root = drives; *root; root += lstrlenA(root) + 1)
    if (GetDriveTypeA(root) == DRIVE_FIXED) m_dirList.AddEntry(ToUpper(root));
}

void CFindView::TakeFormQuietly() {
  // Read straight from the controls instead of through UpdateData, so a date that does not parse
  // raises no prompt while the window is being destroyed.
  m_strSpec = WindowText(Item(IDC_FIND_SPECS));
  m_strAddDir = WindowText(Item(IDC_FIND_ADD_DIR));
  m_strMaxSize = WindowText(Item(IDC_FIND_MAX_SIZE));
  m_strMinSize = WindowText(Item(IDC_FIND_MIN_SIZE));
  m_strStatus = WindowText(Item(IDC_FIND_STATUS));
  auto checked = [&](int id) { return ::SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0; };
  m_bShowSystem = checked(IDC_FIND_SYSTEM);
  m_bShowReadOnly = checked(IDC_FIND_READ_ONLY);
  m_bShowHidden = checked(IDC_FIND_HIDDEN);
  struct {
    int id;
    COleDateTime& date;
    COleDateTime noBound;
  } dates[] = {{IDC_FIND_END_DATE, m_dateEnd, NoUpperDate()},
               {IDC_FIND_START_DATE, m_dateStart, NoLowerDate()}};
  // Each entry refers to the member itself, so assigning d.date changes m_dateEnd or m_dateStart;
  // unparsable text leaves it as it was.
  for (auto& d : dates) {
    const std::string text = Trim(WindowText(Item(d.id)));
    COleDateTime parsed;
    if (text.empty())
      d.date = d.noBound;
    else if (parsed.ParseDateTime(text))
      d.date = parsed;
  }
}

void CFindView::SaveSettings() {
  TakeFormQuietly();
  CWinApp* app = TheApp();
  if (!app) return;
  FindCriteria criteria;
  // Only the list items are kept: text typed in the combo but never searched with does not join
  // the history.
  for (int i = 0; i < m_specCombo.GetCount(); ++i)
    criteria.specHistory.push_back(m_specCombo.GetLBText(i));
  criteria.directories = m_dirList.Directories();
  criteria.maxSize = m_strMaxSize;
  criteria.minSize = m_strMinSize;
  criteria.startDate = m_dateStart;
  criteria.endDate = m_dateEnd;
  criteria.showSystem = m_bShowSystem;
  criteria.showReadOnly = m_bShowReadOnly;
  criteria.showHidden = m_bShowHidden;
  SaveFindCriteria(HKEY_CURRENT_USER, app->SettingsKey(), criteria);
}

LRESULT CFindView::OnDestroy(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!CFormView::OnWndMsg(WM_DESTROY, wParam, lParam, result)) result = Default();
  // A parent gets WM_DESTROY before its child windows are destroyed, so the controls can still be
  // read here.
  SaveSettings();
  return result;
}

LRESULT CFindView::OnSize(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!CFormView::OnWndMsg(WM_SIZE, wParam, lParam, result)) result = Default();
  // A size message can come before the first data exchange has attached the list.
  if (m_list.m_hWnd) LayoutResultsList(m_hWnd, m_list.m_hWnd);
  return result;
}

// Close and Exit stop a running search; the window closes once it has returned.
void CFindView::OnClose() {
  StopSearch();
  RequestClose();
}

void CFindView::OnHelpContents() {
  if (CWinApp* app = TheApp()) app->WinHelp(m_hWnd, HELP_CONTEXT, HID_FIND);
}

void CFindView::OnAbout() {
  CAboutDlg about(m_strVersion);
  about.DoModal();
}

void CFindView::OnFilePrintCommand() {
  UpdateData(TRUE);
  OnFilePrint();
}

bool CFindView::OpenRow(int row) {
  std::string name, path;
  if (!m_list.GetCellText(row, 0, name, -1) || !m_list.GetCellText(row, 1, path, -1)) return false;
  std::string full = path;
  if (full.empty() || full.back() != '\\') full += "\\";
  full += name;
  return m_pBarLink && m_pBarLink->SendOpenPath(path, full, 0, 0);
}
