// The Paragraph and Tabs dialogs, created modeless from the program's resources and driven
// through their controls; the measurement texts come from the program's string table.
#include <gtest/gtest.h>
#include <windows.h>

#include "app.h"
#include "goto_line_dlg.h"
#include "measure_ddx.h"
#include "paragraph_dlg.h"
#include "scripted_prompts.h"
#include "tabstops_dlg.h"
#include "test_env.h"
#include "viewer_resource.h"

namespace {

class CTestApp : public CWinApp {};
// The one application object, built before main runs; the tests read the string table through it.
CTestApp theApp;

using V = std::vector<std::string>;

// Starts from zeroes, so a field a test doesn't set is 0. The mask alone says which fields count.
PARAFORMAT Format(DWORD mask) {
  PARAFORMAT pf = {};
  pf.cbSize = sizeof(pf);
  pf.dwMask = mask;
  return pf;
}

std::string Text(const CWnd& dlg, int id) {
  char text[128] = {};
  GetDlgItemTextA(dlg.m_hWnd, id, text, sizeof(text));
  return text;
}

void Type(const CWnd& dlg, int id, const char* text) { SetDlgItemTextA(dlg.m_hWnd, id, text); }

// Sends the click instead of posting it, so the dialog has handled it by the time this returns.
// The message arrives even if the button is disabled, so the enabled state has to be tested
// separately.
void Click(const CWnd& dlg, int id) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dlg.GetDlgItem(id)));
}

// Keeps the order of the list, which lets a test check sorting as well as content.
V ListItems(const CWnd& dlg, int id) {
  V items;
  HWND box = dlg.GetDlgItem(id);
  int n = static_cast<int>(SendMessageA(box, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[64] = {};
    SendMessageA(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

class FormatDialogTest : public testing::Test {
 protected:
  // Runs before each test, because the dialogs' texts and the parser depend on the unit names.
  void SetUp() override { LoadMeasureUnitNames(); }
  CScriptedPrompts m_prompts;
};

TEST_F(FormatDialogTest, UnitNamesComeFromTheStringTable) {
  EXPECT_EQ(theApp.LoadString(IDS_VIEWER_UNIT_QUOTE), "\"");
  EXPECT_EQ(MeasureUnits()[0].m_strAbbrev, "\"");
  EXPECT_EQ(MeasureUnits()[6].m_strAbbrev, "inches");
  int twips = 0;
  EXPECT_TRUE(ParseMeasurement("2 CM", &twips));
  // 2 cm gives 1136 twips, so the table counts 568 twips to the centimetre; the exact value would
  // be about 1133.9. The capital letters show that case doesn't matter.
  EXPECT_EQ(twips, 1136);
}

TEST_F(FormatDialogTest, ParagraphShowsTheFormatAndBuildsOnlyWhatIsSet) {
  // All four mask bits are set, so every field of the dialog has a value to show.
  PARAFORMAT pf = Format(PFM_ALIGNMENT | PFM_OFFSET | PFM_STARTINDENT | PFM_RIGHTINDENT);
  pf.wAlignment = PFA_CENTER;
  pf.dxOffset = -720;
  // In a PARAFORMAT the start indent belongs to the first line and the offset moves the other
  // lines relative to it. The dialog shows first = -offset = 720 (0.5") and left = start + offset
  // = 2160 - 720 = 1440 (1").
  pf.dxStartIndent = 2160;
  pf.dxRightIndent = 1440;
  CParagraphDlg dlg(pf, nullptr);
  // Set before Create, since the alignment list is expected to be enabled from the start; the next
  // test, with word wrap off, finds it disabled.
  dlg.m_nWordWrap = 1;
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(Text(dlg, IDC_VIEWER_FIRST_INDENT), "0.5\"");
  EXPECT_EQ(Text(dlg, IDC_VIEWER_LEFT_INDENT), "1\"");
  EXPECT_EQ(Text(dlg, IDC_VIEWER_RIGHT_INDENT), "1\"");
  EXPECT_EQ(ListItems(dlg, IDC_VIEWER_ALIGNMENT), (V{"Left", "Right", "Centre"}));
  // List positions count from 0 in the order Left, Right, Centre, so centred text is entry 2.
  EXPECT_EQ(SendMessageA(dlg.GetDlgItem(IDC_VIEWER_ALIGNMENT), CB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(IsWindowEnabled(dlg.GetDlgItem(IDC_VIEWER_ALIGNMENT)));
  EXPECT_TRUE(GetWindowLongA(dlg.m_hWnd, GWL_EXSTYLE) & WS_EX_CONTEXTHELP);

  // 0.333 is kept as what its two-decimal text says: 475 twips.
  Type(dlg, IDC_VIEWER_FIRST_INDENT, "0.333");
  Type(dlg, IDC_VIEWER_LEFT_INDENT, "1.5");
  // An emptied field means "leave as it is": the right indent was set in the incoming format, yet
  // its bit must be missing from the mask after OK.
  Type(dlg, IDC_VIEWER_RIGHT_INDENT, "");
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the new alignment can only come from the dialog
  // reading the list when OK is pressed.
  SendMessageA(dlg.GetDlgItem(IDC_VIEWER_ALIGNMENT), CB_SETCURSEL, 1, 0);
  Click(dlg, IDOK);
  // OK destroys the window but not the C++ object, so the result and the format can still be read
  // from dlg.
  EXPECT_FALSE(dlg.IsWindow());
  EXPECT_EQ(dlg.Result(), IDOK);
  EXPECT_EQ(dlg.m_pf.dwMask, static_cast<DWORD>(PFM_ALIGNMENT | PFM_OFFSET | PFM_STARTINDENT));
  EXPECT_EQ(dlg.m_pf.wAlignment, PFA_RIGHT);
  EXPECT_EQ(dlg.m_pf.dxOffset, -475);
  // The way back: start = left + first, here 1.5" = 2160 plus 475, and the offset is the first
  // indent with its sign turned.
  EXPECT_EQ(dlg.m_pf.dxStartIndent, 2160 + 475);
  EXPECT_TRUE(m_prompts.Records().empty());
}

TEST_F(FormatDialogTest, ParagraphLeavesMixedAndUnknownValuesUnset) {
  // A selection mixing right indents, justified text, word wrap off.
  PARAFORMAT pf = Format(PFM_ALIGNMENT);
  // The list offers no justified entry, so this alignment maps to kAlignNone although its mask bit
  // is set.
  pf.wAlignment = PFA_JUSTIFY;
  // These two values have no mask bit. They must not show up in the fields, and must still be in
  // the structure after OK.
  pf.dxRightIndent = 99;
  pf.dxOffset = 77;
  CParagraphDlg dlg(pf, nullptr);
  EXPECT_EQ(dlg.m_nAlignment, CParagraphDlg::kAlignNone);
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(Text(dlg, IDC_VIEWER_RIGHT_INDENT), "");
  EXPECT_EQ(Text(dlg, IDC_VIEWER_FIRST_INDENT), "");
  EXPECT_FALSE(IsWindowEnabled(dlg.GetDlgItem(IDC_VIEWER_ALIGNMENT)));
  EXPECT_FALSE(IsWindowEnabled(dlg.GetDlgItem(IDC_VIEWER_ALIGNMENT_LABEL)));
  Click(dlg, IDOK);
  EXPECT_EQ(dlg.m_pf.dwMask, 0u) << "nothing unset goes into the format";
  EXPECT_EQ(dlg.m_pf.dxRightIndent, 99);
  EXPECT_EQ(dlg.m_pf.dxOffset, 77);
}

TEST_F(FormatDialogTest, ParagraphRefusesBadMeasurements) {
  // One dialog serves all cases, which works only because each refusal leaves it open.
  CParagraphDlg dlg(Format(0), nullptr);
  ASSERT_TRUE(dlg.Create());
  struct Case {
    const char* text;
    const char* message;
    UINT icon;
    DWORD helpContext;
  } cases[] = {
      {"abc", "This is not a valid measurement.", MB_ICONINFORMATION, 0},
      {"1 cm ", "This is not a valid measurement.", MB_ICONINFORMATION, 0},
      {"23", "The measurement must be between -22\" and 22\".", MB_ICONEXCLAMATION, 0xE000},
      {"-22.01", "The measurement must be between -22\" and 22\".", MB_ICONEXCLAMATION, 0xE000},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that the count of one below means exactly one message for this
    // text.
    m_prompts.Clear();
    Type(dlg, IDC_VIEWER_LEFT_INDENT, c.text);
    Click(dlg, IDOK);
    ASSERT_TRUE(dlg.IsWindow()) << c.text;
    auto records = m_prompts.Records();
    ASSERT_EQ(records.size(), 1u) << c.text;
    EXPECT_EQ(records[0].text, c.message);
    // The type also carries the button bits; the mask leaves the icon alone.
    EXPECT_EQ(records[0].type & MB_ICONMASK, c.icon);
    EXPECT_EQ(records[0].helpContext, c.helpContext) << c.text;
    // After the message the focus must be on the field that was refused.
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_VIEWER_LEFT_INDENT));
  }
  // The limit itself is allowed: 22 passes where 23 and -22.01 were refused.
  Type(dlg, IDC_VIEWER_LEFT_INDENT, "22");
  Click(dlg, IDOK);
  EXPECT_FALSE(dlg.IsWindow());
}

// Wraps a tab stop dialog for one test. The dialog stays a public member, so tests can reach its
// counts and its format after the window is gone.
class TabsDialog {
 public:
  // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be used
  // in a constructor.
  explicit TabsDialog(const PARAFORMAT& pf) : dlg(pf, nullptr) { EXPECT_TRUE(dlg.Create()); }
  // A test may end with the dialog still open, as when OK was refused; the window must go before
  // the object does.
  ~TabsDialog() {
    if (dlg.IsWindow()) dlg.DestroyWindow();
  }
  void Enter(const char* text) {
    Type(dlg, IDC_VIEWER_TAB_POSITION, text);
    // CBN_EDITCHANGE reports edits made by the user, so after setting the text the notification is
    // sent by hand. The dialog updates its buttons from it.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEWER_TAB_POSITION, CBN_EDITCHANGE),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(IDC_VIEWER_TAB_POSITION)));
  }
  void Set(const char* text) {
    Enter(text);
    Click(dlg, IDC_VIEWER_TAB_SET);
  }
  V Items() { return ListItems(dlg, IDC_VIEWER_TAB_POSITION); }
  bool Enabled(int id) { return IsWindowEnabled(dlg.GetDlgItem(id)); }
  // DM_GETDEFID returns the button's id in the low word and a flag in the high word.
  int DefaultButton() { return LOWORD(dlg.SendMessage(DM_GETDEFID)); }
  CTabStopsDlg dlg;
};

TEST_F(FormatDialogTest, TabsAreSortedWithoutDuplicates) {
  PARAFORMAT pf = Format(PFM_TABSTOPS);
  pf.cTabCount = 3;
  // Out of order and with 2880 twice; the list must show 720 and 2880 once each, as 0.5" and 2".
  pf.rgxTabs[0] = 2880;
  pf.rgxTabs[1] = 720;
  pf.rgxTabs[2] = 2880;
  TabsDialog t(pf);
  EXPECT_EQ(t.Items(), (V{"0.5\"", "2\""}));
  EXPECT_TRUE(t.Enabled(IDC_VIEWER_TAB_CLEAR_ALL));
  EXPECT_FALSE(t.Enabled(IDC_VIEWER_TAB_SET));
  EXPECT_FALSE(t.Enabled(IDC_VIEWER_TAB_CLEAR));
  EXPECT_EQ(t.DefaultButton(), IDOK);

  t.Enter("1");
  EXPECT_TRUE(t.Enabled(IDC_VIEWER_TAB_SET));
  // Text in the field makes Set the default button, so Enter adds the tab stop instead of closing
  // the dialog.
  EXPECT_EQ(t.DefaultButton(), IDC_VIEWER_TAB_SET);
  Click(t.dlg, IDC_VIEWER_TAB_SET);
  // Both positions are in the list already; setting them again must neither add an entry nor give
  // a message.
  t.Set("0.5");
  t.Set("1");
  EXPECT_EQ(t.Items(), (V{"0.5\"", "1\"", "2\""}));

  // Clear by the typed text, then by the selected entry.
  t.Enter("2");
  Click(t.dlg, IDC_VIEWER_TAB_CLEAR);
  EXPECT_EQ(t.Items(), (V{"0.5\"", "1\""}));
  SendMessageA(t.dlg.GetDlgItem(IDC_VIEWER_TAB_POSITION), CB_SETCURSEL, 0, 0);
  Click(t.dlg, IDC_VIEWER_TAB_CLEAR);
  EXPECT_EQ(t.Items(), (V{"1\""}));

  // OK with text in the field adds it first; the format holds exactly the tab stops.
  t.Enter("0.25");
  Click(t.dlg, IDOK);
  EXPECT_FALSE(t.dlg.IsWindow());
  EXPECT_EQ(t.dlg.m_pf.dwMask, static_cast<DWORD>(PFM_TABSTOPS));
  ASSERT_EQ(t.dlg.m_pf.cTabCount, 2);
  // 0.25" is 360 twips and goes in front of the 1440 left from before.
  EXPECT_EQ(t.dlg.m_pf.rgxTabs[0], 360);
  EXPECT_EQ(t.dlg.m_pf.rgxTabs[1], 1440);
  EXPECT_TRUE(m_prompts.Records().empty());
}

TEST_F(FormatDialogTest, AtMostThirtyTwoTabStops) {
  // A format claiming more tab stops than it can hold is cut to 32.
  PARAFORMAT pf = Format(PFM_TABSTOPS);
  pf.cTabCount = 40;
  // Fills the 32 places the array really has, with 100 to 3200; the count of 40 above goes beyond
  // them.
  for (int i = 0; i < MAX_TAB_STOPS; ++i) pf.rgxTabs[i] = 100 * (i + 1);
  TabsDialog t(pf);
  EXPECT_EQ(t.dlg.m_nCount, 32);
  // 10" is 14400 twips and not yet in the list, so it would be a 33rd tab stop. A position already
  // there would not test the limit.
  t.Set("10");
  EXPECT_EQ(m_prompts.MessageTexts(), (V{"There are too many tab stops set in this paragraph."}));
  EXPECT_EQ(t.dlg.m_nCount, 32);
  EXPECT_EQ(t.dlg.m_tabs[0], 100);

  // Out of range, and OK kept open by a position that cannot be added.
  m_prompts.Clear();
  Click(t.dlg, IDC_VIEWER_TAB_CLEAR_ALL);
  EXPECT_TRUE(t.Items().empty());
  EXPECT_FALSE(t.Enabled(IDC_VIEWER_TAB_CLEAR_ALL));
  // Tab stops start at 0, unlike indents, which may go down to -22".
  t.Enter("-1");
  Click(t.dlg, IDOK);
  EXPECT_TRUE(t.dlg.IsWindow());
  EXPECT_EQ(m_prompts.MessageTexts(), (V{"The measurement must be between 0\" and 22\"."}));
}

TEST_F(FormatDialogTest, GotoLineTakesNumbersFromZeroUp) {
  CGotoLineDlg dlg(nullptr);
  ASSERT_TRUE(dlg.Create());
  EXPECT_EQ(GetFocus(), dlg.GetDlgItem(IDC_VIEWER_LINE_NUMBER));
  EXPECT_EQ(Text(dlg, IDC_VIEWER_LINE_NUMBER), "0");
  // 2147483648 is one more than an int holds; it must be refused and not wrap to a negative line.
  for (const char* bad : {"-1", "abc", "2147483648"}) {
    m_prompts.Clear();
    Type(dlg, IDC_VIEWER_LINE_NUMBER, bad);
    Click(dlg, IDOK);
    ASSERT_TRUE(dlg.IsWindow()) << bad;
    EXPECT_EQ(m_prompts.MessageTexts().size(), 1u) << bad;
  }
  Type(dlg, IDC_VIEWER_LINE_NUMBER, "2147483647");
  Click(dlg, IDOK);
  EXPECT_FALSE(dlg.IsWindow());
  EXPECT_EQ(dlg.m_nLine, 2147483647);
}

}  // namespace
