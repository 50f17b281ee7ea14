// A viewer's frame, document and view, built on the test's own thread as its thread builds
// them: the bars and panes, the search toolbar's boxes and keys, read-only mode, the Font
// command, help, New, printing and embedded objects.
#include <gtest/gtest.h>
#include <windows.h>
#include <richedit.h>
#include <richole.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "bar_drive.h"
#include "main_frame.h"
#include "print_capture.h"
#include "print_preview.h"
#include "recorded_help.h"
#include "richedit_stream.h"
#include "scripted_prompts.h"
#include "richedit_library.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"
#include "text.h"
#include "viewer_doc.h"
#include "viewer_file.h"
#include "viewer_resource.h"
#include "viewer_text.h"
#include "viewer_thread.h"
#include "viewer_view.h"
#include "window_harness.h"

// Builds a viewer without starting its thread: Open calls InitInstance directly, so frame,
// document and view belong to the test's thread and a sent command is finished when the call
// returns. There is no message loop, so posted keys take effect in Pump, and button states and
// status panes are brought up to date by Idle. File, font and message dialogs are answered by
// CScriptedPrompts, and help and printing are captured. Open is meant for one call per test, since
// TearDown ends and deletes a single thread object.
CTarnwApp theApp;

namespace {

using namespace std::string_literals;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The last line has a line end too, so a control showing Lines(n) counts n + 1 lines.
std::string Lines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class ViewerViewTest : public testing::Test {
 protected:
  void SetUp() override { dir = MakeTestDir(); }
  void TearDown() override {
    if (thread) {
      thread->ExitInstance();
      delete thread;
    }
    PumpWaitingMessages();
  }
  // The viewer of path as its thread's start builds it, here on the test's thread.
  void Open(const std::string& path, int readOnly = 0, unsigned long maxLoadBytes = 0, int startLine = 0) {
    ViewerLaunch launch;
    launch.path = path;
    launch.startLine = startLine;
    launch.readOnly = readOnly;
    launch.maxLoadBytes = maxLoadBytes;
    launch.fontName = "Courier New";
    launch.fontSize = 10;
    thread = new CViewerThread(bar.ContextForWindows(), launch);
    bar.m_threads.AddViewer(thread);
    ASSERT_TRUE(thread->InitInstance());
    view = thread->m_pView;
    doc = thread->m_pDocument;
    frame = static_cast<CMainFrame*>(view->GetParentFrame());
    ASSERT_EQ(thread->GetMainWndHandle(), frame->m_hWnd);
    Pump();
  }
  void Pump() { PumpThroughThread(*thread); }
  void Idle() { frame->OnIdleUpdateCmdUI(); }
  void Command(UINT id) { SendMessageA(frame->m_hWnd, WM_COMMAND, id, 0); }
  // The combo box's edit field is attached as it is when the box first gets the focus.
  HWND Attach(CNotifyComboBox& combo) {
    SendMessageA(frame->m_wndSearchBar.m_hWnd, WM_COMMAND,
                 MAKEWPARAM(GetDlgCtrlID(combo.m_hWnd), CBN_SETFOCUS),
                 reinterpret_cast<LPARAM>(combo.m_hWnd));
    EXPECT_TRUE(combo.IsEditAttached());
    return combo.Edit().m_hWnd;
  }
  void Type(HWND field, const std::string& keys) {
    // One at a time, as typed: the character a key makes follows it.
    for (char c : keys) {
      PostKey(field, static_cast<UINT>(c));
      Pump();
    }
  }
  CHARRANGE Selection() {
    CHARRANGE r = {};
    view->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r;
  }
  long CaretLine() { return static_cast<long>(view->SendMessage(EM_EXLINEFROMCHAR, 0, Selection().cpMin)); }
  // Focus needs the frame active, which tests running side by side can take from it.
  bool FocusInView() { return GetActiveWindow() != frame->m_hWnd || GetFocus() == view->m_hWnd; }
  bool Enabled(CToolBar& bar, UINT id) { return ReadToolButton(bar.m_hWnd, id).enabled; }

  CTarnwDlg bar;
  CScriptedPrompts prompts;
  std::string dir;
  CViewerThread* thread = nullptr;
  CViewerView* view = nullptr;
  CViewerDoc* doc = nullptr;
  CMainFrame* frame = nullptr;
};

RECT WindowRect(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return r;
}

TEST_F(ViewerViewTest, FrameHasBothToolbarsInOneRowAndTheSixPanes) {
  std::string text = Lines(200);
  const std::string path = WriteTestFile(dir, "LINES.TXT", text.substr(0, text.size() - 2));
  Open(path);
  EXPECT_EQ(frame->GetWindowText(), "LINES.TXT - " + dir + " - Tarnwick");
  RECT outer = WindowRect(frame->m_hWnd);
  EXPECT_EQ(outer.right - outer.left, GetSystemMetrics(SM_CXFULLSCREEN));
  EXPECT_EQ(outer.bottom - outer.top, GetSystemMetrics(SM_CYFULLSCREEN) * 3 / 4);

  HWND main = GetDlgItem(frame->m_hWnd, AFX_IDW_TOOLBAR);
  HWND search = frame->m_wndSearchBar.m_hWnd;
  ASSERT_EQ(main, frame->m_wndToolBar.m_hWnd);
  ASSERT_TRUE(IsWindowVisible(main) && IsWindowVisible(search));
  RECT m = WindowRect(main), s = WindowRect(search);
  EXPECT_EQ(s.top, m.top) << "one row";
  EXPECT_GE(s.left, m.right);
  // A gap of up to 4 pixels counts as directly beside.
  EXPECT_LE(s.left, m.right + 4) << "directly to the right";
  for (UINT id : {IDC_VIEWER_FIND_COMBO, IDC_VIEWER_LINE_COMBO}) {
    HWND combo = GetDlgItem(search, static_cast<int>(id));
    ASSERT_NE(combo, nullptr) << id;
    RECT c = WindowRect(combo);
    EXPECT_EQ(c.right - c.left, id == IDC_VIEWER_FIND_COMBO ? 100 : 70);
  }
  EXPECT_EQ(frame->m_wndSearchBar.GetItemID(2), 57640u);
  EXPECT_EQ(frame->m_wndSearchBar.GetItemID(11), static_cast<UINT>(ID_VIEWER_GOTO_LINE));

  HWND status = GetDlgItem(frame->m_hWnd, AFX_IDW_STATUS_BAR);
  ASSERT_NE(status, nullptr);
  // With a part count of 0 the message fills in nothing and returns the number of panes.
  EXPECT_EQ(SendMessageA(status, SB_GETPARTS, 0, 0), 6);
  view->GotoLine(50);
  // The caret has moved, but the panes show it after the idle update and not before.
  Idle();
  EXPECT_EQ(ReadStatusPane(status, 2), "Line 50 (25%)");
  EXPECT_EQ(ReadStatusPane(status, 1), SizePaneText(view->GetTextLength()));
  // 200 lines make well over 1024 characters, so the size is shown in Kb.
  EXPECT_NE(ReadStatusPane(status, 1).find("Kb"), std::string::npos);
}

TEST_F(ViewerViewTest, FindTextBoxSearchesOnEnterAndKeepsOneEntryPerText) {
  Open(WriteTestFile(dir, "FIND.TXT", "first abc here\r\nsecond ABC there\r\n"));
  HWND field = Attach(frame->m_wndSearchBar.m_findCombo);
  Type(field, "ABC");
  Type(field, "\r");
  // "first " is six characters long, so the match begins at 6.
  EXPECT_EQ(Selection().cpMin, 6) << "the first abc, case ignored";
  EXPECT_EQ(view->m_strLastFind, "abc");
  // Set directly, because typed keys give small letters here.
  SetWindowTextA(field, "ABC");
  Type(field, "\r");
  // The control counts a line end as one character: 14 for "first abc here", 1 for its end and 7
  // for "second " make 22.
  EXPECT_EQ(Selection().cpMin, 22) << "onward from the selection";
  CNotifyComboBox& combo = frame->m_wndSearchBar.m_findCombo;
  ASSERT_EQ(combo.GetCount(), 1) << "ABC replaced abc";
  EXPECT_EQ(combo.GetLBText(0), "ABC");
  Type(field, "\x1b");
  EXPECT_TRUE(FocusInView()) << "Escape goes back to the text";

  // Find Next repeats the last search; a text that is nowhere leaves the selection.
  Command(57640);
  // Nothing matches after 22, so the search goes on from the top and finds 6 again.
  EXPECT_EQ(Selection().cpMin, 6);
  view->SearchText("nowhere");
  EXPECT_EQ(Selection().cpMin, 6);
  // A text without a match still goes to the front of the list.
  EXPECT_EQ(combo.GetLBText(0), "nowhere");
}

TEST_F(ViewerViewTest, LineBoxTakesOnlyDigitsAndGoesToTheLineOnEnter) {
  Open(WriteTestFile(dir, "LINES.TXT", Lines(200)));
  HWND field = Attach(frame->m_wndSearchBar.m_lineCombo);
  Type(field, "12A3");
  char text[16] = {};
  GetWindowTextA(field, text, sizeof(text));
  EXPECT_STREQ(text, "123") << "the letter never reaches the field";
  Type(field, "\r");
  // 123 counted from 0.
  EXPECT_EQ(CaretLine(), 122);
  EXPECT_TRUE(FocusInView());

  // Going to a line again keeps its entry where it is.
  CNotifyComboBox& combo = frame->m_wndSearchBar.m_lineCombo;
  view->GotoLine(7);
  view->GotoLine(7);
  view->GotoLine(123);
  // Enter above already recorded 123, and 7 was put in front of it. The repeats add nothing, and
  // 123 stays second and is selected.
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.GetLBText(0), "7");
  EXPECT_EQ(combo.GetLBText(1), "123");
  EXPECT_EQ(combo.GetCurSel(), 1);
  // From the toolbar command as well; past the end the caret goes to the end.
  SetWindowTextA(field, "999");
  Command(ID_VIEWER_GOTO_LINE_TOOLBAR);
  // Lines(200) ends with a line end, so the empty line after it is the last one, with index 200.
  EXPECT_EQ(CaretLine(), 200);
}

TEST_F(ViewerViewTest, ReadOnlyModeDisablesTheEditingCommandsUntilToggled) {
  Open(WriteTestFile(dir, "RO.TXT", "some text\r\n"), 1);
  // Sets the button states that the checks below read; the same call is needed after the toggle.
  Idle();
  CToolBar& main = frame->m_wndToolBar;
  EXPECT_FALSE(Enabled(main, 57637)) << "Paste";
  EXPECT_FALSE(Enabled(main, 57635)) << "Cut";
  EXPECT_FALSE(Enabled(main, ID_VIEWER_PARAGRAPH));
  EXPECT_FALSE(Enabled(main, 57603)) << "Save";
  // Tabs, Font and Copy do not depend on the mode, unlike the commands that change or save the
  // text.
  EXPECT_TRUE(Enabled(main, ID_VIEWER_TABS));
  EXPECT_TRUE(Enabled(main, 57696)) << "Font";
  EXPECT_TRUE(Enabled(main, 57634)) << "Copy";
  EXPECT_FALSE(Enabled(frame->m_wndSearchBar, 57641)) << "Replace";
  EXPECT_TRUE(ReadMenuItem(frame->m_hWnd, ID_VIEWER_READ_ONLY).checked);
  EXPECT_TRUE(GetWindowLongA(view->m_hWnd, GWL_STYLE) & ES_READONLY);

  Command(ID_VIEWER_READ_ONLY);
  Idle();
  EXPECT_TRUE(Enabled(main, 57637));
  EXPECT_TRUE(Enabled(main, 57635));
  EXPECT_TRUE(Enabled(main, ID_VIEWER_PARAGRAPH));
  EXPECT_TRUE(Enabled(main, 57603));
  EXPECT_TRUE(Enabled(frame->m_wndSearchBar, 57641));
  EXPECT_FALSE(ReadMenuItem(frame->m_hWnd, ID_VIEWER_READ_ONLY).checked);
  EXPECT_FALSE(GetWindowLongA(view->m_hWnd, GWL_STYLE) & ES_READONLY);
}

// However a view comes to hold only part of its file, it never writes that part over it.
TEST_F(ViewerViewTest, AViewOfPartOfAFileCannotBeSavedOverIt) {
  const std::string whole(6000, 'w');
  const std::string path = WriteTestFile(dir, "LARGE.TXT", whole);
  Open(path, 0, 4000);
  const std::vector<std::string> tooLarge = {kTooLargeMessage};
  EXPECT_EQ(prompts.MessageTexts(), tooLarge);
  EXPECT_NE(std::string(kTooLargeMessage).find("only its first part is shown"), std::string::npos);
  CToolBar& main = frame->m_wndToolBar;
  const std::string refusal = SaveOverBlockMessage(SaveOverBlock::kPartShown);
  auto expectBlocked = [&](const char* how) {
    SCOPED_TRACE(how);
    Idle();
    EXPECT_FALSE(Enabled(main, 57603)) << "Save";
    EXPECT_TRUE(ReadMenuItem(frame->m_hWnd, ID_VIEWER_READ_ONLY).checked);
    prompts.Clear();
    Command(ID_VIEWER_READ_ONLY);
    EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{refusal}) << "the toggle is refused";
    Idle();
    EXPECT_TRUE(GetWindowLongA(view->m_hWnd, GWL_STYLE) & ES_READONLY);
    EXPECT_FALSE(Enabled(main, 57603));
    Command(57603);
    EXPECT_EQ(Read(path).size(), whole.size()) << "nothing written";
  };
  expectBlocked("opened");

  // Through the reload question: a file that grew on disk past the limit.
  WriteTestFile(dir, "SMALL.TXT", std::string(3000, 's'));
  prompts.AnswerFile(dir + "\\SMALL.TXT", false);
  Command(57601);  // Open, writable
  Idle();
  EXPECT_TRUE(Enabled(main, 57603));
  WriteTestFile(dir, "SMALL.TXT", std::string(6000, 'g'));
  SetLaterWriteTime(dir + "\\SMALL.TXT");
  prompts.Clear();
  prompts.AnswerMessage(IDYES);
  view->CheckFileChanged();
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"File has been modified. Reload ?", kTooLargeMessage}));
  EXPECT_EQ(view->GetTextLength(), 4000);
  expectBlocked("reloaded");
  EXPECT_EQ(Read(dir + "\\SMALL.TXT"), std::string(6000, 'g'));

  // New returns to the start file, again in part.
  prompts.Clear();
  Command(57600);
  EXPECT_EQ(prompts.MessageTexts(), tooLarge);
  expectBlocked("New");
}

// A control without Unicode (Windows 95 and NT 4 as they shipped): a UTF-8 file shows in
// the code page, read-only, with our message, and is never saved over the file.
TEST_F(ViewerViewTest, AUnicodeFileWithoutAUnicodeControlOpensReadOnlyInTheCodePage) {
  PreferRichEdit1();
  if (RichEdit().version != 1) GTEST_SKIP() << "this process loaded the control before";
  const std::string bytes = "caf\xC3\xA9 \xCE\xB1\r\n";
  const std::string path = WriteTestFile(dir, "GREEK.TXT", bytes);
  Open(path);
  ASSERT_TRUE(IsRichEdit1(view->m_hWnd));
  const std::string message = SaveOverBlockMessage(SaveOverBlock::kInCodePage);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{message});
  if (GetACP() == 1252) {
    EXPECT_EQ(GetRichEditText(view->m_hWnd, false).substr(0, 6), "caf\xE9 ?");
  }
  EXPECT_TRUE(doc->m_bReadOnly);
  Idle();
  CToolBar& main = frame->m_wndToolBar;
  EXPECT_FALSE(Enabled(main, 57603)) << "Save";
  prompts.Clear();
  Command(ID_VIEWER_READ_ONLY);
  EXPECT_EQ(prompts.MessageTexts(), std::vector<std::string>{message}) << "the toggle is refused";
  EXPECT_TRUE(GetWindowLongA(view->m_hWnd, GWL_STYLE) & ES_READONLY);
  Command(57603);
  EXPECT_EQ(Read(path), bytes);
}

// Search and replace work on the characters; a text of the code page finds its characters
// in a UTF-8 file, and "?" finds a question mark, not a character the code page lacks.
TEST_F(ViewerViewTest, SearchAndReplaceOnTheCharactersOfAUtf8File) {
  const std::string path = WriteTestFile(dir, "MIXED.TXT", "x \xCE\xB1\xCE\xB2 caf\xC3\xA9 y?\n");
  Open(path);
  ASSERT_TRUE(view->SearchText("caf\xE9"));
  EXPECT_EQ(Selection().cpMin, 5);
  EXPECT_EQ(Selection().cpMax, 9);
  ASSERT_TRUE(view->SearchText("?"));
  EXPECT_EQ(Selection().cpMin, 11) << "the question mark, not an alpha";
  view->OnReplaceAll("\xE9", "e", FALSE, FALSE);
  Command(57603);
  EXPECT_EQ(Read(path), "x \xCE\xB1\xCE\xB2 cafe y?\n") << "UTF-8, its line end, the Greek kept";
}

// Reopen As reads the file in the encoding picked, its item checked; Save As offers the
// encodings with the file's own chosen and writes the one picked.
TEST_F(ViewerViewTest, ReopenAsAndSaveAsOfferTheEncodings) {
  const std::string path = WriteTestFile(dir, "NOTE.TXT", "na\xC3\xAFve\r\n");
  Open(path);
  EXPECT_TRUE(prompts.MessageTexts().empty());
  auto checked = [&] {
    Idle();
    std::string items;
    for (UINT id = ID_VIEWER_REOPEN_CODE_PAGE; id <= ID_VIEWER_REOPEN_UTF16BE; ++id)
      items += ReadMenuItem(frame->m_hWnd, id).checked ? "x" : "-";
    return items;
  };
  EXPECT_EQ(checked(), "-x--");
  Command(ID_VIEWER_REOPEN_CODE_PAGE);
  EXPECT_EQ(checked(), "x---");
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false).substr(0, 6), "na\xC3\xAFve") << "the bytes as they are";
  // A reload of the file changed on disk reads it in the form picked.
  WriteTestFile(dir, "NOTE.TXT", "na\xC3\xAFve!\r\n");
  SetLaterWriteTime(path);
  prompts.AnswerMessage(IDYES);
  view->CheckFileChanged();
  EXPECT_EQ(checked(), "x---");
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false).substr(0, 7), "na\xC3\xAFve!");
  Command(ID_VIEWER_REOPEN_UTF8);
  EXPECT_EQ(checked(), "-x--");
  EXPECT_EQ(view->GetTextLength(), 8) << "n a i-diaeresis v e !, CR LF";

  const std::string wide = dir + "\\WIDE.TXT";
  prompts.AnswerFileWithEntry(wide, 4);
  Command(57604);
  std::vector<CScriptedPrompts::Record> records = prompts.Records();
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().kind, "save");
  EXPECT_EQ(records.back().filterIndex, 2u) << "the file's own, UTF-8";
  EXPECT_NE(records.back().text.find("TXT Files, UTF-16 LE (*.TXT)"), std::string::npos) << records.back().text;
  EXPECT_EQ(Read(wide), "\xFF\xFEn\0a\0\xEF\0v\0e\0!\0\r\0\n\0"s);
  EXPECT_EQ(doc->m_file.encoding, (TextEncoding{TextForm::kUtf16Le, true}));
  EXPECT_EQ(checked(), "--x-");
}

// A Grep row opens the viewer at the line Grep counted (line feeds) for files whose line
// ends are CR LF or LF, wherever they fall against the control's reads. A lone CR is a line
// end to the control but not to Grep: such a file opens that many lines early.
TEST_F(ViewerViewTest, AViewerOpensAtTheLineGrepCounted) {
  struct Case {
    const char* name;
    std::string text;
    const char* lineShown;  // the start of the line the caret lands on
  } cases[] = {
      {"crlf at 4095", std::string(4095, 'a') + "\r\nsecond\r\nthird\r\nHIT here\r\nlast\r\n", "HIT"},
      {"crlf lines across reads", "", "HIT"},
      {"lf", std::string(4095, 'a') + "\nsecond\n\nHIT here\n", "HIT"},
      {"a lone cr before the hit", "one\rtwo\nHIT here\n", "two"},
  };
  for (int i = 1; i <= 3000; ++i) cases[1].text += (i == 2500 ? "HIT " : "row ") + std::to_string(i) + "\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t hit = c.text.find("HIT");
    const int grepLine = 1 + static_cast<int>(std::count(c.text.begin(), c.text.begin() + hit, '\n'));
    Open(WriteTestFile(dir, "GREP.TXT", c.text), 0, 0, grepLine);
    view->CheckFileChanged();  // the text gets the focus: the start line
    const long line = CaretLine();
    char shown[16] = {};
    *reinterpret_cast<WORD*>(shown) = sizeof(shown) - 1;
    view->SendMessage(EM_GETLINE, line, reinterpret_cast<LPARAM>(shown));
    EXPECT_EQ(std::string(shown).rfind(c.lineShown, 0), 0u) << shown << " on line " << line;
    thread->ExitInstance();
    delete thread;
    thread = nullptr;
    PumpWaitingMessages();
  }
}

// The text is loaded into an empty control, whatever it held, and keeps the viewer's font.
TEST_F(ViewerViewTest, AReloadKeepsTheViewsFontFocusAndCallbacks) {
  const std::string path = WriteTestFile(dir, "RELOAD.TXT", Lines(50));
  Open(path);
  const HWND before = view->m_hWnd;
  WriteTestFile(dir, "OTHER.TXT", "other\r\n");
  prompts.AnswerFile(dir + "\\OTHER.TXT", false);
  Command(57601);
  EXPECT_NE(view->m_hWnd, before) << "a fresh control";
  EXPECT_FALSE(IsWindow(before));
  EXPECT_EQ(GetDlgItem(frame->m_hWnd, IDW_PANE_FIRST), view->m_hWnd);
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false), "other\r\n");
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  view->SendMessage(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf));
  EXPECT_STREQ(cf.szFaceName, "Courier New");
  EXPECT_EQ(cf.yHeight, 200);
  EXPECT_EQ(frame->GetActiveView(), view);
  RECT r = WindowRect(view->m_hWnd);
  EXPECT_GT(r.right - r.left, 100);
  EXPECT_GT(r.bottom - r.top, 100);
  // Edits still count, and the frame still routes the view's commands.
  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("x"));
  EXPECT_TRUE(view->SendMessage(EM_GETMODIFY));
  Command(57603);
  EXPECT_EQ(Read(dir + "\\OTHER.TXT"), "xother\r\n");
}

// Plain text has the default tab stops in every paragraph once it is loaded; rich text
// keeps its own.
TEST_F(ViewerViewTest, TabStopsAreSetAfterTheTextIsLoaded) {
  Open(WriteTestFile(dir, "TABS.TXT", "a\tb\r\nc\td\r\ne\tf\r\n"));
  auto tabCount = [&](long at) {
    view->SendMessage(EM_SETSEL, at, at);
    return view->GetParaFormatSelection().cTabCount;
  };
  EXPECT_EQ(tabCount(0), MAX_TAB_STOPS);
  EXPECT_EQ(tabCount(view->LineIndex(2)), MAX_TAB_STOPS);
  EXPECT_FALSE(view->SendMessage(EM_GETMODIFY)) << "no edit";
  const long second = view->GetParaFormatSelection().rgxTabs[1];
  EXPECT_GT(second, 0);

  WriteTestFile(dir, "OWN.RTF", "{\\rtf1\\ansi\\pard\\tx720\\tx2880 a\\tb\\par}");
  prompts.AnswerFile(dir + "\\OWN.RTF", false);
  Command(57601);
  view->SendMessage(EM_SETSEL, 0, 0);
  PARAFORMAT pf = view->GetParaFormatSelection();
  ASSERT_EQ(pf.cTabCount, 2);
  EXPECT_EQ(pf.rgxTabs[0] & 0xFFFFFF, 720);
  EXPECT_EQ(pf.rgxTabs[1] & 0xFFFFFF, 2880);
}

// A "file" whose reads fail half-way: a named pipe whose server hands a few bytes to each
// of its two openings (the kind's check and the load), then breaks the connection.
class CBreakingPipe {
 public:
  CBreakingPipe() : name(Format("\\\\.\\pipe\\tarnw-break-%lu", GetCurrentProcessId())) {
    for (HANDLE& t : threads) t = CreateThread(nullptr, 0, &Serve, this, 0, nullptr);
    Sleep(50);
  }
  ~CBreakingPipe() {
    WaitForMultipleObjects(2, threads, TRUE, 5000);
    for (HANDLE t : threads) CloseHandle(t);
  }
  const std::string name;

 private:
  static DWORD WINAPI Serve(LPVOID self) {
    auto* pipe = static_cast<CBreakingPipe*>(self);
    HANDLE h = CreateNamedPipeA(pipe->name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 2, 4096, 4096,
                                0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 1;
    if (ConnectNamedPipe(h, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      DWORD written = 0;
      WriteFile(h, "partial text", 12, &written, nullptr);
      Sleep(300);
      DisconnectNamedPipe(h);
    }
    CloseHandle(h);
    return 0;
  }
  HANDLE threads[2];
};

// A read that fails while a file loads, and a save that fails: each says which file and why.
TEST_F(ViewerViewTest, FailuresNameTheFileAndTheReason) {
  const std::string shown = WriteTestFile(dir, "SHOWN.TXT", "shown\r\n");
  Open(shown);
  CBreakingPipe pipe;
  prompts.AnswerFile(pipe.name, false);
  Command(57601);
  const std::vector<std::string> texts = prompts.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("ERROR : Cannot read file " + pipe.name + "\n", 0), 0u) << texts[0];
  EXPECT_GT(texts[0].size(), ("ERROR : Cannot read file " + pipe.name + "\n").size()) << "the reason";
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false), "shown\r\n") << "the text shown stays";
  EXPECT_EQ(doc->m_file.path, shown);

  // Save As into a folder that does not exist.
  prompts.Clear();
  const std::string nowhere = dir + "\\NO FOLDER\\COPY.TXT";
  prompts.AnswerFile(nowhere, false);
  Command(57604);
  const std::vector<std::string> saved = prompts.MessageTexts();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0], "Error saving File");
  EXPECT_EQ(saved[1].rfind("ERROR : Cannot save file " + nowhere + "\n", 0), 0u) << saved[1];
  EXPECT_GT(saved[1].size(), ("ERROR : Cannot save file " + nowhere + "\n").size()) << "the reason";
}

// The end of the Windows session asks a viewer's save question: Yes saves, No lets the
// edits go, Cancel keeps the session. One ending asks once, however often it is asked.
TEST_F(ViewerViewTest, SessionEndAsksTheSaveQuestion) {
  const std::string path = WriteTestFile(dir, "SESSION.TXT", "text\r\n");
  Open(path);
  const HWND h = frame->m_hWnd;
  EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), TRUE) << "no edits";
  SendMessageA(h, WM_ENDSESSION, FALSE, 0);
  EXPECT_TRUE(prompts.Records().empty());
  const std::vector<std::string> question = {"Save changes to " + path + "?"};

  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("one "));
  prompts.AnswerMessage(IDCANCEL);
  EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_EQ(prompts.MessageTexts(), question);
  EXPECT_EQ(Read(path), "text\r\n");
  SendMessageA(h, WM_ENDSESSION, FALSE, 0);

  prompts.Clear();
  prompts.AnswerMessage(IDYES);
  EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(Read(path), "one text\r\n");
  SendMessageA(h, WM_ENDSESSION, FALSE, 0);  // another program kept the session

  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("two "));
  prompts.Clear();
  prompts.AnswerMessage(IDNO);
  EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_EQ(SendMessageA(h, WM_QUERYENDSESSION, 0, 0), TRUE) << "asked again: answered already";
  PostMessageA(h, WM_SYSCOMMAND, SC_CLOSE, 0);  // the bar ends its viewers
  Pump();
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(prompts.MessageTexts(), question) << "one question";
  EXPECT_EQ(Read(path), "one text\r\n");
}

TEST_F(ViewerViewTest, FontChangeIsNoEditAndClosingAsksNothing) {
  const std::string path = WriteTestFile(dir, "FONT.TXT", "text in a font\r\n");
  Open(path);
  // The size is in tenths of a point: 140 is 14 points. The control measures in twips, 20 to a
  // point, so the height below is 280.
  prompts.AnswerFont("Arial", 140);
  Command(57696);
  CHARFORMATA cf = {};
  cf.cbSize = sizeof(cf);
  view->SendMessage(EM_SETSEL, 2, 3);
  view->SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
  EXPECT_STREQ(cf.szFaceName, "Arial");
  EXPECT_EQ(cf.yHeight, 280);
  EXPECT_FALSE(cf.dwEffects & CFE_BOLD);
  // The flag must stay clear, or the close below would ask about saving.
  EXPECT_FALSE(view->SendMessage(EM_GETMODIFY));
  ASSERT_EQ(prompts.Records().size(), 1u);
  EXPECT_EQ(prompts.Records()[0].text, "Courier New") << "the dialog starts at the viewer's font";

  // Kept in a variable because the frame's own member should not be read once its window is gone.
  HWND h = frame->m_hWnd;
  SendMessageA(h, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(prompts.Records().size(), 1u) << "no question";
  EXPECT_EQ(Read(path), "text in a font\r\n");
}

TEST_F(ViewerViewTest, HelpCommandsAskForTheViewersContexts) {
  Open(WriteTestFile(dir, "HELP.TXT", "x\r\n"));
  // Created before the commands so that both calls are recorded and no help window opens.
  CRecordedHelp help;
  Command(ID_VIEWER_HELP);
  Command(ID_VIEWER_HELP_CONTENTS);
  auto calls = help.Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(calls[0].data, 1004u);
  EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_FINDER));
  EXPECT_EQ(calls[1].data, 0u);
}

TEST_F(ViewerViewTest, NewReturnsToTheStartFileAfterTheQuestion) {
  const std::string start = WriteTestFile(dir, "START.TXT", "start text\r\n");
  const std::string other = WriteTestFile(dir, "OTHER.TXT", "other text\r\n");
  Open(start);
  prompts.AnswerFile(other, false);
  // The start file has no edits, so Open asks nothing, and the next queued answer is left for New.
  Command(57601);
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false).rfind("other text", 0), 0u);
  // Loading leaves the caret at the start, so the text becomes "edit other text".
  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("edit "));
  prompts.AnswerMessage(IDCANCEL);
  Command(57600);
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false).rfind("edit other", 0), 0u) << "Cancel keeps it";
  prompts.AnswerMessage(IDNO);
  Command(57600);
  // New loads the file the viewer was launched with; it does not give an empty document.
  EXPECT_EQ(GetRichEditText(view->m_hWnd, false).rfind("start text", 0), 0u);
  // The document's title lacks the program name, which the frame adds in its own caption.
  EXPECT_EQ(doc->GetTitle(), "START.TXT - " + dir);
  EXPECT_EQ(doc->m_file.path, start);
  EXPECT_EQ(prompts.MessageTexts(), (std::vector<std::string>{"Save changes to " + other + "?",
                                                              "Save changes to " + other + "?"}));
  EXPECT_EQ(Read(other), "other text\r\n");
}

TEST_F(ViewerViewTest, PrintsEveryLineOverPagesAndPreviewsThem) {
  Open(WriteTestFile(dir, "PRINT.TXT", Lines(150)));
  auto pages = CapturePrintJob(*view);
  ASSERT_GE(pages.size(), 2u);
  std::vector<std::string> lines;
  for (const CapturedPage& page : pages)
    for (const CapturedText& t : page.texts) lines.push_back(t.text);
  // The texts of all pages are joined, so a line lost or printed twice at a page break changes the
  // count or the order.
  ASSERT_EQ(lines.size(), 150u);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(lines[i], "line " + std::to_string(i + 1));

  Command(57609);  // Print Preview: without a printer, the screen with a Letter page
  CPrintPreviewWnd* preview = view->Preview();
  ASSERT_NE(preview, nullptr);
  // Preview pages are numbered from 1 and the captured pages from 0; both are the first page.
  // Equal text shows that preview and print break it at the same place.
  EXPECT_EQ(ReadMetafilePage(preview->Pages().Page(1)).Joined(), pages[0].Joined());
  // Posted, so the preview closes during Pump, after which the view no longer reports one.
  PostMessageA(preview->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(view->Preview(), nullptr);
}

// Rich text holding an embedded picture (an enhanced metafile) keeps it, and the text
// after it, through a Save.
std::string EmbeddedPictureRtf() {
  // Without a file name the metafile is kept in memory.
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  Rectangle(dc, 0, 0, 40, 30);
  HENHMETAFILE emf = CloseEnhMetaFile(dc);
  // With a null buffer the call returns the size needed, which is the length given to the vector.
  std::vector<BYTE> bits(GetEnhMetaFileBits(emf, 0, nullptr));
  GetEnhMetaFileBits(emf, static_cast<UINT>(bits.size()), bits.data());
  DeleteEnhMetaFile(emf);
  // The goal sizes are in twips. At 96 dots per inch a pixel is 15 twips, so 40 by 30 becomes 600
  // by 450.
  std::string rtf = "{\\rtf1\\ansi before {\\pict\\emfblip\\picw40\\pich30\\picwgoal600\\pichgoal450 ";
  char hex[3];
  for (BYTE b : bits) {
    // Two digits per byte, with a leading zero where needed, because the reader takes the digits
    // in pairs. The third character of the buffer is the terminator.
    snprintf(hex, sizeof(hex), "%02x", b);
    rtf += hex;
  }
  return rtf + "} after\\par}";
}

// Gives -1 when the control hands out no interface, which differs from a document with 0 objects.
// The message returns the interface with a reference that must be released.
long ObjectCount(HWND control) {
  IRichEditOle* ole = nullptr;
  SendMessageA(control, EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
  if (!ole) return -1;
  long n = ole->GetObjectCount();
  ole->Release();
  return n;
}

TEST_F(ViewerViewTest, EmbeddedPictureSurvivesASave) {
  const std::string path = WriteTestFile(dir, "PICTURE.RTF", EmbeddedPictureRtf());
  Open(path);
  EXPECT_EQ(doc->m_file.kind, kFileKindRichText);
  // Checked before the edit, so a picture missing after the save was lost there and not in the
  // first load.
  ASSERT_EQ(ObjectCount(view->m_hWnd), 1);
  view->SendMessage(EM_SETSEL, 0, 0);
  view->SendMessage(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("edited "));
  Command(57603);
  const std::string saved = Read(path);
  EXPECT_EQ(saved.rfind("{\\rtf", 0), 0u);
  EXPECT_NE(saved.find("edited before"), std::string::npos);
  // The picture is looked for by its keyword alone, since the control may write it in another form
  // than the one it read.
  EXPECT_NE(saved.find("\\pict"), std::string::npos);
  EXPECT_NE(saved.find("after"), std::string::npos) << saved.substr(0, 400);
  prompts.AnswerMessage(IDYES);
  Command(57600);  // New: the file again, from disk
  // Counted after the file was read again, so the picture comes from what was saved and not from
  // the control's earlier content.
  EXPECT_EQ(ObjectCount(view->m_hWnd), 1);
  EXPECT_NE(GetRichEditText(view->m_hWnd, false).find("after"), std::string::npos);
}

}  // namespace
