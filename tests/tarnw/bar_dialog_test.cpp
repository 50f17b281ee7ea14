// The bar window: changing the directory, its commands, the exit routine and the layout.
#include "bar_test_support.h"
#include "modal_stepper.h"
#include "error_reason.h"
#include "resource.h"
#include "text.h"

namespace {

using V = std::vector<std::string>;

// The bar already has one entry when it starts, its start directory, so the first change gives a
// history of two: the new directory at the head and the start directory behind it. The combo box
// must list the same entries in the same order after each change.
TEST_F(BarTest, ChangeDirTrimsUpperCasesAndRecords) {
  std::string a = MakeTestDir(), b = MakeTestDir();
  CTarnwDlg& bar = StartBar();
  std::string start = bar.m_strCurDir;

  EXPECT_TRUE(bar.ChangeDir("  " + a + "\t"));
  EXPECT_EQ(bar.m_strCurDir, ToUpper(a));
  EXPECT_EQ(ToUpper(CurrentDirectory()), ToUpper(a));
  EXPECT_EQ(Entries(bar.m_dirHistory), (V{ToUpper(a), start}));
  EXPECT_EQ(Items(bar.m_dirCombo), Entries(bar.m_dirHistory));
  EXPECT_EQ(bar.m_dirCombo.GetCurSel(), 0);

  // An empty text takes the combo box's text.
  bar.m_dirCombo.SetWindowText(" " + b + " ");
  // A text of blanks alone counts as empty once trimmed, so the directory comes from the combo
  // box, whose own surrounding blanks are trimmed as well.
  EXPECT_TRUE(bar.ChangeDir("   "));
  EXPECT_EQ(bar.m_strCurDir, ToUpper(b));

  // Re-recording an existing entry moves it to the head.
  EXPECT_TRUE(bar.ChangeDir(a));
  // The history holds A, B and the start directory: three entries, not four, because A moved
  // instead of being added again.
  EXPECT_EQ(Entries(bar.m_dirHistory), (V{ToUpper(a), ToUpper(b), start}));
  EXPECT_EQ(Items(bar.m_dirCombo), Entries(bar.m_dirHistory));

  // Nothing at all to change to: nothing happens.
  bar.m_dirCombo.SetWindowText("  ");
  // With both the argument and the combo box blank the call still reports success, leaves the
  // three entries alone and shows no message.
  EXPECT_TRUE(bar.ChangeDir(""));
  EXPECT_EQ(bar.m_dirHistory.size(), 3u);
  EXPECT_TRUE(m_prompts.Records().empty());
}

TEST_F(BarTest, ChangeDirToADirectoryThatDoesNotExist) {
  std::string a = MakeTestDir();
  CTarnwDlg& bar = StartBar();
  ASSERT_TRUE(bar.ChangeDir(a));
  V before = Entries(bar.m_dirHistory);
  // Clearing the selection first makes the final check meaningful: index 0 can then only come from
  // the failed change selecting the current directory again.
  bar.m_dirCombo.SetCurSel(-1);

  const std::string missing = a + "\\no such\\dir";
  // The same failing call is made here to learn which error number the system gives for this path,
  // so none is written into the test. The number must be read before the next
  // SetCurrentDirectoryA, which may overwrite it.
  SetCurrentDirectoryA(ToUpper(missing).c_str());
  const int n = static_cast<int>(GetLastError());
  SetCurrentDirectoryA(a.c_str());
  EXPECT_FALSE(bar.ChangeDir(" " + missing));

  const auto records = m_prompts.Records();
  ASSERT_EQ(records.size(), 1u);
  const auto& box = records[0];
  EXPECT_EQ(box.text, Format("ERROR %d (%s) : Could not change to directory %s", n,
                             ErrorReasonText(n).c_str(), ToUpper(missing).c_str()));
  EXPECT_EQ(box.caption, "Tarnwick");
  // The low four bits of a message box type hold its button set, so the mask compares the buttons
  // and leaves the icon bits out.
  EXPECT_EQ(box.type & 0xF, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Entries(bar.m_dirHistory), before);
  EXPECT_EQ(bar.m_strCurDir, ToUpper(a));
  EXPECT_EQ(bar.m_dirCombo.GetCurSel(), 0);
}

TEST_F(BarTest, ChangeDirTrimsTheHistoryToItsMaximum) {
  std::string dirs[] = {MakeTestDir(), MakeTestDir(), MakeTestDir(), MakeTestDir()};
  CTarnwDlg& bar = StartBar();
  // The start directory and four changes make five different entries for a limit of three. The two
  // oldest, the start directory and dirs[0], fall off the end, leaving dirs[3], dirs[2] and
  // dirs[1].
  bar.m_nDirMaxHistory = 3;
  for (const std::string& d : dirs) ASSERT_TRUE(bar.ChangeDir(d));
  EXPECT_EQ(Entries(bar.m_dirHistory), (V{ToUpper(dirs[3]), ToUpper(dirs[2]), ToUpper(dirs[1])}));
  EXPECT_EQ(Items(bar.m_dirCombo), Entries(bar.m_dirHistory));
}

TEST_F(BarTest, DirectoryCommandsChangeTheDirectory) {
  std::string dirs[] = {MakeTestDir(), MakeTestDir(), MakeTestDir(), MakeTestDir()};
  CTarnwDlg& bar = StartBar();
  struct Case {
    const char* name;
    WPARAM command;
  } cases[] = {
      {"CurDir button", MAKEWPARAM(IDC_CURDIR, BN_CLICKED)},
      {"combo box loses the focus", MAKEWPARAM(IDC_DIR_COMBO, CBN_KILLFOCUS)},
      {"double click in the combo box", MAKEWPARAM(IDC_DIR_COMBO, CBN_DBLCLK)},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.m_dirCombo.SetWindowText(dirs[i]);
    // The notification carries the control's handle in lParam, as one sent by the control itself
    // would. Each case uses its own directory, dirs[0] to dirs[2], so a command that did nothing
    // would leave the previous one current and fail; dirs[3] is kept for the Enter case.
    bar.SendMessage(WM_COMMAND, c.command,
                    reinterpret_cast<LPARAM>(bar.GetDlgItem(LOWORD(c.command))));
    EXPECT_EQ(bar.m_strCurDir, ToUpper(dirs[i]));
    ++i;
  }

  // Enter in the directory combo box: the View button changes the directory and moves on.
  HWND edit = GetDlgItem(bar.m_dirCombo.m_hWnd, IDC_COMBO_EDIT);
  ASSERT_NE(edit, nullptr);
  // View chooses between changing the directory and opening the path by where the focus is, so the
  // edit control inside the directory combo box must hold it before the command is sent.
  SetFocus(edit);
  bar.m_dirCombo.SetWindowText(dirs[3]);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW, BN_CLICKED), 0);
  EXPECT_EQ(bar.m_strCurDir, ToUpper(dirs[3]));
  HWND focus = GetFocus();
  // The focus may rest on the path combo box itself or on the edit control inside it, so both are
  // accepted.
  EXPECT_TRUE(focus == bar.m_pathCombo.m_hWnd || GetParent(focus) == bar.m_pathCombo.m_hWnd);

  // With the focus elsewhere, View leaves the directory alone and opens the path instead.
  bar.m_dirCombo.SetWindowText(dirs[0]);
  // dirs[0] waits in the directory box as a bait: had View changed the directory, m_strCurDir
  // would show it. The path names no file, so the error message reveals the full name that was
  // tried, the current directory joined with the upper-cased text.
  bar.m_pathCombo.SetWindowText("no such file");
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW, BN_CLICKED), 0);
  EXPECT_EQ(bar.m_strCurDir, ToUpper(dirs[3]));
  const auto texts = m_prompts.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find(ToUpper(dirs[3]) + "\\NO SUCH FILE"), std::string::npos) << texts[0];
}

TEST_F(BarTest, ExitAnsweredNoChangesNothing) {
  CTarnwDlg& bar = StartBar();
  bar.RecordPath("C:\\A.TXT");
  ProbeThread viewer("C:\\A.TXT");
  bar.m_threads.AddViewer(&viewer.thread);
  for (UINT how : {0u, 1u, 2u}) {
    // One answer is scripted for each pass: the Exit command, the dialog's Cancel, and the system
    // menu's Close. Three records after three passes show that no route asks twice, even where one
    // command leads to another.
    m_prompts.AnswerMessage(IDNO);
    if (how == 0) bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
    if (how == 1) bar.SendMessage(WM_COMMAND, IDCANCEL);
    if (how == 2) bar.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    PumpWaitingMessages();
  }
  const auto records = m_prompts.Records();
  ASSERT_EQ(records.size(), 3u) << "one question each, the close box too";
  for (const auto& r : records) {
    EXPECT_EQ(r.text, "Are you SURE you want to EXIT Tarnwick ?");
    EXPECT_EQ(r.type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  }
  EXPECT_TRUE(bar.IsWindow());
  EXPECT_FALSE(KeyExists());
  EXPECT_EQ(Entries(bar.m_pathHistory), V{"C:\\A.TXT"});
  EXPECT_EQ(bar.m_threads.Count(CBarThreadLists::kViewers), 1u);
  // Answering No must stop the exit before the threads are involved, so the listed viewer has not
  // been asked to close.
  EXPECT_EQ(viewer.window.closeRequests, 0);
}

TEST_F(BarTest, ExitAnsweredYesStoresEverythingAndClosesTheThreads) {
  std::string dir = MakeTestDir();
  CTarnwDlg& bar = StartBar();
  ASSERT_TRUE(bar.ChangeDir(dir));
  bar.RecordPath("C:\\A.TXT");
  bar.RecordPath("C:\\B.TXT");
  bar.m_nSpacesPerTab = 6;
  bar.m_strBrowseFilter = "Mine (*.M)|*.M||";
  ProbeThread viewer("C:\\V.TXT"), find(""), grep("");
  bar.m_threads.AddViewer(&viewer.thread);
  bar.m_threads.AddFind(&find.thread);
  bar.m_threads.AddGrep(&grep.thread);
  // The probes must know their answer before the exit starts, since the exit asks each listed
  // thread to close and waits for it to leave the lists.
  for (ProbeThread* t : {&viewer, &find, &grep}) t->Answer(CCloseProbe::kEnds, bar.m_threads);
  // The count is taken now because the exit empties m_dirHistory once it has stored it; afterwards
  // there would be nothing left to compare DirsCntHistory with.
  const size_t dirs = bar.m_dirHistory.size();

  m_prompts.AnswerMessage(IDYES);
  bar.SendMessage(WM_COMMAND, IDCANCEL);
  PumpWaitingMessages();

  EXPECT_FALSE(bar.IsWindow()) << "the dialog ended";
  EXPECT_EQ(bar.Result(), IDCANCEL);
  EXPECT_EQ(GetDword("SpacesPerTab"), 6u);
  EXPECT_EQ(GetDword("DirsCntHistory"), dirs);
  EXPECT_EQ(GetString("Dir0"), ToUpper(dir));
  EXPECT_EQ(GetDword("PathCntHistory"), 2u);
  EXPECT_EQ(GetString("Path0"), "C:\\B.TXT");
  EXPECT_EQ(GetString("Path1"), "C:\\A.TXT");
  EXPECT_EQ(GetString("BrowseFilter"), "Mine (*.M)|*.M||");
  EdgeBarState stored = {};
  // The buffer is 16 bytes larger than the structure, so a stored value that is too long would
  // still be read and show up in size. The call replaces size with the length read, which must be
  // 48, the same number the record carries in its own size field.
  DWORD size = sizeof(stored) + 16;
  std::vector<BYTE> raw(size);
  ASSERT_TRUE(Key().ReadBinary("State", raw.data(), size));
  ASSERT_EQ(size, 48u);
  memcpy(&stored, raw.data(), sizeof(stored));
  EXPECT_EQ(stored.size, 48u);
  EXPECT_EQ(stored.state, ABE_TOP);
  EXPECT_EQ(stored.alwaysOnTop, 1);

  // The bar object outlives its window, so its members can still be read here. The histories and
  // all three thread lists must be empty when the exit completes.
  EXPECT_TRUE(bar.m_dirHistory.empty());
  EXPECT_TRUE(bar.m_pathHistory.empty());
  for (auto kind : {CBarThreadLists::kViewers, CBarThreadLists::kFind, CBarThreadLists::kGrep})
    EXPECT_EQ(bar.m_threads.Count(kind), 0u);
  EXPECT_EQ(viewer.window.closeRequests, 1);
  EXPECT_EQ(find.window.closeRequests, 1);
  EXPECT_EQ(grep.window.closeRequests, 1);
}

TEST_F(BarTest, EndOfSessionRunsTheExitRoutineAndAlwaysAgrees) {
  CTarnwDlg& bar = StartBar();
  m_prompts.AnswerMessage(IDNO);
  // The reply is TRUE even though the question was answered No: that answer only keeps the window
  // and the settings as they were. The second query, answered Yes, stores and closes, which makes
  // two questions in all.
  EXPECT_EQ(bar.SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  EXPECT_TRUE(bar.IsWindow());
  EXPECT_FALSE(KeyExists()) << "answered No: nothing stored";

  m_prompts.AnswerMessage(IDYES);
  EXPECT_EQ(bar.SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  PumpWaitingMessages();
  EXPECT_FALSE(bar.IsWindow());
  EXPECT_TRUE(HasValue("State"));
  EXPECT_TRUE(HasValue("DirsCntHistory"));
  EXPECT_EQ(m_prompts.Records().size(), 2u);
}

// The exit waits for every listed thread: a refusal keeps the bar and its histories, and
// a later exit stores them again; a window made meanwhile gets its request too.
TEST_F(BarTest, ExitWaitsForTheThreadsAndStopsWhenOneRefuses) {
  CTarnwDlg& bar = StartBar();
  bar.RecordPath("C:\\A.TXT");
  // The viewer named late is listed like the others but has no window until CreateWindowNow is
  // called, so the exit starts with a thread it cannot yet send a close request to.
  ProbeThread ends("C:\\E.TXT"), refuses("C:\\R.TXT"), late("C:\\L.TXT", false), find("");
  ends.Answer(CCloseProbe::kEnds, bar.m_threads);
  refuses.Answer(CCloseProbe::kRefuses, bar.m_threads);
  late.Answer(CCloseProbe::kEnds, bar.m_threads);
  find.Answer(CCloseProbe::kEnds, bar.m_threads);
  for (ProbeThread* t : {&ends, &refuses, &late}) bar.m_threads.AddViewer(&t->thread);
  bar.m_threads.AddFind(&find.thread);
  refuses.thread.SetCloseRefused(true);  // an earlier refusal does not count

  struct {
    bool secondExitIgnored = false, openPathOnlyShown = false, lateCreated = false;
  } s;
  // The stepper has to exist before the exit command is sent, because that SendMessage returns
  // only when the wait is over and the step must run inside it. Its findings go into s and are
  // checked afterwards.
  CModalStepper stepper([&] {
    // While the exit waits: a second Exit asks nothing, an open request shows its texts
    // and opens nothing; then the late window appears.
    const size_t asked = m_prompts.Records().size();
    bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
    s.secondExitIgnored = m_prompts.Records().size() == asked;
    bar.m_link.SendOpenPath("C:\\", "C:\\OPEN.TXT", 0, 0);
    // The viewer count is compared with at most 3 because some of the three listed viewers may
    // already have ended when the step runs; a larger count would mean the request opened one. The
    // history must still hold just the one path recorded above.
    s.openPathOnlyShown = bar.m_pathCombo.GetWindowText() == "C:\\OPEN.TXT" &&
                          bar.m_threads.Count(CBarThreadLists::kViewers) <= 3 &&
                          bar.m_pathHistory.size() == 1;
    late.CreateWindowNow();
    s.lateCreated = true;
    return true;
  });
  m_prompts.AnswerMessage(IDYES);
  bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
  EXPECT_TRUE(stepper.Done());
  EXPECT_TRUE(s.secondExitIgnored);
  EXPECT_TRUE(s.openPathOnlyShown);
  EXPECT_TRUE(s.lateCreated);

  EXPECT_TRUE(bar.IsWindow()) << "a window refused: the bar stays";
  EXPECT_EQ(Entries(bar.m_pathHistory), V{"C:\\A.TXT"}) << "and keeps its histories";
  EXPECT_EQ(GetString("Path0"), "C:\\A.TXT") << "stored all the same";
  // Each probe gets exactly one request, including late, whose window did not exist when the exit
  // began, and the find thread, although a viewer refused.
  for (ProbeThread* t : {&ends, &refuses, &late, &find}) EXPECT_EQ(t->window.closeRequests, 1);
  EXPECT_EQ(bar.m_threads.SnapshotAll().size(), 1u) << "only the refusing viewer is left";

  // The next exit: the viewer ends this time, everything ends.
  refuses.Answer(CCloseProbe::kEnds, bar.m_threads);
  // The first exit already stored Path0 as A.TXT. Emptying the history and the combo box and
  // recording B.TXT gives the second exit a different value, so finding B.TXT later proves that it
  // stored again.
  bar.m_pathHistory.clear();
  bar.m_pathCombo.ResetContent();
  bar.RecordPath("C:\\B.TXT");
  m_prompts.AnswerMessage(IDYES);
  bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
  PumpWaitingMessages();
  EXPECT_FALSE(bar.IsWindow());
  // The counter runs over both exits: one request refused in the first, one obeyed in the second.
  EXPECT_EQ(refuses.window.closeRequests, 2);
  EXPECT_EQ(GetString("Path0"), "C:\\B.TXT");
  EXPECT_TRUE(bar.m_pathHistory.empty()) << "emptied when the exit completes";
}

// Windows ending the session does not wait: the bar agrees at once.
TEST_F(BarTest, SessionEndDoesNotWaitForTheThreads) {
  CTarnwDlg& bar = StartBar();
  // This probe is given no Answer, unlike those of the exit tests. The bar sends it one close
  // request, then ends and drops it from the list regardless.
  ProbeThread stays("C:\\S.TXT");
  bar.m_threads.AddViewer(&stays.thread);
  m_prompts.AnswerMessage(IDYES);
  EXPECT_EQ(bar.SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(stays.window.closeRequests, 1);
  EXPECT_FALSE(bar.IsWindow());
  EXPECT_EQ(bar.m_threads.Count(CBarThreadLists::kViewers), 0u);
}

// The viewers answer the end of the session before the bar asks its own question: one that
// is kept (its Cancel) keeps the session and the bar, and the others hear that it goes on.
TEST_F(BarTest, SessionEndAsksTheViewersFirst) {
  CTarnwDlg& bar = StartBar();
  ProbeThread agrees("C:\\A.TXT"), keeps("C:\\B.TXT");
  keeps.window.sessionEndAnswer = FALSE;
  bar.m_threads.AddViewer(&agrees.thread);
  bar.m_threads.AddViewer(&keeps.thread);
  EXPECT_EQ(bar.SendMessage(WM_QUERYENDSESSION, 0, 0), FALSE);
  EXPECT_TRUE(m_prompts.Records().empty()) << "the bar asks nothing";
  EXPECT_TRUE(bar.IsWindow());
  EXPECT_EQ(agrees.window.sessionEndQueries, 1);
  EXPECT_EQ(keeps.window.sessionEndQueries, 1);
  // The viewer that had agreed is told once that the session goes on, because another one refused.
  // The sum of zero below shows that neither was asked to close at this stage.
  EXPECT_EQ(agrees.window.sessionGoesOn, 1);
  EXPECT_EQ(agrees.window.closeRequests + keeps.window.closeRequests, 0);

  keeps.window.sessionEndAnswer = TRUE;
  m_prompts.AnswerMessage(IDYES);
  EXPECT_EQ(bar.SendMessage(WM_QUERYENDSESSION, 0, 0), TRUE);
  PumpWaitingMessages();
  EXPECT_EQ(m_prompts.Records().size(), 1u) << "the bar's own question";
  // The counters are not reset between the two queries, so 2 means one per query. The single
  // prompt record belongs to the second query, as the first never reached the bar's own question.
  EXPECT_EQ(keeps.window.sessionEndQueries, 2);
  EXPECT_EQ(keeps.window.closeRequests, 1);
  EXPECT_FALSE(bar.IsWindow());
}

TEST_F(BarTest, EveryButtonIsEnabled) {
  CTarnwDlg& bar = StartBar();
  for (int id : {IDC_CURDIR, IDC_VIEW, IDC_DIR_COMBO, IDC_PATH_COMBO, IDC_BROWSE, IDC_VIEWERS, IDC_GREP,
                 IDC_FIND})
    EXPECT_TRUE(IsWindowEnabled(bar.GetDlgItem(id))) << id;
  EXPECT_EQ(bar.SendMessage(WM_QUERYDRAGICON), reinterpret_cast<LRESULT>(
                                                   bar.SendMessage(WM_GETICON, ICON_BIG)));
  // Without this check the comparison above would also hold if both messages returned 0.
  EXPECT_NE(bar.SendMessage(WM_GETICON, ICON_BIG), 0);
}

int g_grepFactoryCalls = 0;
WindowContext g_grepContext;
// The factory is a plain function, so what it was called with is kept in globals. Returning null
// makes the creation fail after the context has been captured, and no real window appears.
CWinThread* NoGrepThread(const WindowContext& context) {
  ++g_grepFactoryCalls;
  g_grepContext = context;
  return nullptr;
}

int g_findFactoryCalls = 0;
CWinThread* NoFindThread(const WindowContext&) {
  ++g_findFactoryCalls;
  return nullptr;
}

TEST_F(BarTest, FindButtonWithoutAThreadSaysSo) {
  CTarnwDlg& bar = StartBar();
  // The two presses fail differently, first with no factory set and then with one that returns
  // null, yet give the same message. The counter, cleared here because it outlives a test, shows
  // that the factory ran for the second press only.
  g_findFactoryCalls = 0;
  bar.SendMessage(WM_COMMAND, IDC_FIND);  // no factory at all
  TheWindowFactories().find = &NoFindThread;
  bar.SendMessage(WM_COMMAND, IDC_FIND);
  EXPECT_EQ(g_findFactoryCalls, 1);
  EXPECT_EQ(m_prompts.MessageTexts(), (V{"Error creating Find thread !", "Error creating Find thread !"}));
  EXPECT_EQ(bar.m_threads.Count(CBarThreadLists::kFind), 0u);
  TheWindowFactories().find = nullptr;
}

TEST_F(BarTest, GrepButtonMakesOneWindowAndBringsAnOpenOneForward) {
  CTarnwDlg& bar = StartBar();
  g_grepFactoryCalls = 0;
  TheWindowFactories().grep = &NoGrepThread;
  bar.SendMessage(WM_COMMAND, IDC_GREP);
  EXPECT_EQ(m_prompts.MessageTexts(), V{"Error creating Grep thread !"});
  // The window would get the bar's link and lists, and the program's version.
  EXPECT_EQ(g_grepContext.link.get(), &bar.m_link);
  EXPECT_EQ(g_grepContext.lists.get(), &bar.m_threads);
  EXPECT_EQ(g_grepContext.version, theApp.m_strVersion);
  // The captured context is a global, so it is reset here to keep it from referring to the bar's
  // link and lists after this bar is gone.
  g_grepContext = WindowContext();
  EXPECT_EQ(bar.m_threads.Count(CBarThreadLists::kGrep), 0u);

  ProbeThread grep("");
  bar.m_threads.AddGrep(&grep.thread);
  // Minimizing the open window first lets the test see that the button restores it as well as
  // bringing it to the front. The factory count stays at 1, from the failed press above.
  ShowWindow(grep.window.m_hWnd, SW_SHOWMINIMIZED);
  bar.SendMessage(WM_COMMAND, IDC_GREP);
  EXPECT_EQ(g_grepFactoryCalls, 1) << "no second window is made";
  EXPECT_FALSE(IsIconic(grep.window.m_hWnd)) << "the open one is restored";
  EXPECT_EQ(GetForegroundWindow(), grep.window.m_hWnd);
  // The probe is a local of this test, so its thread leaves the bar's list before it is destroyed,
  // and the shared factory pointer goes back to null for the tests that follow.
  bar.m_threads.Remove(&grep.thread);
  TheWindowFactories().grep = nullptr;
}

TEST_F(BarTest, ContextMenuHoldsTheCommandsTheBarAnswers) {
  HMENU menu = theApp.LoadMenu(IDR_BAR_MENU);
  ASSERT_NE(menu, nullptr);
  HMENU popup = GetSubMenu(menu, 0);
  std::vector<UINT> ids;
  // GetMenuItemID returns 0 for a separator, which is what the zeros in the expected list stand
  // for.
  for (int i = 0; i < GetMenuItemCount(popup); ++i) ids.push_back(GetMenuItemID(popup, i));
  EXPECT_EQ(ids, (std::vector<UINT>{ID_FORCE_REDRAW, 0, ID_PROPERTIES, 0, ID_HELP_CONTENTS, ID_APP_ABOUT, 0, ID_APP_EXIT}));
  char text[64] = {};
  GetMenuStringA(popup, ID_APP_EXIT, text, sizeof(text), MF_BYCOMMAND);
  EXPECT_STREQ(text, "Exit\tEsc");
  DestroyMenu(menu);
}

TEST_F(BarTest, DockingCommandsToggleAndReset) {
  CTarnwDlg& bar = StartBar();
  // The bar starts on top, so the first toggle switches that off. The auto-hide command must then
  // switch it on again, which shows only because it was off.
  bar.SendMessage(WM_COMMAND, ID_ALWAYS_ON_TOP);
  EXPECT_EQ(bar.GetState().alwaysOnTop, 0);
  EXPECT_FALSE(GetWindowLongA(bar.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  bar.SendMessage(WM_COMMAND, ID_AUTO_HIDE);
  EXPECT_EQ(bar.GetState().autoHide, 1);
  EXPECT_EQ(bar.GetState().alwaysOnTop, 1) << "auto-hide also sets always on top";
  bar.SendMessage(WM_COMMAND, ID_AUTO_HIDE);
  EXPECT_EQ(bar.GetState().autoHide, 0);

  EdgeBarState left = bar.GetState();
  left.state = ABE_LEFT;
  left.alwaysOnTop = 0;
  bar.SetState(left);
  bar.SendMessage(WM_COMMAND, ID_FORCE_REDRAW);
  EXPECT_EQ(bar.GetState().state, ABE_TOP);
  EXPECT_EQ(bar.GetState().alwaysOnTop, 1);
  EXPECT_EQ(bar.GetState().autoHide, 0);
}

// Force Redraw from a side gives the top-docked bar of a first start, with its thickness
// and its sizing steps, whatever the size the side gave the window.
TEST_F(BarTest, ForceRedrawFromASideGivesTheBarOfAFirstStart) {
  CTarnwDlg& bar = StartBar();
  const EdgeBarState first = bar.GetState();
  RECT start;
  GetWindowRect(bar.m_hWnd, &start);
  RECT startClient;
  GetClientRect(bar.m_hWnd, &startClient);
  for (int side : {ABE_LEFT, ABE_RIGHT, ABE_BOTTOM, static_cast<int>(EdgeGeometry::kStateFloating)}) {
    SCOPED_TRACE(side);
    // Only the state is changed, in a copy of what the previous pass left, so each side is reached
    // from a bar that Force Redraw has already reset.
    EdgeBarState moved = bar.GetState();
    moved.state = side;
    bar.SetState(moved);
    bar.SendMessage(WM_COMMAND, ID_FORCE_REDRAW);
    const EdgeBarState reset = bar.GetState();
    EXPECT_EQ(reset.state, ABE_TOP);
    for (int edge = 0; edge < 4; ++edge) EXPECT_EQ(reset.dockSize[edge], first.dockSize[edge]) << edge;
    RECT now;
    GetWindowRect(bar.m_hWnd, &now);
    EXPECT_EQ(now.bottom - now.top, start.bottom - start.top) << "two rows";
    RECT client;
    GetClientRect(bar.m_hWnd, &client);
    EXPECT_EQ(client.bottom, startClient.bottom);
    // Its lower edge still sizes in steps of its two rows.
    RECT dragged = now;
    // WM_SIZING lets the window rewrite the proposed rectangle through lParam. Five pixels are too
    // few for another step, so the height must snap back to the two rows it had.
    dragged.bottom += 5;
    bar.SendMessage(WM_SIZING, WMSZ_BOTTOM, reinterpret_cast<LPARAM>(&dragged));
    EXPECT_EQ(dragged.bottom - dragged.top, now.bottom - now.top);
  }
}

TEST_F(BarTest, FloatingBarGetsItsCaptionBack) {
  CTarnwDlg& bar = StartBar();
  EXPECT_EQ(GetWindowLongA(bar.m_hWnd, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU), 0);
  EdgeBarState floating = bar.GetState();
  floating.state = EdgeGeometry::kStateFloating;
  bar.SetState(floating);
  // WS_CAPTION is made of two style bits, so the result is compared with the whole mask; a test
  // for nonzero would pass with a border alone.
  EXPECT_EQ(GetWindowLongA(bar.m_hWnd, GWL_STYLE) & (WS_CAPTION | WS_SYSMENU),
            WS_CAPTION | WS_SYSMENU);
}

// Control rectangles in the bar's client coordinates.
static RECT ControlRect(const CTarnwDlg& bar, int id) {
  RECT r;
  GetWindowRect(bar.GetDlgItem(id), &r);
  // GetWindowRect gives screen coordinates. A null source window means the screen, and the
  // rectangle is converted as its two corner points.
  MapWindowPoints(nullptr, bar.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(BarTest, TwoRowsAtTheTopFourRowsAtTheSide) {
  CTarnwDlg& bar = StartBar();
  RECT browse = ControlRect(bar, IDC_BROWSE);
  const int w = browse.right - browse.left, h = browse.bottom - browse.top;
  // The distance between rows is the button height plus a quarter of it, in whole pixels: a height
  // of 22 gives 22 + 5 = 27. The gap between neighbours is the width of a vertical scroll bar.
  const int d = h + h / 4, g = GetSystemMetrics(SM_CXVSCROLL);
  RECT client;
  GetClientRect(bar.m_hWnd, &client);
  const int W = client.right;

  EXPECT_EQ(ControlRect(bar, IDC_CURDIR).top, 0);
  EXPECT_EQ(ControlRect(bar, IDC_VIEW).top, d);
  EXPECT_EQ(ControlRect(bar, IDC_FIND).left, W - w);
  EXPECT_EQ(ControlRect(bar, IDC_GREP).top, d);
  EXPECT_EQ(ControlRect(bar, IDC_DIR_COMBO).left, w + g);

  EdgeBarState left = bar.GetState();
  left.state = ABE_LEFT;
  bar.SetState(left);
  // The client area must be read again, as docking at the side changes its width and W still
  // describes the top. The combo box takes what two buttons and two gaps leave: with a client
  // width of 300, w = 60 and g = 16 that is 148.
  GetClientRect(bar.m_hWnd, &client);
  EXPECT_EQ(ControlRect(bar, IDC_VIEWERS).top, 2 * d);
  EXPECT_EQ(ControlRect(bar, IDC_VIEWERS).left, 0);
  EXPECT_EQ(ControlRect(bar, IDC_GREP).top, 3 * d);
  EXPECT_EQ(ControlRect(bar, IDC_GREP).left, w + g);
  RECT dir = ControlRect(bar, IDC_DIR_COMBO);
  EXPECT_EQ(dir.right - dir.left, client.right - 2 * w - 2 * g);
}

}  // namespace

namespace {

// Prompts that, like a real message box, take the focus away from the directory combo box.
class CFocusTakingPrompts : public CScriptedPrompts {
 public:
  HWND bar = nullptr;
  int MessageBox(HWND owner, const std::string& text, const std::string& caption,
                 UINT type) override {
    // The notification is sent, not posted, so the bar handles it while its error is still being
    // reported and before this box is recorded. If it tried the same directory again, it would
    // come back here and add another record.
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(IDC_DIR_COMBO, CBN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(GetDlgItem(bar, IDC_DIR_COMBO)));
    return CScriptedPrompts::MessageBox(owner, text, caption, type);
  }
};

TEST_F(BarTest, ErrorBoxTakingTheFocusDoesNotAskTwice) {
  CTarnwDlg& bar = StartBar();
  CFocusTakingPrompts prompts;
  prompts.bar = bar.m_hWnd;
  bar.m_dirCombo.SetWindowText("C:\\NO\\SUCH\\DIRECTORY");
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DIR_COMBO, CBN_DBLCLK),
                  reinterpret_cast<LPARAM>(bar.GetDlgItem(IDC_DIR_COMBO)));
  EXPECT_EQ(prompts.Records().size(), 1u);
}

// Ends the context menu as soon as it shows, noting what it held.
std::vector<UINT> g_shownItems;
void CALLBACK EndMenuSoon(HWND, UINT, UINT_PTR id, DWORD) {
  // This timer procedure runs inside the menu's own message loop. "#32768" is the system's window
  // class for menus, and MN_GETHMENU returns the menu shown. If no menu window is found, nothing
  // is noted and the comparison in the test fails.
  HWND menuWindow = FindWindowA("#32768", nullptr);
  HMENU menu = menuWindow ? reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0))
                          : nullptr;
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) g_shownItems.push_back(GetMenuItemID(menu, i));
  KillTimer(nullptr, id);
  EndMenu();
}

TEST_F(BarTest, RightClickShowsTheContextMenu) {
  CTarnwDlg& bar = StartBar();
  // The timer is set first because the context menu keeps WM_CONTEXTMENU from returning until it
  // is closed.
  SetTimer(nullptr, 0, 200, EndMenuSoon);
  bar.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar.m_hWnd), MAKELPARAM(100, 10));
  EXPECT_EQ(g_shownItems, (std::vector<UINT>{ID_FORCE_REDRAW, 0, ID_PROPERTIES, 0, ID_HELP_CONTENTS, ID_APP_ABOUT, 0, ID_APP_EXIT}));
  EXPECT_TRUE(bar.IsWindow());
}

}  // namespace

namespace {

TEST_F(BarTest, SizingLimitsFollowTheState) {
  CTarnwDlg& bar = StartBar();
  const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  MINMAXINFO info = {};
  bar.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, cx) << "docked at the top: the whole width";
  EXPECT_EQ(info.ptMaxTrackSize.y, cy / 2);

  EdgeBarState floating = bar.GetState();
  floating.state = EdgeGeometry::kStateFloating;
  bar.SetState(floating);
  // Clearing the structure keeps the limits of the docked bar from passing as those of the
  // floating one.
  info = {};
  bar.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(info.ptMaxTrackSize.x, cx / 2);
  EXPECT_EQ(info.ptMaxTrackSize.y, cy / 2);
  // Adjusting an empty rectangle yields the frame alone: left and top become negative, so right
  // minus left is the frame's total width, for example 3 - (-3) = 6. The styles are read after
  // SetState because floating brings the caption back.
  RECT frame = {0, 0, 0, 0};
  AdjustWindowRectEx(&frame, GetWindowLongA(bar.m_hWnd, GWL_STYLE), FALSE,
                     GetWindowLongA(bar.m_hWnd, GWL_EXSTYLE));
  RECT templateClient = {0, 0, 293, 28};  // the template's size: the first client area
  MapDialogRect(bar.m_hWnd, &templateClient);
  EXPECT_EQ(info.ptMinTrackSize.x, templateClient.right + frame.right - frame.left);
  EXPECT_EQ(info.ptMinTrackSize.y, templateClient.bottom + frame.bottom - frame.top);
}

}  // namespace
