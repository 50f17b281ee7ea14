// The launcher's file side: LaunchPath, Browse, the wildcard dialog and WM_BAR_OPENPATH,
// with the shell's association calls recorded and viewer threads that only report.
#include "lock.h"

#include "bar_test_support.h"
#include "error_reason.h"
#include "resource.h"
#include "shell_launch.h"
#include "text.h"
#include "window_kit.h"

namespace {

using V = std::vector<std::string>;

// Installs itself as the shell launcher on construction and puts the former one back on
// destruction, so code that starts programs reaches this recorder and no real program runs. The
// results follow the shell's convention that values above 32 mean success: 42 succeeds, while 2
// and 31 fail.
class CRecordingShell : public IShellLauncher {
 public:
  struct Start {
    HWND owner;
    std::string file, params, dir;
    int show;
  };
  INT_PTR findResult = 2;  // no association
  INT_PTR startResult = 42;
  std::string program = "C:\\TOOLS\\EDIT.EXE";
  std::vector<std::string> finds;
  std::vector<Start> starts;

  CRecordingShell() { m_previous = SetShellLauncher(this); }
  ~CRecordingShell() override { SetShellLauncher(m_previous); }
  // Records file and directory joined by a bar, as in "PROG.C|" followed by the directory. The
  // program name is filled in even when findResult reports a failure, so a caller has to judge by
  // the returned number and not by the text.
  INT_PTR FindProgram(const std::string& file, const std::string& dir, std::string& found) override {
    finds.push_back(file + "|" + dir);
    found = program;
    return findResult;
  }
  INT_PTR Start(HWND owner, const std::string& file, const std::string& params,
                const std::string& dir, int show) override {
    starts.push_back({owner, file, params, dir, show});
    return startResult;
  }

 private:
  // Borrowed, not owned. It must outlive this object, because the destructor installs it again.
  IShellLauncher* m_previous;
};

// Viewer threads that record their launch and end at once, leaving the bar's list.
CLock g_launchesLock;
// In order of construction, so launches[1] is the second launch of a test. Access from probes and
// from Launches() goes through g_launchesLock.
std::vector<ViewerLaunch> g_launches;
// Auto-reset event that a probe sets after it has left the bar's list. Two probes that end close
// together can merge into one signal, so waiters must look at the list and not count signals.
HANDLE g_threadGone = nullptr;
// Makes the factory return null, which is how a test plays a viewer thread that cannot be created.
bool g_failToMake = false;

// Stands in for a real viewer thread. The launch is recorded in the constructor, so it is in
// g_launches even before the thread has run.
class CProbeViewerThread : public CViewerThreadBase {
 public:
  CProbeViewerThread(const WindowContext& context, const ViewerLaunch& launch)
      : m_lists(context.lists) {
    m_strPath = launch.path;
    CLockGuard hold(g_launchesLock);
    g_launches.push_back(launch);
  }
  // FALSE refuses to go on to a message loop, so no viewer window is needed and the thread moves
  // straight to its exit.
  BOOL InitInstance() override { return FALSE; }
  int ExitInstance() override {
    // The removal must come before the signal: a waiter woken by the event counts the list at once
    // and would otherwise still find this thread in it.
    m_lists->Remove(this);
    SetEvent(g_threadGone);
    return 0;
  }

 private:
  // Shared ownership keeps the lists alive until this thread has taken itself off, even if the bar
  // lets go of them earlier.
  std::shared_ptr<CBarThreadLists> m_lists;
};

CViewerThreadBase* MakeProbe(const WindowContext& context, const ViewerLaunch& launch) {
  if (g_failToMake) return nullptr;
  return new CProbeViewerThread(context, launch);
}

// Fixture that joins the recording shell, the probe factory and a fresh directory to the bar of
// BarTest. Since m_shell is a member, it is installed before SetUp runs and removed after
// TearDown, which covers the bar's whole life.
class LauncherTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    // These globals outlive the fixture object, so what the previous test left in them has to be
    // reset here.
    g_launches.clear();
    g_failToMake = false;
    g_threadGone = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    // Set before Start() creates the bar, so its viewers come from MakeProbe from the first launch
    // on.
    TheWindowFactories().viewer = &MakeProbe;
    m_dir = MakeTestDir();
  }
  void TearDown() override {
    // Must come first: the wait reads m_bar's list and needs the event, and both go away in the
    // steps below.
    WaitForViewersToEnd();
    TheWindowFactories().viewer = nullptr;
    CloseHandle(g_threadGone);
    BarTest::TearDown();
  }
  CTarnwDlg& Start() {
    CTarnwDlg& bar = StartBar();
    // The bar keeps its current directory in capitals, so tests compare m_strCurDir with
    // ToUpper(m_dir) and full paths with Upper().
    EXPECT_TRUE(bar.ChangeDir(m_dir));
    return bar;
  }
  // Every started probe has left the bar's list.
  void WaitForViewersToEnd() {
    // Waits at most 100 times 50 ms, about five seconds. The count is checked before each wait, so
    // an empty list returns at once, and the timeout covers a signal that an earlier wait already
    // used up. A bar must have been started: with m_bar null the loop is skipped and the failure
    // below is added.
    for (int i = 0; i < 100 && m_bar; ++i) {
      if (m_bar->m_threads.Count(CBarThreadLists::kViewers) == 0) return;
      WaitForSingleObject(g_threadGone, 50);
    }
    ADD_FAILURE() << "a viewer thread stayed in the list";
  }
  // Lets the probes finish first and then returns a copy made under the lock, so the caller can
  // examine it without holding anything.
  std::vector<ViewerLaunch> Launches() {
    WaitForViewersToEnd();
    CLockGuard hold(g_launchesLock);
    return g_launches;
  }
  std::string Upper(const std::string& name) { return ToUpper(m_dir + "\\" + name); }

  CRecordingShell m_shell;
  std::string m_dir;
};

// LaunchPath trims the blanks, joins the bare name to the bar's own directory and puts the result
// in capitals. Line and wrap mode come from the arguments; read-only, tab width, font and filter
// come from the bar's settings.
TEST_F(LauncherTest, BareFileNameViewsTheFileOfTheBarsDirectory) {
  WriteTestFile(m_dir, "notes.txt", "x");
  CTarnwDlg& bar = Start();
  // The new directory holds no notes.txt, so a lookup relative to the process would fail with an
  // error message instead of a launch.
  SetCurrentDirectoryA(MakeTestDir().c_str());  // the process's directory does not count
  bar.m_bReadOnly = 0;
  bar.m_nSpacesPerTab = 7;
  bar.LaunchPath("  notes.txt ", 12, 1);

  auto launches = Launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].path, Upper("notes.txt"));
  EXPECT_EQ(launches[0].startLine, 12);
  EXPECT_EQ(launches[0].wrapMode, 1);
  EXPECT_EQ(launches[0].readOnly, 0);
  EXPECT_EQ(launches[0].spacesPerTab, 7);
  EXPECT_EQ(launches[0].fontName, "Courier");
  EXPECT_EQ(launches[0].browseFilter, bar.m_strBrowseFilter);
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{Upper("notes.txt")}));
  // The combo box must list the same entries in the same order as the history.
  EXPECT_EQ(Items(bar.m_pathCombo), Entries(bar.m_pathHistory));
  // TXT is an exception: the association is not even looked up.
  EXPECT_TRUE(m_shell.finds.empty());
  EXPECT_TRUE(m_prompts.Records().empty());
}

TEST_F(LauncherTest, DirectoryPartOfATypedPath) {
  std::string sub = MakeTestDir();
  WriteTestFile(sub, "main.c", "int main;");
  CTarnwDlg& bar = Start();
  // Snapshot taken after Start(), whose ChangeDir may already have added an entry.
  V dirsBefore = Entries(bar.m_dirHistory);

  // Without ChangeDirFromPath the directory history stays and the full path is recorded.
  bar.LaunchPath(sub + "\\main.c", 0, 0);
  EXPECT_EQ(Entries(bar.m_dirHistory), dirsBefore);
  EXPECT_EQ(bar.m_pathHistory.front(), ToUpper(sub + "\\main.c"));

  // With the setting on, the directory part first becomes the bar's directory and goes to the head
  // of the directory history; the file is then opened from there. Both launches end in the same
  // full path, so the difference shows in m_strCurDir and m_dirHistory.
  bar.m_bChangeDirFromPath = 1;
  bar.LaunchPath(sub + "\\main.c", 0, 0);
  EXPECT_EQ(bar.m_strCurDir, ToUpper(sub));
  EXPECT_EQ(bar.m_dirHistory.front(), ToUpper(sub));
  auto launches = Launches();
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[1].path, ToUpper(sub) + "\\MAIN.C");
  EXPECT_TRUE(m_prompts.Records().empty());
}

TEST_F(LauncherTest, AFailedChangeOfDirectoryStopsTheLaunch) {
  // A file of the same name in the bar's directory must not open instead.
  WriteTestFile(m_dir, "same.txt", "wrong file");
  CTarnwDlg& bar = Start();
  bar.m_bChangeDirFromPath = 1;
  V paths = Entries(bar.m_pathHistory);
  // The directory part does not exist, yet same.txt does exist in the bar's directory. If the
  // launch went on with the bare name after the failed change, it would show the wrong file.
  bar.LaunchPath(m_dir + "\\no such dir\\same.txt", 0, 0);
  auto texts = m_prompts.MessageTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("Could not change to directory"), std::string::npos) << texts[0];
  EXPECT_TRUE(Launches().empty());
  EXPECT_EQ(Entries(bar.m_pathHistory), paths);
}

// Walks the association branch of LaunchPath on one file: ask and decline, ask and accept, start
// without asking, fall back when the start fails, and skip the lookup for an excepted extension.
// The steps share one bar, so each count and history builds on the step before.
TEST_F(LauncherTest, AssociatedProgram) {
  WriteTestFile(m_dir, "prog.c", "x");
  CTarnwDlg& bar = Start();
  // Above 32, so the lookup counts as successful and the question names m_shell.program.
  m_shell.findResult = 42;
  const std::string question = Format("Open PROG.C with %s (No to view with Viewer) ?", m_shell.program.c_str());

  // No: the viewer shows it.
  m_prompts.AnswerMessage(IDNO);
  bar.LaunchPath("prog.c", 0, 0);
  EXPECT_EQ(m_prompts.MessageTexts(), (V{question}));
  // The low four bits of a message box type hold the button set; masking leaves out the icon and
  // other flags.
  EXPECT_EQ(m_prompts.Records()[0].type & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(m_prompts.Records()[0].owner, bar.m_hWnd);
  EXPECT_TRUE(m_shell.starts.empty());
  EXPECT_EQ(Launches().size(), 1u);
  EXPECT_EQ(m_shell.finds, (V{"PROG.C|" + ToUpper(m_dir)}));

  // Yes: the shell opens it and the name goes to the head of the history, a second copy.
  m_prompts.AnswerMessage(IDYES);
  bar.LaunchPath("prog.c", 0, 0);
  ASSERT_EQ(m_shell.starts.size(), 1u);
  EXPECT_EQ(m_shell.starts[0].owner, bar.m_hWnd);
  EXPECT_EQ(m_shell.starts[0].file, "PROG.C");
  EXPECT_EQ(m_shell.starts[0].params, "");
  EXPECT_EQ(m_shell.starts[0].dir, ToUpper(m_dir));
  EXPECT_EQ(m_shell.starts[0].show, SW_SHOWNORMAL);
  // The viewer recorded the full path in the first step, while the shell branch records the bare
  // name it was given. The two texts differ, so both stay, newest first.
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{"PROG.C", Upper("prog.c")}));

  // Without the question; recorded again although the history holds it.
  bar.m_bAskAssoc = 0;
  m_prompts.Clear();
  bar.LaunchPath("prog.c", 0, 0);
  EXPECT_TRUE(m_prompts.Records().empty());
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{"PROG.C", "PROG.C", Upper("prog.c")}));

  // The shell fails to start it: the viewer shows it after all.
  m_shell.startResult = 31;
  bar.LaunchPath("prog.c", 0, 0);
  EXPECT_EQ(Launches().size(), 2u);
  EXPECT_EQ(bar.m_pathHistory.front(), Upper("prog.c"));
  EXPECT_EQ(Launches().size(), 2u);

  // An extension in the exception set skips the association.
  bar.m_exceptions = {"C"};
  size_t finds = m_shell.finds.size();
  bar.LaunchPath("prog.c", 0, 0);
  EXPECT_EQ(m_shell.finds.size(), finds);
  // Three viewer launches so far: the declined question, the failed start and this exception.
  EXPECT_EQ(Launches().size(), 3u);
}

TEST_F(LauncherTest, MissingFilesAndLongPaths) {
  CTarnwDlg& bar = Start();
  V paths = Entries(bar.m_pathHistory);
  const std::string missing = Upper("gone.txt");
  // Makes the same failing open as a probe, to learn the number the system gives here instead of
  // fixing it in the test. GetLastError must be read right after it, before another call can
  // change the value.
  CreateFileA(missing.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const int n = static_cast<int>(GetLastError());
  bar.LaunchPath("gone.txt", 0, 0);

  // An empty path combo box: the bar's directory and a backslash.
  bar.m_pathCombo.SetWindowText("");
  bar.LaunchPath("", 0, 0);
  const std::string dirOnly = ToUpper(m_dir) + "\\";
  CreateFileA(dirOnly.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const int m = static_cast<int>(GetLastError());
  EXPECT_EQ(m_prompts.MessageTexts(),
            (V{Format("ERROR %d -  %s %s", n, missing.c_str(), ErrorReasonText(n).c_str()),
               Format("ERROR %d -  %s %s", m, dirOnly.c_str(), ErrorReasonText(m).c_str())}));
  // Paths that could not be opened are not recorded.
  EXPECT_EQ(Entries(bar.m_pathHistory), paths);
  EXPECT_TRUE(Launches().empty());

  // Far more than OpenFile's 128 characters.
  std::string deep = m_dir;
  // Each round adds 31 characters while the number has one digit. From a directory of 40
  // characters the lengths are 71, 102, 133 and 164, so four rounds are made. The result stays
  // below 181 characters, within what CreateDirectoryA accepts, while being well over 128.
  for (int i = 0; deep.size() < 150; ++i) {
    deep += "\\a directory with a long name " + std::to_string(i);
    ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep.size();
  }
  WriteTestFile(deep, "deep.txt", "x");
  m_prompts.Clear();
  bar.LaunchPath(deep + "\\deep.txt", 0, 0);
  EXPECT_TRUE(m_prompts.Records().empty());
  ASSERT_EQ(Launches().size(), 1u);
  EXPECT_EQ(Launches()[0].path, ToUpper(deep + "\\deep.txt"));
}

// Nothing named, nothing to ask a program for: with an association for every name (as
// Wine's shell answers for an empty one) an empty or blank path asks no question and gets
// the existence message naming the bar's directory.
TEST_F(LauncherTest, AnEmptyPathAsksNoQuestion) {
  CTarnwDlg& bar = Start();
  // Every lookup would now succeed, so a question here could be prevented only by leaving the
  // lookup out for an empty name.
  m_shell.findResult = 42;
  bar.m_bCheckAssoc = 1;
  bar.m_bAskAssoc = 1;
  const std::string dirOnly = ToUpper(m_dir) + "\\";
  CreateFileA(dirOnly.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const int n = static_cast<int>(GetLastError());
  const std::string missing = Format("ERROR %d -  %s %s", n, dirOnly.c_str(), ErrorReasonText(n).c_str());
  // The blank text shows that the combo box's text is trimmed too: both rounds must give the same
  // message, with no blanks between the backslash and the reason.
  for (const char* typed : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + typed + "'");
    m_prompts.Clear();
    bar.m_pathCombo.SetWindowText(typed);
    bar.LaunchPath("", 0, 0);
    EXPECT_EQ(m_prompts.MessageTexts(), (V{missing}));
  }
  EXPECT_TRUE(m_shell.finds.empty());
  EXPECT_TRUE(m_shell.starts.empty());
  EXPECT_TRUE(Launches().empty());
}

// A file another program holds open without sharing: the system's number, and its reason.
TEST_F(LauncherTest, ALockedFileIsASharingViolation) {
  CTarnwDlg& bar = Start();
  const std::string path = WriteTestFile(m_dir, "LOCKED.TXT", "x");
  // A share mode of 0 refuses every other open of the file until this handle is closed, so the
  // handle has to stay open across LaunchPath.
  HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  bar.LaunchPath("locked.txt", 0, 0);
  CloseHandle(holder);
  EXPECT_EQ(m_prompts.MessageTexts(), (V{Format("ERROR 32 -  %s Sharing Violation", Upper("locked.txt").c_str())}));
  EXPECT_TRUE(Launches().empty());
}

// With m_bExternViewer set, the full path goes to the named program as its parameter and no viewer
// thread is made. Without the quotes, a path such as C:\WITH BLANK\A B.TXT would reach the program
// as several arguments.
TEST_F(LauncherTest, ExternalViewerGetsThePathQuotedWhenItHoldsABlank) {
  std::string spaced = MakeTestDir() + "\\with blank";
  ASSERT_TRUE(CreateDirectoryA(spaced.c_str(), nullptr));
  WriteTestFile(spaced, "a b.txt", "x");
  WriteTestFile(m_dir, "plain.txt", "x");
  CTarnwDlg& bar = Start();
  bar.m_bExternViewer = 1;
  bar.m_strExternViewerName = "MYVIEW.EXE";
  bar.LaunchPath(spaced + "\\a b.txt", 0, 0);
  bar.LaunchPath("plain.txt", 0, 0);
  ASSERT_EQ(m_shell.starts.size(), 2u);
  EXPECT_EQ(m_shell.starts[0].file, "MYVIEW.EXE");
  EXPECT_EQ(m_shell.starts[0].params, "\"" + ToUpper(spaced + "\\a b.txt") + "\"");
  // The start directory is the bar's own and not that of the file, which lies elsewhere in this
  // case.
  EXPECT_EQ(m_shell.starts[0].dir, ToUpper(m_dir));
  EXPECT_EQ(m_shell.starts[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(m_shell.starts[1].params, Upper("plain.txt"));
  EXPECT_TRUE(Launches().empty());
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{Upper("plain.txt"), ToUpper(spaced + "\\a b.txt")}));

  // Its failure is not examined: the path is recorded all the same.
  m_shell.startResult = 2;
  // History and combo box are emptied together to keep them in step. The entry expected below can
  // then come only from the launch that follows.
  bar.m_pathHistory.clear();
  bar.m_pathCombo.ResetContent();
  bar.LaunchPath("plain.txt", 0, 0);
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{Upper("plain.txt")}));
}

TEST_F(LauncherTest, ViewerThreadThatCannotBeMade) {
  WriteTestFile(m_dir, "a.txt", "x");
  CTarnwDlg& bar = Start();
  g_failToMake = true;
  // The path is recorded even though no thread comes of it, and the list of viewers stays empty.
  bar.LaunchPath("a.txt", 0, 0);
  EXPECT_EQ(m_prompts.MessageTexts(), (V{"Error creating viewer thread !"}));
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{Upper("a.txt")}));
  EXPECT_EQ(bar.m_threads.Count(CBarThreadLists::kViewers), 0u);
}

TEST_F(LauncherTest, WildcardDialog) {
  std::string picked = WriteTestFile(MakeTestDir(), "found.c", "x");
  CTarnwDlg& bar = Start();
  // The state a Browse with read-only switched off would leave. While m_bFromBrowse is 1, a launch
  // takes its read-only mode from m_bBrowseReadOnly and not from m_bReadOnly.
  bar.m_bFromBrowse = 1;
  bar.m_bBrowseReadOnly = 0;
  m_prompts.AnswerFile(picked, true);
  bar.LaunchPath(" *.c ", 5, 1);
  auto records = m_prompts.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].kind, "open");
  EXPECT_EQ(records[0].text, "Wildcard (*.C)|*.C|All Files (*.*)|*.*|");
  EXPECT_EQ(records[0].owner, bar.m_hWnd);
  EXPECT_TRUE(records[0].type & OFN_READONLY);
  auto launches = Launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].path, ToUpper(picked));
  EXPECT_EQ(launches[0].startLine, 0);
  EXPECT_EQ(launches[0].wrapMode, 0);
  EXPECT_EQ(launches[0].readOnly, 0) << "m_bFromBrowse keeps its value";
  EXPECT_EQ(bar.m_pathHistory.front(), ToUpper(picked));

  m_prompts.CancelNextDialog();
  // A question mark counts as a wildcard as well. The cancelled dialog launches nothing, so the
  // count stays at 1.
  bar.LaunchPath("x?.txt", 0, 0);
  EXPECT_EQ(Launches().size(), 1u);
}

TEST_F(LauncherTest, BrowseThenView) {
  std::string picked = WriteTestFile(MakeTestDir(), "readme", "x");
  WriteTestFile(m_dir, "next.txt", "x");
  CTarnwDlg& bar = Start();
  ASSERT_TRUE(IsWindowEnabled(bar.m_btnBrowse.m_hWnd));
  bar.m_bReadOnly = 1;
  // A filter whose last description has no pattern: that description is dropped.
  bar.m_strBrowseFilter = "All Files (*.*)|*.*|Text|*.TXT|Dangling";
  m_prompts.AnswerFile(picked, false);
  // SendMessage returns after the handler has finished, so the dialog is already recorded on the
  // next line.
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE, BN_CLICKED), 0);
  auto records = m_prompts.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "All Files (*.*)|*.*|Text|*.TXT|");
  EXPECT_EQ(records[0].owner, bar.m_hWnd);
  EXPECT_TRUE(records[0].type & OFN_READONLY);

  // View: the path combo box's text, word wrap from the setting, ReadOnly again.
  bar.m_bWordWrap = 1;
  bar.m_pathCombo.SetWindowText("next.txt");
  SetFocus(bar.m_pathCombo.m_hWnd);
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW, BN_CLICKED), 0);
  // A cancelled Browse changes nothing.
  m_prompts.CancelNextDialog();
  bar.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BROWSE, BN_CLICKED), 0);

  auto launches = Launches();
  ASSERT_EQ(launches.size(), 2u);
  EXPECT_EQ(launches[0].path, ToUpper(picked));
  // The answer given to the dialog decides here, although m_bReadOnly is 1. The View that follows
  // has no such answer and gets 1 from the setting.
  EXPECT_EQ(launches[0].readOnly, 0);
  EXPECT_EQ(launches[0].wrapMode, 0);
  EXPECT_EQ(launches[1].path, Upper("next.txt"));
  EXPECT_EQ(launches[1].readOnly, 1);
  EXPECT_EQ(launches[1].wrapMode, 1);
  EXPECT_EQ(bar.m_bFromBrowse, 0);
}

TEST_F(LauncherTest, OpenPathShowsAndOpensExactlyTheSentTexts) {
  std::string file = WriteTestFile(m_dir, "A.TXT", "x");
  WriteTestFile(m_dir, "A.TXT.BAK", "backup");
  CTarnwDlg& bar = Start();
  // Puts a longer name that begins with the sent path into the combo box. Choosing an entry by its
  // beginning would show A.TXT.BAK; the box must show the sent text itself.
  bar.RecordPath(ToUpper(file) + ".BAK");
  bar.m_bFromBrowse = 1;
  bar.m_bBrowseReadOnly = 0;
  std::string otherDir = MakeTestDir();

  // Low word 0: the texts are shown, nothing opens.
  bar.m_link.HandOver(otherDir, ToUpper(file));
  // The message carries no texts of its own: it takes those left by HandOver, and its lParam is
  // the line number.
  EXPECT_EQ(bar.SendMessage(WM_BAR_OPENPATH, MAKEWPARAM(0, 1), 120), 0);
  EXPECT_EQ(bar.m_dirCombo.GetWindowText(), otherDir);
  EXPECT_EQ(bar.m_pathCombo.GetWindowText(), ToUpper(file));
  EXPECT_EQ(bar.m_strCurDir, ToUpper(m_dir)) << "the current directory does not change";
  EXPECT_TRUE(Launches().empty());

  // The first message used up its hand-over, so the texts must be given again before the next one.
  bar.m_link.HandOver(otherDir, ToUpper(file));
  EXPECT_EQ(bar.SendMessage(WM_BAR_OPENPATH, MAKEWPARAM(1, 0), 120), 0);
  EXPECT_EQ(bar.m_pathCombo.GetWindowText(), ToUpper(file));
  auto launches = Launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].path, ToUpper(file));
  EXPECT_EQ(launches[0].startLine, 120);
  EXPECT_EQ(launches[0].wrapMode, 0);
  EXPECT_EQ(launches[0].readOnly, 1) << "m_bFromBrowse is cleared";
  EXPECT_EQ(bar.m_pathHistory.front(), ToUpper(file));
  EXPECT_TRUE(m_prompts.Records().empty());
}

// A WM_BAR_OPENPATH without texts handed over through the link (another process's, or a
// second one for one hand-over) leaves the boxes as typed, asks nothing and opens nothing.
TEST_F(LauncherTest, AnOpenRequestWithoutTextsChangesNothing) {
  std::string file = WriteTestFile(m_dir, "A.TXT", "x");
  CTarnwDlg& bar = Start();
  const auto typed = [&] {
    bar.m_dirCombo.SetWindowText("typed dir");
    bar.m_pathCombo.SetWindowText("typed.txt");
  };
  const auto expectTyped = [&](const char* what) {
    EXPECT_EQ(bar.m_dirCombo.GetWindowText(), "typed dir") << what;
    EXPECT_EQ(bar.m_pathCombo.GetWindowText(), "typed.txt") << what;
  };
  typed();
  // The request to open, the request to show and other word values all have to leave the boxes
  // alone when no texts are waiting.
  for (WPARAM w : {MAKEWPARAM(1, 0), MAKEWPARAM(0, 0), MAKEWPARAM(1, 1), MAKEWPARAM(7, 0)}) {
    EXPECT_EQ(bar.SendMessage(WM_BAR_OPENPATH, w, 120), 0);
    expectTyped("nothing handed over");
  }
  EXPECT_TRUE(Launches().empty());

  // One hand-over, one open; the message again finds nothing handed over.
  EXPECT_TRUE(bar.m_link.SendOpenPath(m_dir, ToUpper(file), 3, 0));
  EXPECT_EQ(bar.m_pathCombo.GetWindowText(), ToUpper(file));
  // Typed again so that a second use of the same hand-over would show as a changed box.
  typed();
  EXPECT_EQ(bar.SendMessage(WM_BAR_OPENPATH, MAKEWPARAM(1, 0), 3), 0);
  expectTyped("after a hand-over was taken");
  auto launches = Launches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].path, ToUpper(file));
  EXPECT_EQ(launches[0].startLine, 3);
  EXPECT_TRUE(m_prompts.Records().empty());
}

}  // namespace
