// The options sheet driven by its buttons over a real bar, the settings read back from the
// key; the browse filter dialog over its list; the Properties and filter commands.
#include "bar_menu.h"
#include "bar_test_support.h"
#include "browse_filter_dlg.h"
#include "framework_res.h"
#include "modal_stepper.h"
#include "options_resource.h"
#include "options_sheet.h"
#include "recorded_help.h"
#include "resource.h"

namespace {

using V = std::vector<std::string>;

// Keeps one modeless sheet per test beside the bar of the base fixture. Being modeless, it lets a
// test press buttons and read controls directly, with the message queue emptied after each action
// so that posted work is finished before the checks.
class OptionsTest : public BarTest {
 protected:
  // The sheet was given a pointer to the bar, so its window and then its object go before the base
  // class takes the bar down.
  void TearDown() override {
    if (m_sheet && m_sheet->m_hWnd) ::DestroyWindow(m_sheet->m_hWnd);
    PumpWaitingMessages();
    m_sheet.reset();
    BarTest::TearDown();
  }
  // The sheet over the started bar, modeless, its first page shown.
  COptionsSheet& OpenSheet() {
    // A test may open the sheet more than once. The old window has to be destroyed before
    // make_unique replaces the object behind it.
    if (m_sheet && m_sheet->m_hWnd) ::DestroyWindow(m_sheet->m_hWnd);
    m_sheet = std::make_unique<COptionsSheet>(m_bar.get());
    EXPECT_TRUE(m_sheet->Create(m_bar->m_hWnd));
    PumpWaitingMessages();
    return *m_sheet;
  }
  void Press(int button) {
    m_sheet->PressButton(button);
    PumpWaitingMessages();
  }
  // The sheet stays up while a page has its current page window.
  bool SheetOpen() const {
    // After OK or Cancel a modeless property sheet keeps its window but reports no current page. A
    // null answer therefore means closed, even though m_hWnd is still valid.
    return ::SendMessageA(m_sheet->m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
  }
  HWND General(int id) const { return ::GetDlgItem(m_sheet->m_tarnwPage.m_hWnd, id); }
  // Usable only after SetActivePage(1), because a page gets its window and controls when it is
  // first shown.
  HWND Viewer(int id) const { return ::GetDlgItem(m_sheet->m_viewerPage.m_hWnd, id); }
  static void Click(HWND button) {
    ::SendMessageA(button, BM_CLICK, 0, 0);
    PumpWaitingMessages();
  }
  // Setting the text makes a single-line edit notify its parent of the change, so the page reacts
  // as it does to typing.
  static void Type(HWND edit, const std::string& text) { ::SetWindowTextA(edit, text.c_str()); }
  // Each text has to fit the 256 bytes with its terminator, since LB_GETTEXT does not check the
  // buffer's size.
  static V ListItems(HWND list) {
    V items;
    for (int i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[256] = {};
      ::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
    }
    return items;
  }
  static V Exceptions(const CTarnwDlg& bar) { return {bar.m_exceptions.begin(), bar.m_exceptions.end()}; }

  std::unique_ptr<COptionsSheet> m_sheet;
};

TEST_F(OptionsTest, ApplyStoresTheGeneralPageAndAnUnopenedPageTakesNoPart) {
  CTarnwDlg& bar = StartBar();
  COptionsSheet& sheet = OpenSheet();
  EXPECT_EQ(sheet.GetWindowText(), "Property Sheet");
  EXPECT_EQ(sheet.GetActivePage(), &sheet.m_tarnwPage);
  EXPECT_FALSE(sheet.m_viewerPage.IsInitialised());
  EXPECT_EQ(DlgItemText(sheet.m_tarnwPage.m_hWnd, IDC_OPT_EXTERN_VIEWER_NAME), "NOTEPAD.EXE");
  EXPECT_FALSE(::IsWindowEnabled(General(IDC_OPT_EXTERN_VIEWER_NAME))) << "no external viewer";
  // 0x3021 is the id of the Apply button within the sheet's own window. It is enabled only while a
  // change waits to be applied.
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, 0x3021))) << "nothing changed yet: Apply off";

  Click(General(IDC_OPT_EXTERN_VIEWER));
  EXPECT_TRUE(::IsWindowEnabled(General(IDC_OPT_EXTERN_VIEWER_NAME)));
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, 0x3021))) << "a change enables Apply";
  Type(General(IDC_OPT_EXTERN_VIEWER_NAME), "C:\\TOOLS\\LIST.EXE");
  // A click toggles the box, so the values expected below depend on the starting state: AskAssoc
  // goes from 1 to 0 and ChangeDirFromPath from 0 to 1.
  Click(General(IDC_OPT_ASK_ASSOC));
  Click(General(IDC_OPT_CHANGE_DIR));
  Type(General(IDC_OPT_DIR_MAX_HISTORY), "20");
  Type(General(IDC_OPT_PATH_MAX_HISTORY), "30");
  // The viewer page's values change, but the page is never opened.
  sheet.m_viewerPage.m_nSpacesPerTab = 7;
  sheet.m_viewerPage.m_bReadOnly = 0;

  Press(PSBTN_APPLYNOW);
  EXPECT_TRUE(SheetOpen());
  EXPECT_EQ(bar.m_bExternViewer, 1);
  EXPECT_EQ(bar.m_strExternViewerName, "C:\\TOOLS\\LIST.EXE");
  EXPECT_EQ(bar.m_nDirMaxHistory, 20);
  EXPECT_EQ(GetDword("ExternViewer"), 1u);
  EXPECT_EQ(GetString("ExternViewerName"), "C:\\TOOLS\\LIST.EXE");
  EXPECT_EQ(GetDword("AskAssoc"), 0u);
  EXPECT_EQ(GetDword("ChangeDirFromPath"), 1u);
  EXPECT_EQ(GetDword("DirMaxHistory"), 20u);
  EXPECT_EQ(GetDword("PathMaxHistory"), 30u);
  EXPECT_EQ(GetDword("SpacesPerTab"), 2u) << "the unopened page applied nothing";
  EXPECT_EQ(GetDword("ReadOnly"), 1u);
  EXPECT_EQ(bar.m_nSpacesPerTab, 2);
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(sheet.m_hWnd, 0x3021))) << "applied: Apply off";

  // A change then Cancel: the stored values come back.
  Type(General(IDC_OPT_DIR_MAX_HISTORY), "5");
  Press(PSBTN_APPLYNOW);
  // The 5 just applied is now in both bar and key. Changing only the key makes the two differ, so
  // a bar that shows 20 afterwards must have read it again.
  PutDword("DirMaxHistory", 20);
  Press(PSBTN_CANCEL);
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(bar.m_nDirMaxHistory, 20) << "Cancel reads the key again";
}

TEST_F(OptionsTest, ViewerPageAppliesTabSizeFlagsAndFontWithinItsRange) {
  CTarnwDlg& bar = StartBar();
  COptionsSheet& sheet = OpenSheet();
  // The page's window does not exist before this, so its controls can be neither read nor clicked.
  ASSERT_TRUE(sheet.SetActivePage(1));
  PumpWaitingMessages();
  CViewerPropertyPage& page = sheet.m_viewerPage;
  EXPECT_EQ(DlgItemText(page.m_hWnd, IDC_OPT_FONT), "Courier 8pt");
  EXPECT_EQ(DlgItemText(page.m_hWnd, IDC_OPT_TAB_SIZE), "2");

  // The recorder uses the same answer for files and for fonts. Only the face is given, and the
  // size stays at 8.
  m_prompts.AnswerFile("Arial");  // the font dialog picks this face
  Click(Viewer(IDC_OPT_FONT_BROWSE));
  EXPECT_EQ(DlgItemText(page.m_hWnd, IDC_OPT_FONT), "Arial 8pt");
  Click(Viewer(IDC_OPT_WORD_WRAP));
  Click(Viewer(IDC_OPT_READ_ONLY));

  // The refused texts must stand before the accepted ones: the loop expects 2 after each refusal,
  // which holds only while nothing has been applied. 80 and 0 are the two ends of the range, 81
  // and -1 lie just outside it.
  struct Case {
    const char* typed;
    bool applied;
    const char* message;
  } cases[] = {
      {"81", false, "Please enter an integer between 0 and 80."},
      {"-1", false, "Please enter an integer between 0 and 80."},
      {"tab", false, "Please enter an integer."},
      {"80", true, nullptr},
      {"0", true, nullptr},
  };
  for (const Case& c : cases) {
    m_prompts.Clear();
    Type(Viewer(IDC_OPT_TAB_SIZE), c.typed);
    Press(PSBTN_APPLYNOW);
    // A refused text leaves the bar's value alone and gives exactly one message; an accepted one
    // gives none.
    EXPECT_EQ(bar.m_nSpacesPerTab, c.applied ? std::atoi(c.typed) : 2) << c.typed;
    EXPECT_EQ(m_prompts.MessageTexts(), c.message ? V{c.message} : V{}) << c.typed;
    if (!c.applied) Type(Viewer(IDC_OPT_TAB_SIZE), "2");
  }
  // The last accepted case was 0, so zero is stored as a value of its own and not taken as unset.
  // The two flags hold the opposite of their starting values after one click each.
  EXPECT_EQ(GetDword("SpacesPerTab"), 0u);
  EXPECT_EQ(GetDword("WordWrap"), 1u);
  EXPECT_EQ(GetDword("ReadOnly"), 0u);
  EXPECT_EQ(bar.m_strFontName, "Arial");
  EXPECT_EQ(bar.m_nFontSize, 8);
  EXPECT_FALSE(HasValue("FontName")) << "the font is never stored";
}

// The arrows step the right way over the fields' ranges.
TEST_F(OptionsTest, UpDownArrowsIncreaseWithinTheFieldsRanges) {
  StartBar();
  COptionsSheet& sheet = OpenSheet();
  // An up-down control whose lower end is above its upper end counts down on Up. Checking the ends
  // and then one key press covers both the range and the direction.
  struct Case {
    CSpinButtonCtrl& spin;
    int lower, upper;
  } cases[] = {{sheet.m_tarnwPage.m_dirSpin, 1, 9999}, {sheet.m_tarnwPage.m_pathSpin, 1, 9999}};
  for (const Case& c : cases) {
    int lower = 0, upper = 0;
    c.spin.GetRange(lower, upper);
    EXPECT_EQ(lower, c.lower);
    EXPECT_EQ(upper, c.upper);
  }
  // The arrow key is sent to the edit field, not to the spin control, which has to catch it from
  // there and write the new number back into the field.
  HWND edit = General(IDC_OPT_DIR_MAX_HISTORY);
  ::SendMessageA(edit, WM_KEYDOWN, VK_UP, 0);
  ::SendMessageA(edit, WM_KEYUP, VK_UP, 0);
  PumpWaitingMessages();
  EXPECT_EQ(DlgItemText(sheet.m_tarnwPage.m_hWnd, IDC_OPT_DIR_MAX_HISTORY), "51");

  ASSERT_TRUE(sheet.SetActivePage(1));
  PumpWaitingMessages();
  // Starting from -5, which is no end of the range, the 0 below must really have come from
  // GetRange.
  int lower = -5, upper = -5;
  sheet.m_viewerPage.m_tabSpin.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 80);
}

TEST_F(OptionsTest, ExceptionListAddsDeletesClearsAndCancelRestoresTheStoredSet) {
  // The values have to be in the key before StartBar, since the bar reads its settings as it
  // starts. The blanks around LOG are stored on purpose and must be gone after loading.
  PutDword("ExceptionsCnt", 2);
  PutString("Exception0", "TXT");
  PutString("Exception1", " LOG ");
  CTarnwDlg& bar = StartBar();
  COptionsSheet& sheet = OpenSheet();
  CTarnwPropertyPage& page = sheet.m_tarnwPage;
  HWND list = General(IDC_OPT_EXCEPTION_LIST), edit = General(IDC_OPT_EXCEPTION_TEXT);
  // The list follows the order of the set, which is alphabetical, and not the order of the stored
  // values.
  EXPECT_EQ(ListItems(list), (V{"LOG", "TXT"}));

  // Enter in the field adds the extension and keeps the sheet open.
  struct Case {
    const char* typed;
    V set;
  } cases[] = {
      {"doc", {"DOC", "LOG", "TXT"}},
      {"  MY.FILE.Rtf ", {"DOC", "LOG", "RTF", "TXT"}},
      {"readme.", {"DOC", "LOG", "RTF", "TXT"}},  // nothing after the dot
      {"log", {"DOC", "LOG", "RTF", "TXT"}},      // already there
  };
  for (const Case& c : cases) {
    Type(edit, c.typed);
    ::SetFocus(edit);
    // Enter in a field presses the sheet's default button, OK. With the focus in this field the
    // page has to take the press for itself and keep the sheet from closing.
    Press(PSBTN_OK);
    EXPECT_TRUE(SheetOpen()) << c.typed;
    EXPECT_EQ(Exceptions(bar), c.set) << c.typed;
    EXPECT_EQ(ListItems(list), c.set) << c.typed;
    // The field is emptied after an addition and also after a duplicate. Only a text that yields
    // no extension stays, so that it can be corrected.
    EXPECT_EQ(DlgItemText(page.m_hWnd, IDC_OPT_EXCEPTION_TEXT), std::string(c.typed) == "readme." ? "readme." : "")
        << c.typed;
  }
  Type(edit, "");

  // Leaving the field with a text adds it too.
  Type(edit, "ini");
  ::SetFocus(edit);
  ::SetFocus(list);
  PumpWaitingMessages();
  EXPECT_EQ(bar.m_exceptions.count("INI"), 1u);

  // Del without a selection, then the Delete key on a selected item.
  m_prompts.Clear();
  ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  Click(General(IDC_OPT_EXCEPTION_DEL));
  EXPECT_EQ(m_prompts.MessageTexts(), V{"You must first select an Exception in the List Box"});
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);  // DOC
  ::SendMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
  // DOC stood first among DOC, INI, LOG, RTF and TXT, so INI moves up to the head of the list.
  PumpWaitingMessages();
  EXPECT_EQ(bar.m_exceptions.count("DOC"), 0u);
  EXPECT_EQ(ListItems(list).front(), "INI");

  // Unchecking the association check disables the five exception controls.
  Click(General(IDC_OPT_CHECK_ASSOC));
  for (int id : {IDC_OPT_EXCEPTION_TEXT, IDC_OPT_EXCEPTION_ADD, IDC_OPT_EXCEPTION_DEL,
                 IDC_OPT_EXCEPTION_CLEAR, IDC_OPT_EXCEPTION_LIST})
    EXPECT_FALSE(::IsWindowEnabled(General(id))) << id;
  // Checked again, so that the Clear button is enabled for the next step.
  Click(General(IDC_OPT_CHECK_ASSOC));

  Click(General(IDC_OPT_EXCEPTION_CLEAR));
  // Edits to the exceptions reach the bar without Apply, unlike the other settings of the page.
  // That is why Cancel has to fetch the stored set again, which also drops the RTF and INI added
  // above.
  EXPECT_TRUE(bar.m_exceptions.empty()) << "in force at once";
  EXPECT_TRUE(ListItems(list).empty());
  Press(PSBTN_CANCEL);
  EXPECT_EQ(Exceptions(bar), (V{"LOG", "TXT"})) << "Cancel restores the stored set";

  // Cleared and OK: an explicitly empty set is stored.
  OpenSheet();
  // OpenSheet has replaced the sheet. The references and window handles taken from the first one
  // are dead now, and General finds the control through the new m_sheet.
  Click(General(IDC_OPT_EXCEPTION_CLEAR));
  Press(PSBTN_OK);
  EXPECT_FALSE(SheetOpen());
  EXPECT_EQ(GetDword("ExceptionsCnt"), 0u);
  EXPECT_FALSE(HasValue("Exception0"));
  // A stored count of 0 has to come back as an empty set and not be read as though no set had ever
  // been stored.
  bar.LoadOptions();
  EXPECT_TRUE(bar.m_exceptions.empty());
}

TEST_F(OptionsTest, DockingFlagsAndTrayIconApplyThroughTheBar) {
  CTarnwDlg& bar = StartBar();
  ASSERT_TRUE(bar.GetState().alwaysOnTop);
  // The command toggles, and the bar starts with always on top set. Clearing it first shows below
  // that auto-hide alone brings it back.
  bar.SendMessage(WM_COMMAND, ID_ALWAYS_ON_TOP);  // start from neither flag
  ASSERT_FALSE(bar.GetState().alwaysOnTop);
  ASSERT_NE(bar.m_trayIcon.Record().hIcon, nullptr);

  OpenSheet();
  Click(General(IDC_OPT_AUTO_HIDE));
  Click(General(IDC_OPT_SYSTEM_TRAY));
  Press(PSBTN_APPLYNOW);
  EXPECT_TRUE(bar.GetState().autoHide);
  EXPECT_TRUE(bar.GetState().alwaysOnTop) << "auto-hide brings always on top";
  // The page never had this box clicked. If it kept the old unchecked state, the next Apply would
  // send that to the bar and switch always on top off again.
  EXPECT_EQ(::IsDlgButtonChecked(m_sheet->m_tarnwPage.m_hWnd, IDC_OPT_ALWAYS_ON_TOP),
            static_cast<UINT>(BST_CHECKED))
      << "the box shows it, so that the next Apply keeps it";
  EXPECT_EQ(bar.m_trayIcon.Record().hIcon, nullptr) << "the icon is removed at once";
  EXPECT_EQ(GetDword("SystemTray"), 0u);

  // An unrelated change gives Apply something to do. The flag has to survive this second round.
  Click(General(IDC_OPT_ASK_ASSOC));
  Press(PSBTN_APPLYNOW);
  EXPECT_TRUE(bar.GetState().alwaysOnTop);

  // Both boxes are toggled back, so OK restores the icon and ends auto-hide in one step.
  Click(General(IDC_OPT_SYSTEM_TRAY));
  Click(General(IDC_OPT_AUTO_HIDE));
  Press(PSBTN_OK);
  EXPECT_NE(bar.m_trayIcon.Record().hIcon, nullptr) << "checked again: shown again";
  EXPECT_FALSE(bar.GetState().autoHide);
  EXPECT_EQ(GetDword("SystemTray"), 1u);
}

TEST_F(OptionsTest, ExternalViewerButtonFillsTheField) {
  CTarnwDlg& bar = StartBar();
  COptionsSheet& sheet = OpenSheet();
  // The name field is disabled until the external viewer is checked, so this click comes before
  // the button is used.
  Click(General(IDC_OPT_EXTERN_VIEWER));
  m_prompts.AnswerFile("C:\\EDIT\\VIEW.EXE");
  Click(General(IDC_OPT_EXTERN_VIEWER_BROWSE));
  EXPECT_EQ(DlgItemText(sheet.m_tarnwPage.m_hWnd, IDC_OPT_EXTERN_VIEWER_NAME), "C:\\EDIT\\VIEW.EXE");
  ASSERT_FALSE(m_prompts.Records().empty());
  EXPECT_EQ(m_prompts.Records().back().kind, "open");
  EXPECT_EQ(m_prompts.Records().back().text, "Viewer Executable (*.EXE)|*.EXE|All Files (*.*)|*.*|");
  Press(PSBTN_OK);
  // The button only filled the field; the bar takes the name over when OK applies the page.
  EXPECT_EQ(bar.m_strExternViewerName, "C:\\EDIT\\VIEW.EXE");
}

// The sheet's Help and the application's Help command show the sheet's topic while it is up.
TEST_F(OptionsTest, HelpShowsTheSheetsTopicOnlyWhileTheSheetIsUp) {
  CRecordedHelp help;
  CTarnwDlg& bar = StartBar();
  bar.SendMessage(WM_COMMAND, ID_HELP);
  EXPECT_TRUE(help.Calls().empty()) << "no sheet: the application's Help does nothing";

  COptionsSheet& sheet = OpenSheet();
  // The flag follows the life of the sheet's window, and it goes back to 0 once the window is
  // destroyed.
  EXPECT_EQ(theApp.m_bOptionsSheet, 1);
  Press(PSBTN_HELP);
  bar.SendMessage(WM_COMMAND, ID_HELP);
  // One call from the sheet's own Help button and one from the application's command, both with
  // the same context topic.
  ASSERT_EQ(help.Calls().size(), 2u);
  for (const CRecordedHelp::Call& call : help.Calls()) {
    EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(call.data, 1005u);
  }
  ::DestroyWindow(sheet.m_hWnd);
  PumpWaitingMessages();
  EXPECT_EQ(theApp.m_bOptionsSheet, 0);
  bar.SendMessage(WM_COMMAND, ID_HELP);
  // Still two: with the sheet gone, the command asks for nothing more.
  EXPECT_EQ(help.Calls().size(), 2u);
}

// The bar's command runs the sheet owned by the bar: the tray menu's Exit and Properties
// are ignored meanwhile.
TEST_F(OptionsTest, PropertiesCommandRunsTheSheetOwnedByTheBar) {
  CTarnwDlg& bar = StartBar();
  MenuHandle menu = LoadBarMenu(bar.GetState());
  // The commands sit in the first submenu. It belongs to the loaded menu and goes with it, so it
  // is not destroyed separately.
  HMENU popup = ::GetSubMenu(menu.get(), 0);
  char text[64] = {};
  ::GetMenuStringA(popup, 2, text, sizeof(text), MF_BYPOSITION);
  EXPECT_STREQ(text, "Properties...");
  EXPECT_EQ(::GetMenuItemID(popup, 2), static_cast<UINT>(ID_PROPERTIES));

  // Filled in by the stepper while the sheet is up and checked only after the command has
  // returned.
  struct {
    bool seen = false, barEnabled = true, nested = false;
  } s;
  // Has to exist before the command is sent, because that call does not return until the sheet
  // closes. The step gives false while there is no sheet yet, to be tried again, and true once it
  // has pressed Cancel.
  CModalStepper stepper([&] {
    HWND sheet = FindThreadWindow(nullptr, "Property Sheet");
    if (!sheet) return false;
    s.seen = true;
    s.barEnabled = ::IsWindowEnabled(bar.m_hWnd) != FALSE;
    // Both commands arrive while the bar is disabled under the sheet. Ignored, they leave the bar
    // alive, ask no question and open no second sheet.
    bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
    bar.SendMessage(WM_COMMAND, ID_PROPERTIES);
    s.nested = ::FindWindowExA(nullptr, sheet, nullptr, "Property Sheet") != nullptr;
    ::SendMessageA(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
    return true;
  });
  bar.SendMessage(WM_COMMAND, ID_PROPERTIES);
  EXPECT_TRUE(stepper.Done());
  EXPECT_TRUE(s.seen);
  EXPECT_FALSE(s.barEnabled) << "the sheet is owned by the bar";
  EXPECT_FALSE(s.nested);
  EXPECT_TRUE(m_prompts.MessageTexts().empty()) << "Exit under the sheet asked nothing";
  EXPECT_TRUE(bar.IsWindow());
  EXPECT_EQ(theApp.m_bOptionsSheet, 0);
}

class BrowseFilterTest : public BarTest {
 protected:
  void TearDown() override {
    // OK may already have closed the dialog, so the window is destroyed only if it still exists.
    if (m_dialog && m_dialog->IsWindow()) m_dialog->DestroyWindow();
    m_dialog.reset();
    BarTest::TearDown();
  }
  // Opens the dialog modeless and without an owner. A second call replaces the first dialog, so
  // references to the earlier one must not be used afterwards.
  CBrowseFilterDlg& Open(const std::string& filter) {
    m_dialog = std::make_unique<CBrowseFilterDlg>(filter, nullptr);
    EXPECT_TRUE(m_dialog->Create());
    PumpWaitingMessages();
    return *m_dialog;
  }
  HWND Item(int id) const { return m_dialog->GetDlgItem(id); }
  V Lines() const {
    V lines;
    for (int i = 0; i < m_dialog->m_list.GetCount(); ++i) lines.push_back(m_dialog->m_list.GetText(i));
    return lines;
  }
  // Both texts are set before the queue is emptied, so the state of the Add button can be read
  // straight afterwards.
  void Fill(const std::string& description, const std::string& extension) {
    ::SetWindowTextA(Item(IDC_FILTER_DESCRIPTION), description.c_str());
    ::SetWindowTextA(Item(IDC_FILTER_EXTENSION), extension.c_str());
    PumpWaitingMessages();
  }
  void Click(int id) {
    ::SendMessageA(Item(id), BM_CLICK, 0, 0);
    PumpWaitingMessages();
  }
  std::unique_ptr<CBrowseFilterDlg> m_dialog;
};

TEST_F(BrowseFilterTest, DefaultFilterComesBackUnchangedOnOk) {
  CBrowseFilterDlg& dialog = Open(kDefaultBrowseFilter);
  V lines = Lines();
  ASSERT_EQ(lines.size(), 7u);
  // The description has 15 characters and the longest one 49, so 34 blanks follow before the tab
  // that separates the pattern.
  EXPECT_EQ(lines[0], "All Files (*.*)" + std::string(49 - 15, ' ') + "\t*.*")
      << "padded to the longest description";
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_FILTER_ADD)));
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_FILTER_DELETE)));
  EXPECT_EQ(::GetFocus(), Item(IDC_FILTER_DESCRIPTION));
  EXPECT_EQ(::SendMessageA(Item(IDC_FILTER_DESCRIPTION), EM_GETLIMITTEXT, 0, 0), 40);
  EXPECT_EQ(::SendMessageA(Item(IDC_FILTER_EXTENSION), EM_GETLIMITTEXT, 0, 0), 6);
  Click(IDOK);
  // The padding serves the display only and must be removed again when the list is turned back
  // into a filter.
  EXPECT_EQ(dialog.m_strResult, kDefaultBrowseFilter);
}

TEST_F(BrowseFilterTest, AddAndDeleteLinesAndRefuseWhatWouldBreakThePairs) {
  CBrowseFilterDlg& dialog = Open("Text|*.TXT||");
  Fill("Logs", "");
  EXPECT_FALSE(::IsWindowEnabled(Item(IDC_FILTER_ADD)));
  Fill("  Logs ", "*.LOG");
  EXPECT_TRUE(::IsWindowEnabled(Item(IDC_FILTER_ADD)));
  Click(IDC_FILTER_ADD);
  // The blanks typed around Logs are gone. Its 4 letters and 31 blanks make a column of 35,
  // although no description here is longer than four letters.
  EXPECT_EQ(Lines().back(), "Logs" + std::string(31, ' ') + "\t*.LOG");

  // A bar inside a field would split the filter string into extra parts, and a tab would shift the
  // border between description and pattern in the list line. Either one would break the pairing.
  struct Case {
    const char *description, *extension, *message;
  } refused[] = {
      {"A|B", "*.A", CBrowseFilterDlg::kSeparatorInField},
      {"A", "*.A|*", CBrowseFilterDlg::kSeparatorInField},
      {"A\tB", "*.A", CBrowseFilterDlg::kSeparatorInField},
      {"   ", "*.A", nullptr},  // blank: nothing added, nothing said
  };
  for (const Case& c : refused) {
    m_prompts.Clear();
    Fill(c.description, c.extension);
    Click(IDC_FILTER_ADD);
    EXPECT_EQ(Lines().size(), 2u) << c.description;
    EXPECT_EQ(m_prompts.MessageTexts(), c.message ? V{c.message} : V{}) << c.description;
  }

  m_prompts.Clear();
  dialog.m_list.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
  Click(IDC_FILTER_DELETE);
  EXPECT_EQ(m_prompts.MessageTexts(), V{"ERROR : You must select an item before you can remove it !"});
  dialog.m_list.SendMessage(LB_SETCURSEL, 0);
  Click(IDC_FILTER_DELETE);
  Click(IDOK);
  EXPECT_EQ(dialog.m_strResult, "Logs|*.LOG||");
}

TEST_F(BrowseFilterTest, OddFiltersAndTheStoredLengthLimit) {
  // Without a complete pair the result is just the closing bar. A description left without a
  // pattern is dropped, while the pairs before it are kept.
  struct Case {
    const char* filter;
    size_t lines;
    const char* result;
  } cases[] = {
      {"", 0, "|"}, {"|", 0, "|"}, {"No bar", 0, "|"}, {"Text|*.TXT|Unpaired", 1, "Text|*.TXT||"},
  };
  for (const Case& c : cases) {
    CBrowseFilterDlg& dialog = Open(c.filter);
    EXPECT_EQ(Lines().size(), c.lines) << c.filter;
    Click(IDOK);
    EXPECT_EQ(dialog.m_strResult, c.result) << c.filter;
  }

  // A filter near the limit: the pair that would pass 4095 characters is refused.
  std::string big;
  while (big.size() < 4070) big += "D" + std::to_string(big.size()) + "|*.X|";
  // Near the end each pair is 10 characters long, so the loop stops between 4070 and 4079, and
  // this bar makes it 4071 to 4080.
  big += '|';
  CBrowseFilterDlg& dialog = Open(big);
  m_prompts.Clear();
  // The longest pair the fields let a user type: 40 and 6 characters with two bars make 48. Even
  // from 4071 that gives 4119, beyond the limit.
  Fill(std::string(40, 'L'), "*.LONG");
  Click(IDC_FILTER_ADD);
  EXPECT_EQ(m_prompts.MessageTexts(), V{CBrowseFilterDlg::kFilterTooLong});
  // This pair needs only 6 characters, giving 4086 at the most, so it still fits after the
  // refusal.
  Fill("S", "*.S");
  Click(IDC_FILTER_ADD);
  Click(IDOK);
  EXPECT_LE(dialog.m_strResult.size(), 4095u);
  // The closing bar is taken off, the pair is added and the bar is put back at the end.
  EXPECT_EQ(dialog.m_strResult, big.substr(0, big.size() - 1) + "S|*.S||");
}

// The bar's command 32776: OK replaces the filter, Cancel keeps it.
TEST_F(BrowseFilterTest, BarCommandReplacesTheFilterOnOk) {
  CTarnwDlg& bar = StartBar();
  int round = 0;
  // The bar's command runs the dialog modally, so the steps are prepared beforehand and carried
  // out from within its message loop.
  CModalStepper stepper([&] {
    HWND dialog = FindThreadWindow(nullptr, "Customize Browse Filter");
    if (!dialog) return false;
    EXPECT_FALSE(::IsWindowEnabled(bar.m_hWnd)) << "owned by the bar";
    HWND list = ::GetDlgItem(dialog, IDC_FILTER_LIST);
    ::SendMessageA(list, LB_SETCURSEL, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, IDC_FILTER_DELETE), BM_CLICK, 0, 0);
    ::SendMessageA(::GetDlgItem(dialog, round == 0 ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
    return true;
  });
  bar.SendMessage(WM_COMMAND, ID_BROWSE_FILTER);
  ASSERT_TRUE(stepper.Done());
  // The first pair was deleted: 15 characters of description, 3 of pattern and two bars make the
  // 20 that are cut from the front.
  EXPECT_EQ(bar.m_strBrowseFilter, std::string(kDefaultBrowseFilter).substr(20));
}

}  // namespace
