/*
 * Runs the installer's windows: the wizard collects the user's choices and the progress window
 * shows the run. Each page keeps its choices in its own members, which DoDataExchange ties to the
 * controls; CInstallSheet owns the pages and the reference to the session, and Choices gathers the
 * members into one InstallChoices. The pages steer the order through the results of OnWizardNext
 * and OnWizardBack: 0 moves to the neighbouring page, -1 stays, and a dialog number jumps to that
 * page.
 */
#include "wizard.h"

#include <commctrl.h>

#include "ddx.h"
#include "pump.h"
#include "refusal.h"
#include "resource.h"
#include "session.h"
#include "startmenu.h"
#include "system_functions.h"
#include "text.h"

CStartWnd::CStartWnd() : CDialog(IDD_START) {}

CProgressWnd::CProgressWnd() : CDialog(IDD_PROGRESS) {}

BOOL CProgressWnd::Open() {
  // The dialog holds a progress bar, whose window class must be registered before Create, or the
  // dialog cannot be created.
  InitCommonControlClasses(ICC_PROGRESS_CLASS);
  if (!Create()) return FALSE;
  ShowWindow(m_hWnd, SW_SHOW);
  SetFocus(m_hWnd);
  return TRUE;
}

namespace {
// The run has no message loop of its own: let the window repaint between files (a bounded
// number of messages, so that a window that keeps asking to be painted cannot hold it up).
void PumpMessages() { PumpLongOperationMessages(200); }
}  // namespace

void CProgressWnd::SetPhase(const std::string& text) {
  SetDlgItemTextA(m_hWnd, IDC_PHASE, text.c_str());
  PumpMessages();
}
void CProgressWnd::SetFile(const std::string& text) {
  SetDlgItemTextA(m_hWnd, IDC_CURRENTFILE, text.c_str());
  PumpMessages();
}
// With a step of 1, each Step call stands for one file: a range of 40 is full after 40 calls.
void CProgressWnd::SetRange(int files) {
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESSBAR, PBM_SETRANGE32, 0, files);
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESSBAR, PBM_SETSTEP, 1, 0);
}
void CProgressWnd::Step() {
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESSBAR, PBM_STEPIT, 0, 0);
  PumpMessages();
}
void CProgressWnd::Close() { DestroyWindow(); }

std::vector<std::string> ListProgramsFolders(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA((folder + "\\*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    std::string name = fd.cFileName;
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  return names;
}

CWelcomeTab::CWelcomeTab(CInstallSheet& sheet) : CPropertyPage(IDD_WELCOME), m_sheet(sheet) {}

BOOL CWelcomeTab::OnInitDialog() {
  const CSetupSession& s = m_sheet.Session();
  m_strWelcomeText = Format("Brim Install for Windows95 and NT\r\n\r\nThis program will install %s on your PC.",
                            s.script.productName.c_str());
  m_strDestPath = DefaultChoices(s).installDir;
  return CPropertyPage::OnInitDialog();
}

BOOL CWelcomeTab::OnSetActive() {
  GetSheet()->SetWizardButtons(PSWIZB_NEXT);
  return TRUE;
}

// UpdateData comes first because the check must see the path as edited in the control, not the
// default from OnInitDialog.
LRESULT CWelcomeTab::OnWizardNext() {
  UpdateData(TRUE);
  std::string refusal = DestinationRefusal(m_strDestPath);
  if (refusal.empty()) return 0;
  m_sheet.Session().Message(refusal);
  return -1;
}

void CWelcomeTab::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_DESTPATH, m_strDestPath);
  DDX_Text(dx, IDC_WELCOMETEXT, m_strWelcomeText);
}

CInstallType::CInstallType() : CPropertyPage(IDD_INSTALLTYPE) {}

BOOL CInstallType::OnSetActive() {
  GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return TRUE;
}

// Only a custom installation goes on to the module page; the other types jump over it.
// CSelectFolder::OnWizardBack makes the same choice in reverse, so the two must change together.
LRESULT CInstallType::OnWizardNext() {
  UpdateData(TRUE);
  return m_nInstallType == kInstallCustom ? 0 : IDD_SELECTFOLDER;
}

void CInstallType::DoDataExchange(CDataExchange* dx) { DDX_Radio(dx, IDC_TYPICAL, m_nInstallType); }

CModules::CModules(CInstallSheet& sheet) : CPropertyPage(IDD_MODULES), m_sheet(sheet) {}

BOOL CModules::OnInitDialog() {
  const std::vector<SetupModule>& modules = m_sheet.Session().script.modules;
  // The box numbers must run consecutively from IDC_MODULE1, and box i belongs to modules[i]. With
  // three modules, boxes 0 to 2 get a name and the typical choice as their default, while 3 to 9
  // are hidden and keep their 0.
  for (int i = 0; i < 10; ++i) {
    HWND box = GetDlgItem(IDC_MODULE1 + i);
    if (static_cast<size_t>(i) < modules.size()) {
      ::SetWindowTextA(box, modules[static_cast<size_t>(i)].name.c_str());
      m_nCheck[i] = modules[static_cast<size_t>(i)].inTypical ? 1 : 0;
    } else {
      ::ShowWindow(box, SW_HIDE);
    }
  }
  return CPropertyPage::OnInitDialog();
}

void CModules::DoDataExchange(CDataExchange* dx) {
  for (int i = 0; i < 10; ++i) DDX_Check(dx, IDC_MODULE1 + i, m_nCheck[i]);
}

CSelectFolder::CSelectFolder(CInstallSheet& sheet)
    : CPropertyPage(IDD_SELECTFOLDER), m_sheet(sheet) {}

BOOL CSelectFolder::OnInitDialog() {
  CSetupSession& s = m_sheet.Session();
  m_strInstruction =
      "Select a name for the Start Menu entry (or Program Folder in Windows NT 3.51).";
  m_strFolderName = s.script.defaultProgramFolder;
  std::vector<std::string> names;
  // The names are only suggestions for the combo box. If the Program Manager cannot be asked, the
  // list stays empty and the script's default name is still offered.
  if (s.platformKind == kPlatformNT351)
    ListProgmanGroups(s, names);
  else
    names = ListProgramsFolders(s.folders.UserProgramsFolder);
  HWND combo = GetDlgItem(IDC_FOLDER);
  for (const std::string& n : names)
    ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
  return CPropertyPage::OnInitDialog();
}

BOOL CSelectFolder::OnSetActive() {
  GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  return TRUE;
}

LRESULT CSelectFolder::OnWizardBack() {
  return m_sheet.m_type.m_nInstallType == kInstallCustom ? 0 : IDD_INSTALLTYPE;
}

void CSelectFolder::DoDataExchange(CDataExchange* dx) {
  DDX_Text(dx, IDC_FOLDERTEXT, m_strInstruction);
  DDX_CBString(dx, IDC_FOLDER, m_strFolderName);
}

CFinish::CFinish() : CPropertyPage(IDD_FINISH) {}

BOOL CFinish::OnSetActive() {
  GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  return TRUE;
}

// The pages are built before m_session, which is declared after them, so their constructors may
// store the sheet's reference but must not call Session(). The AddPage order is the order of the
// wizard, on which the 0 results of the pages rely.
CInstallSheet::CInstallSheet(CSetupSession& s)
    : CPropertySheet("Brim Installation Wizard"),
      m_welcome(*this),
      m_modules(*this),
      m_folder(*this),
      m_session(s) {
  SetWizardMode();
  AddPage(&m_welcome);
  AddPage(&m_type);
  AddPage(&m_modules);
  AddPage(&m_folder);
  AddPage(&m_finish);
}

InstallChoices CInstallSheet::Choices() const {
  InstallChoices c;
  c.installDir = m_welcome.m_strDestPath;
  c.installType = m_type.m_nInstallType;
  for (int i = 0; i < 10; ++i) c.checks[i] = m_modules.m_nCheck[i];
  c.programFolderName = m_folder.m_strFolderName;
  return c;
}
