// The wizard driven in-process: page order and skipping, the module boxes, the folder list,
// the choices it hands to the installation, and Cancel.
#include <gtest/gtest.h>

#include <objbase.h>

#include <sstream>

#include "install_app.h"
#include "resource.h"
#include "scripted_prompts.h"
#include "script_builder.h"
#include "setup_test_util.h"
#include "test_env.h"
#include "wizard.h"

// These tests drive the install wizard on their own thread: buttons are pressed by message, the
// queue is pumped, and controls are read back through window calls. The fixture parses a generated
// script into a session whose folders lie in a test directory, then creates the sheet on that
// session. The tests then walk the pages and compare the resulting choices. The last test runs the
// application object's whole set-up instead, so a thread timer has to cancel the wizard from
// inside that call.
CInstallApp theApp;

namespace {

// Control ids for looking the buttons up inside the sheet's window. Pressing them goes through the
// separate PSBTN_ numbers.
const int kBackButton = 0x3023;
const int kNextButton = 0x3024;
const int kFinishButton = 0x3025;

// Text beyond 511 characters is cut off, and a null window gives an empty string.
std::string Text(HWND h) {
  char buf[512] = {};
  GetWindowTextA(h, buf, sizeof(buf));
  return buf;
}

class WizardTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = MakeTestDir();
    RedirectSession(s, dir, kPlatformNT4);
    CreateDirectoryA((s.folders.UserProgramsFolder + "\\Accessories").c_str(), nullptr);
    CreateDirectoryA((s.folders.UserProgramsFolder + "\\Games").c_str(), nullptr);
    WriteTestFile(s.folders.UserProgramsFolder, "not a folder.lnk", "x");
    std::string script = ScriptHead(2, "Tarnwick 1.0", "Tarnwick", "TarnwickDir");
    // The sixth flag, inTypical, is 1, 0, 1 for modules 1 to 3, so exactly one box must start
    // unchecked.
    for (int k = 1; k <= 3; ++k)
      script += ModuleLine("module " + std::to_string(k), Format("1 1 1 0 0 %d 1", k != 2), "<Install Dir>");
    std::istringstream in(script);
    std::string message;
    ASSERT_TRUE(ParseSetupScript(in, kPlatformNT4, s.script, message));
    // The script has to be parsed by now, because the pages show its product and folder names.
    ASSERT_TRUE(sheet.Create());
    PumpWaitingMessages();
  }
  void TearDown() override {
    // TearDown also runs when an assertion stopped SetUp before Create, hence the test. Detach
    // unhooks the sheet object first, so its destructor no longer deals with the window.
    if (sheet.m_hWnd) ::DestroyWindow(sheet.Detach());
  }
  // Pumping lets the page change finish before the caller looks at the result.
  void Press(int button) {
    sheet.PressButton(button);
    PumpWaitingMessages();
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(sheet.m_hWnd, id)) != 0; }
  HWND Item(CPropertyPage& page, int id) const { return page.GetDlgItem(id); }

  CScriptedPrompts prompts;
  CSetupSession s;
  std::string dir;
  // Declared after s because it is constructed from it; it is also destroyed before it.
  CInstallSheet sheet{s};
};

TEST_F(WizardTest, TypicalSkipsTheModulesPageBothWays) {
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_EQ(Text(Item(sheet.m_welcome, IDC_WELCOMETEXT)),
            "Brim Install for Windows95 and NT\r\n\r\nThis program will install Tarnwick 1.0 on your PC.");
  // The script gives TarnwickDir as directory and Tarnwick as program folder, so mixing the two up
  // fails here or at the choices below.
  EXPECT_EQ(Text(Item(sheet.m_welcome, IDC_DESTPATH)), dir + "\\progfiles\\TarnwickDir");
  EXPECT_TRUE(Enabled(kNextButton));
  EXPECT_FALSE(Enabled(kBackButton));
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  EXPECT_TRUE(Enabled(kBackButton));
  EXPECT_EQ(IsDlgButtonChecked(sheet.m_type.m_hWnd, IDC_TYPICAL), BST_CHECKED);
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 3) << "typical goes on to the folder page";
  EXPECT_FALSE(sheet.m_modules.IsInitialised());
  Press(PSBTN_BACK);
  EXPECT_EQ(sheet.GetActiveIndex(), 1) << "and comes back past the modules page";
  // This sets the marks without a click, so the wizard has to read the buttons when Next is
  // pressed.
  CheckRadioButton(sheet.m_type.m_hWnd, IDC_TYPICAL, IDC_CUSTOM, IDC_MINIMUM);
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 3) << "so does minimum";
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 4);
  EXPECT_TRUE(Enabled(kFinishButton));
  Press(PSBTN_FINISH);
  EXPECT_TRUE(sheet.IsFinished());
  InstallChoices c = sheet.Choices();
  EXPECT_EQ(c.installType, kInstallMinimum);
  EXPECT_EQ(c.installDir, dir + "\\progfiles\\TarnwickDir");
  EXPECT_EQ(c.programFolderName, "Tarnwick");
}

// A destination the uninstaller would refuse as a whole keeps the wizard on its first page,
// with a message; a folder of its own goes on.
TEST_F(WizardTest, DestinationThatCouldNotBeRemovedKeepsTheFirstPage) {
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof(windows));
  HWND edit = Item(sheet.m_welcome, IDC_DESTPATH);
  for (const std::string& refused : {std::string("C:\\"), std::string(windows), dir + "\\..\\..\\.."}) {
    // Counting first proves that each refused path brings exactly one new message, and that back()
    // is not one left from the previous round.
    size_t shown = prompts.MessageTexts().size();
    SetWindowTextA(edit, refused.c_str());
    Press(PSBTN_NEXT);
    EXPECT_EQ(sheet.GetActiveIndex(), 0) << refused;
    ASSERT_EQ(prompts.MessageTexts().size(), shown + 1) << refused;
    EXPECT_NE(prompts.MessageTexts().back().find("is a drive root or a folder of the system"),
              std::string::npos)
        << prompts.MessageTexts().back();
  }
  SetWindowTextA(edit, (dir + "\\Tarnwick").c_str());
  Press(PSBTN_NEXT);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
}

TEST_F(WizardTest, CustomShowsTheModuleBoxesAndKeepsThemOnReturn) {
  Press(PSBTN_NEXT);
  CheckRadioButton(sheet.m_type.m_hWnd, IDC_TYPICAL, IDC_CUSTOM, IDC_CUSTOM);
  Press(PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 2);
  HWND page = sheet.m_modules.m_hWnd;
  // The list runs in reverse script order; the typical modules are checked at first.
  EXPECT_EQ(Text(GetDlgItem(page, IDC_MODULE1)), "module 3");
  EXPECT_EQ(Text(GetDlgItem(page, IDC_MODULE1 + 1)), "module 2");
  EXPECT_EQ(Text(GetDlgItem(page, IDC_MODULE1 + 2)), "module 1");
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODULE1), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODULE1 + 1), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODULE1 + 2), BST_CHECKED);
  // Three modules use boxes 0 to 2; the seven others must be hidden.
  for (int i = 3; i < 10; ++i) EXPECT_FALSE(IsWindowVisible(GetDlgItem(page, IDC_MODULE1 + i)));
  EXPECT_TRUE(Enabled(kBackButton));
  EXPECT_TRUE(Enabled(kNextButton));

  // Both boxes now differ from their typical state, so a page that filled itself in again on
  // return would be noticed.
  CheckDlgButton(page, IDC_MODULE1, BST_UNCHECKED);
  CheckDlgButton(page, IDC_MODULE1 + 1, BST_CHECKED);
  Press(PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 3);
  Press(PSBTN_BACK);
  ASSERT_EQ(sheet.GetActiveIndex(), 2) << "custom goes back to the modules page";
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODULE1), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(page, IDC_MODULE1 + 1), BST_CHECKED);
  Press(PSBTN_BACK);
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  Press(PSBTN_NEXT);
  Press(PSBTN_NEXT);
  ASSERT_EQ(sheet.GetActiveIndex(), 3);

  HWND folder = sheet.m_folder.m_hWnd;
  EXPECT_EQ(Text(GetDlgItem(folder, IDC_FOLDERTEXT)),
            "Select a name for the Start Menu entry (or Program Folder in Windows NT 3.51).");
  HWND combo = GetDlgItem(folder, IDC_FOLDER);
  // Accessories and Games count; the plain file that SetUp put beside them must not.
  ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2) << "the Programs folder's subfolders";
  char item[64] = {};
  SendMessageA(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(item));
  EXPECT_STREQ(item, "Accessories");
  EXPECT_EQ(Text(combo), "Tarnwick");
  SetWindowTextA(combo, "My New Folder");
  Press(PSBTN_NEXT);
  Press(PSBTN_FINISH);
  ASSERT_TRUE(sheet.IsFinished());
  InstallChoices c = sheet.Choices();
  EXPECT_EQ(c.installType, kInstallCustom);
  // The checks follow the order of the boxes, not of the script: module 3 is off, modules 2 and 1
  // are on, giving 0, 1, 1. Script order would give 1, 1, 0.
  EXPECT_EQ(c.checks[0], 0);
  EXPECT_EQ(c.checks[1], 1);
  EXPECT_EQ(c.checks[2], 1);
  EXPECT_EQ(c.programFolderName, "My New Folder");
}

// A global, since a timer callback receives no pointer of the caller's.
bool g_cancelPressed = false;

// The wizard: a window of this thread with the wizard's Next button and a current page.
BOOL CALLBACK FindSheet(HWND h, LPARAM p) {
  // The message number lies in the range that each window class defines for itself, so other
  // windows may answer with anything. The reply counts only if it is a child of the window asked.
  HWND page = reinterpret_cast<HWND>(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0));
  if (page && IsChild(h, page) && GetDlgItem(h, kNextButton)) *reinterpret_cast<HWND*>(p) = h;
  return TRUE;
}

// Presses Cancel on the wizard whenever it is up.
void CALLBACK CancelWizard(HWND, UINT, UINT_PTR, DWORD) {
  HWND sheet = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindSheet, reinterpret_cast<LPARAM>(&sheet));
  // Ticks that come before the wizard exists do nothing; the timer simply fires again.
  if (!sheet) return;
  g_cancelPressed = true;
  // Posted, not sent, so that this callback returns before the wizard starts to close.
  PostMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

TEST(WizardCancel, EndsTheProgramWithoutWritingAnything) {
  CScriptedPrompts prompts;
  std::string dist = MakeTestDir();
  // The session is not redirected here, so the process id keeps the name apart from folders that
  // may already exist under the real program directory.
  std::string dirName = "TarnwickCancelTest" + std::to_string(GetCurrentProcessId());
  WriteTestFile(dist, "Setup.inf",
                ScriptHead(2, "Tarnwick 1.0", "Tarnwick", dirName) +
                    ModuleLine("Core", "1 1 1 0 0 1 1", "<Install Dir>") + FileLine("Setup.inf", "(NULL)"));
  SetCurrentDirectoryA(dist.c_str());
  // With no window, the timer's messages go to this thread's queue, where the wizard's own message
  // loop dispatches them while RunSetup is still blocked.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, CancelWizard);
  EXPECT_EQ(theApp.RunSetup(""), kExitOk);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_cancelPressed) << "the wizard was up";
  InstallChoices proposed = DefaultChoices(theApp.m_session);
  // Without this check, the missing directory below could merely be the wrong one.
  EXPECT_EQ(proposed.installDir, theApp.m_session.folders.ProgramFilesDir + "\\" + dirName);
  EXPECT_FALSE(FileExists(proposed.installDir));
  for (const std::string& m : prompts.MessageTexts())
    EXPECT_EQ(m.find("Installation complete"), std::string::npos) << m;
}

}  // namespace
