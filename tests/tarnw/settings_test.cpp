// The settings store: option values, the docking record and the histories in the key.
#include <set>

#include "bar_test_support.h"
#include "desktop_toolbars.h"
#include "resource.h"
#include "tarnwapp.h"
#include "text.h"

namespace {

using V = std::vector<std::string>;

// Pins the defaults used when the settings key does not exist. The process's directory then
// becomes the first history entry and the current directory, and the bar docks at the top.
TEST_F(BarTest, FirstStartWithNoKey) {
  ASSERT_FALSE(KeyExists());
  std::string cwd = CurrentDirectory();
  // Measured before the bar exists, because once docked the bar takes up space at this edge
  // itself.
  const int freeTop = TopEdgeLeftToOthers();
  CTarnwDlg& bar = StartBar();
  EXPECT_EQ(theApp.m_pBarDlg, &bar);
  EXPECT_EQ(bar.m_exceptions, std::set<std::string>{"TXT"});
  EXPECT_EQ(bar.m_nExceptionsCnt, 1);
  EXPECT_EQ(bar.m_nDirMaxHistory, 50);
  EXPECT_EQ(bar.m_nSpacesPerTab, 2);
  EXPECT_EQ(bar.m_strExternViewerName, "NOTEPAD.EXE");
  EXPECT_EQ(bar.m_strBrowseFilter, kDefaultBrowseFilter);
  EXPECT_EQ(Entries(bar.m_dirHistory), V{cwd});
  EXPECT_EQ(Items(bar.m_dirCombo), V{cwd});
  EXPECT_EQ(bar.m_dirCombo.GetWindowText(), cwd);
  EXPECT_EQ(bar.m_strCurDir, cwd);
  EXPECT_TRUE(bar.m_pathHistory.empty());
  EXPECT_EQ(bar.m_pathCombo.GetCount(), 0);

  const EdgeBarState& state = bar.GetState();
  EXPECT_EQ(state.state, ABE_TOP);
  EXPECT_EQ(state.alwaysOnTop, 1);
  EXPECT_EQ(state.autoHide, 0);
  RECT client, window;
  GetClientRect(bar.m_hWnd, &client);
  GetWindowRect(bar.m_hWnd, &window);
  EXPECT_EQ(window.top, freeTop);
  EXPECT_EQ(window.right - window.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_GT(state.dockSize[ABE_TOP], 0);
  // Opposite edges share a thickness: top and bottom are measured in rows, left and right in
  // columns.
  EXPECT_EQ(state.dockSize[ABE_TOP], state.dockSize[ABE_BOTTOM]);
  EXPECT_EQ(state.dockSize[ABE_LEFT], state.dockSize[ABE_RIGHT]);
  EXPECT_EQ(GetWindowLongA(bar.m_hWnd, GWL_STYLE) & WS_CAPTION, 0) << "docked: no caption";
  EXPECT_TRUE(GetWindowLongA(bar.m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_TRUE(m_prompts.Records().empty());
  EXPECT_FALSE(KeyExists()) << "starting writes nothing";
}

TEST_F(BarTest, ExceptionCount) {
  struct Case {
    const char* name;
    bool present;
    DWORD count;
    std::set<std::string> expected;
    int expectedCount;
  } cases[] = {
      {"missing", false, 0, {"TXT"}, 1},
      {"explicit 0", true, 0, {}, 0},
      {"three, one missing, trimmed", true, 3, {"DOC", "c"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey());
    // The handle still refers to the deleted key, so it is closed before the values of this case
    // are written.
    Key().Close();
    // Makes the key exist in every case. Without it the first case would test a missing key
    // instead of a missing count.
    PutDword("SpacesPerTab", 4);
    if (c.present) PutDword("ExceptionsCnt", c.count);
    // Written whatever the count says, so the count alone decides what is read. With a count of 3
    // the values give "DOC" and "c": blanks and tabs are trimmed, letter case is kept, number 1 is
    // skipped, and m_nExceptionsCnt stays 3 although the set holds two.
    PutString("Exception0", "  DOC\t");
    PutString("Exception2", "c ");
    CBarSettings settings;
    // Must be gone afterwards: with the key present, loading replaces the set instead of adding to
    // it.
    settings.m_exceptions = {"OLD"};
    settings.LoadOptions();
    EXPECT_EQ(settings.m_exceptions, c.expected);
    EXPECT_EQ(settings.m_nExceptionsCnt, c.expectedCount);
    EXPECT_EQ(settings.m_nSpacesPerTab, 4);
  }
}

TEST_F(BarTest, MissingKeyAddsTxtToTheExceptions) {
  CBarSettings settings;
  settings.m_exceptions = {"DOC"};
  settings.m_nSpacesPerTab = 9;
  // With no key, TXT is added to whatever the set holds, the count becomes 1 whatever the set's
  // size, and the other members keep the values they had.
  settings.LoadOptions();
  EXPECT_EQ(settings.m_exceptions, (std::set<std::string>{"DOC", "TXT"}));
  EXPECT_EQ(settings.m_nExceptionsCnt, 1);
  EXPECT_EQ(settings.m_nSpacesPerTab, 9);
}

TEST_F(BarTest, SaveOptionsWritesEveryOptionAndRenumbersTheExceptions) {
  PutString("Exception3", "STALE");
  CBarSettings settings;
  // The count from the last load tells SaveOptions how many old values to clear. With 4 it covers
  // numbers 0 to 3, which is why the stale Exception3 disappears.
  settings.m_nExceptionsCnt = 4;
  settings.m_exceptions = {"DOC", "C"};
  settings.m_nSpacesPerTab = 7;
  settings.m_bExternViewer = 1;
  settings.m_strExternViewerName = "VIEW.EXE";
  settings.SaveOptions();
  EXPECT_EQ(GetDword("ExceptionsCnt"), 2u);
  // The set is sorted, so C comes before DOC and gets number 0 whatever order they were added in.
  EXPECT_EQ(GetString("Exception0"), "C");
  EXPECT_EQ(GetString("Exception1"), "DOC");
  EXPECT_FALSE(HasValue("Exception3"));
  EXPECT_EQ(GetDword("SpacesPerTab"), 7u);
  EXPECT_EQ(GetDword("ExternViewer"), 1u);
  EXPECT_EQ(GetString("ExternViewerName"), "VIEW.EXE");
  for (const char* name : {"DirMaxHistory", "PathMaxHistory", "CheckAssoc", "AskAssoc",
                           "ChangeDirFromPath", "WordWrap", "ReadOnly", "SystemTray"})
    EXPECT_TRUE(HasValue(name)) << name;

  settings.m_exceptions.clear();
  settings.SaveOptions();
  EXPECT_EQ(GetDword("ExceptionsCnt"), 0u);
  EXPECT_FALSE(HasValue("Exception0"));
  CBarSettings reloaded;
  // The stored count of 0 is what keeps the set empty; had the count been left out, loading would
  // bring TXT back.
  reloaded.LoadOptions();
  EXPECT_TRUE(reloaded.m_exceptions.empty()) << "an empty set stays empty";
}

// Start-up reads values up to the smaller of count and maximum and deletes the rest up to the
// count. For directories, 0 to 49 are kept and 50 to 59 deleted. For paths, 0 to 4 are kept and 5
// to 7 deleted.
TEST_F(BarTest, HistoriesBeyondTheirMaximumAreDeletedAtStartUp) {
  // The first entry has to exist, because start-up makes it the current directory of both the bar
  // and the process. The other entries are not visited and may name anything.
  std::string dir0 = ToUpper(MakeTestDir());
  PutDword("DirMaxHistory", 50);
  PutDword("DirsCntHistory", 60);
  PutString("Dir0", dir0);
  for (int i = 1; i < 60; ++i) PutString(("Dir" + std::to_string(i)).c_str(), "C:\\D" + std::to_string(i));
  PutDword("PathMaxHistory", 5);
  PutDword("PathCntHistory", 8);
  for (int i = 0; i < 8; ++i)
    if (i != 2) PutString(("Path" + std::to_string(i)).c_str(), "C:\\P" + std::to_string(i));
  CTarnwDlg& bar = StartBar();

  ASSERT_EQ(bar.m_dirHistory.size(), 50u);
  EXPECT_EQ(bar.m_dirHistory.front(), dir0);
  EXPECT_EQ(bar.m_dirHistory.back(), "C:\\D49");
  EXPECT_EQ(Items(bar.m_dirCombo), Entries(bar.m_dirHistory));
  EXPECT_EQ(bar.m_strCurDir, dir0);
  EXPECT_EQ(ToUpper(CurrentDirectory()), dir0);
  EXPECT_EQ(bar.m_dirCombo.GetCurSel(), 0);
  for (int i = 0; i < 60; ++i)
    EXPECT_EQ(HasValue(("Dir" + std::to_string(i)).c_str()), i < 50) << i;

  // Path2 does not exist, so the first five numbers yield four entries; Path5 does not move up to
  // fill the gap.
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{"C:\\P0", "C:\\P1", "C:\\P3", "C:\\P4"}))
      << "a missing value is skipped; its number still counts";
  EXPECT_EQ(Items(bar.m_pathCombo), Entries(bar.m_pathHistory));
  EXPECT_EQ(bar.m_pathCombo.GetCurSel(), 0);
  for (int i = 5; i < 8; ++i) EXPECT_FALSE(HasValue(("Path" + std::to_string(i)).c_str())) << i;
  EXPECT_TRUE(HasValue("Path4"));
}

// A damaged count must not lead to billions of registry reads. Numbers 0 to 9999 are examined, so
// 9999 is the last one used and 10000 the first left alone, for reading and for deleting.
TEST_F(BarTest, CorruptHistoryCountsReadAtMostTenThousandValues) {
  std::string dir0 = ToUpper(MakeTestDir());
  PutDword("DirsCntHistory", 0x7FFFFFFF);
  PutDword("DirMaxHistory", 0x7FFFFFFF);
  PutString("Dir0", dir0);
  PutString("Dir9999", "C:\\LAST");
  PutString("Dir10000", "C:\\UNREAD");
  PutDword("PathCntHistory", 0x7FFFFFFF);
  PutDword("PathMaxHistory", 2);
  for (int i : {0, 1, 2, 9999, 10000}) PutString(("Path" + std::to_string(i)).c_str(), "C:\\P" + std::to_string(i));
  CTarnwDlg& bar = StartBar();

  EXPECT_EQ(Entries(bar.m_dirHistory), (V{dir0, "C:\\LAST"}));
  // The maximum of 2 keeps Path0 and Path1. Path2 and Path9999 lie beyond it but within the bound,
  // so they are deleted.
  EXPECT_EQ(Entries(bar.m_pathHistory), (V{"C:\\P0", "C:\\P1"}));
  EXPECT_FALSE(HasValue("Path2"));
  EXPECT_FALSE(HasValue("Path9999"));
  EXPECT_TRUE(HasValue("Path10000")) << "not read, so not deleted";
  EXPECT_TRUE(HasValue("Dir10000"));
}

// The same bound for the exceptions, when they are read and when the old ones are deleted.
TEST_F(BarTest, CorruptExceptionCountReadsAndDeletesAtMostTenThousandValues) {
  PutDword("ExceptionsCnt", 0x7FFFFFFF);
  PutString("Exception0", "DOC");
  PutString("Exception9999", "LOG");
  PutString("Exception10000", "UNREAD");
  CTarnwDlg& bar = StartBar();
  EXPECT_EQ((V{bar.m_exceptions.begin(), bar.m_exceptions.end()}), (V{"DOC", "LOG"}));

  // Saving moves LOG from number 9999 to number 1 and clears the old numbers within the same
  // bound.
  bar.SaveOptions();
  EXPECT_EQ(GetDword("ExceptionsCnt"), 2u);
  EXPECT_EQ(GetString("Exception0"), "DOC");
  EXPECT_EQ(GetString("Exception1"), "LOG");
  EXPECT_FALSE(HasValue("Exception9999"));
  EXPECT_TRUE(HasValue("Exception10000")) << "never read, so never deleted";
}

TEST_F(BarTest, FirstDirectoryThatCannotBeMadeCurrentAddsTheProcessDirectory) {
  std::string cwd = CurrentDirectory();
  PutDword("DirsCntHistory", 2);
  PutString("Dir0", "C:\\NO\\SUCH\\DIRECTORY");
  PutString("Dir1", "C:\\");
  CTarnwDlg& bar = StartBar();
  EXPECT_EQ(Entries(bar.m_dirHistory), (V{"C:\\NO\\SUCH\\DIRECTORY", "C:\\", cwd}));
  EXPECT_EQ(bar.m_strCurDir, cwd);
  EXPECT_EQ(bar.m_dirCombo.GetCurSel(), 0);
}

TEST_F(BarTest, PathsBeyondTheMaximumAreDeletedAtExit) {
  for (int i = 50; i < 70; ++i) PutString(("Path" + std::to_string(i)).c_str(), "STALE");
  CTarnwDlg& bar = StartBar();
  // Raised for the moment so that recording 70 paths does not cut the history; it is lowered again
  // before the exit to leave 20 entries too many.
  bar.m_nPathMaxHistory = 100;
  // Counts down because each new path goes to the head: F0 is recorded last and so becomes Path0.
  for (int i = 69; i >= 0; --i) bar.RecordPath("C:\\F" + std::to_string(i) + ".TXT");
  bar.m_nPathMaxHistory = 50;
  ASSERT_EQ(bar.m_pathHistory.size(), 70u);
  m_prompts.AnswerMessage(IDYES);
  bar.SendMessage(WM_COMMAND, ID_APP_EXIT);
  // The stored count is the full length of the history, not the number of values kept. The next
  // start deals with a count above the maximum.
  EXPECT_EQ(GetDword("PathCntHistory"), 70u);
  EXPECT_EQ(GetDword("PathMaxHistory"), 50u);
  for (int i = 0; i < 70; ++i) {
    std::string name = "Path" + std::to_string(i);
    if (i < 50)
      EXPECT_EQ(GetString(name.c_str()), "C:\\F" + std::to_string(i) + ".TXT");
    else
      EXPECT_FALSE(HasValue(name.c_str())) << name;
  }
}

// The bytes taken are the smaller of the size field and the stored length. Eight bytes cover the
// size and the docking state; four cover just the size, so the state keeps its default.
TEST_F(BarTest, ShortStateReplacesOnlyTheLeadingBytesItCovers) {
  struct Case {
    const char* name;
    int sizeField;
    DWORD storedBytes;
    int expectedState;
  } cases[] = {
      {"size field 8 in a full value", 8, 48, ABE_BOTTOM},
      {"an 8-byte value with size field 48", 48, 8, ABE_BOTTOM},
      {"size field 4: the state stays", 4, 48, ABE_TOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey());
    Key().Close();
    EdgeBarState stored = {};
    stored.size = static_cast<UINT>(c.sizeField);
    stored.state = ABE_BOTTOM;
    stored.autoHide = 1;  // beyond the covered bytes: never taken
    stored.alwaysOnTop = 0;
    PutRaw("State", REG_BINARY, &stored, c.storedBytes);
    CTarnwDlg& bar = StartBar();
    const EdgeBarState& state = bar.GetState();
    // The size in memory is that of the full record again, not the 8 or 4 that was stored.
    EXPECT_EQ(state.size, 48u);
    EXPECT_EQ(state.state, c.expectedState);
    EXPECT_EQ(state.autoHide, 0);
    EXPECT_EQ(state.alwaysOnTop, 1);
    EXPECT_GT(state.dockSize[ABE_BOTTOM], 0) << "the default thickness stays";
    bar.DestroyWindow();
  }
}

// A stored record that would leave the bar unusable (a thickness below its rows or
// columns, a floating rectangle off every screen, no docking state) gives the docking of a
// first start; the other settings are taken as stored.
TEST_F(BarTest, AStoredStateTheBarCannotBeUsedInGivesTheFirstStartsDocking) {
  // A copy, not a reference, because the bar it comes from is destroyed on the next line.
  const EdgeBarState first = StartBar().GetState();
  m_bar->DestroyWindow();
  // Builds each case from the first start's record with one change, so a rejection can be traced
  // to that change. The lambdas passed in capture nothing, which lets them convert to the plain
  // function pointer.
  auto with = [&](void (*change)(EdgeBarState&)) {
    EdgeBarState r = first;
    change(r);
    return r;
  };
  // A bad thickness counts even for an edge the bar is not docked at: the left thickness of 3 is
  // rejected while the state says top. The default thickness is two rows, so half of it is one row
  // and twice it is four.
  struct Case {
    const char* name;
    EdgeBarState stored;
    bool usable;
  } cases[] = {
      {"top thickness -500", with([](EdgeBarState& r) { r.dockSize[ABE_TOP] = -500; }), false},
      {"top thickness of one row", with([](EdgeBarState& r) { r.dockSize[ABE_TOP] /= 2; }), false},
      {"bottom thickness 6", with([](EdgeBarState& r) { r.state = ABE_BOTTOM; r.dockSize[ABE_BOTTOM] = 6; }), false},
      {"left thickness 3", with([](EdgeBarState& r) { r.dockSize[ABE_LEFT] = 3; }), false},
      {"floating at 50000,50000", with([](EdgeBarState& r) {
         r.state = EdgeGeometry::kStateFloating;
         r.floatRect = {50000, 50000, 50600, 50060};
       }), false},
      {"floating just off the left", with([](EdgeBarState& r) {
         r.state = EdgeGeometry::kStateFloating;
         // The right edge at -2 ends before the screen's first column, so nothing of the bar would
         // show.
         r.floatRect = {-600, 100, -2, 160};
       }), false},
      {"no docking state", with([](EdgeBarState& r) { r.state = 7; }), false},
      {"docked at the bottom, four rows", with([](EdgeBarState& r) {
         r.state = ABE_BOTTOM;
         r.dockSize[ABE_BOTTOM] = 2 * r.dockSize[ABE_BOTTOM];
       }), true},
      {"floating, partly off screen", with([](EdgeBarState& r) {
         r.state = EdgeGeometry::kStateFloating;
         // From -200 to 400 leaves 400 columns on the screen, enough for the record to be taken as
         // it is.
         r.floatRect = {-200, 100, 400, 160};
       }), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutRaw("State", REG_BINARY, &c.stored, sizeof(c.stored));
    PutDword("PathCntHistory", 1);
    PutString("Path0", "C:\\KEPT.TXT");
    CTarnwDlg& bar = StartBar();
    const EdgeBarState& state = bar.GetState();
    const EdgeBarState& expected = c.usable ? c.stored : first;
    EXPECT_EQ(state.state, expected.state);
    // All four edges are compared, so a rejected record must not leave its other thicknesses
    // behind.
    for (int edge = 0; edge < 4; ++edge) EXPECT_EQ(state.dockSize[edge], expected.dockSize[edge]) << edge;
    EXPECT_EQ(Entries(bar.m_pathHistory), V{"C:\\KEPT.TXT"}) << "the other settings as stored";
    RECT window;
    GetWindowRect(bar.m_hWnd, &window);
    // The primary screen starts at 0,0. IntersectRect returns zero when the two rectangles have no
    // area in common.
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, seen;
    EXPECT_TRUE(IntersectRect(&seen, &window, &screen)) << "the bar is on the screen";
    bar.DestroyWindow();
  }
}

TEST_F(BarTest, StringValuesWithoutNullOrTooLong) {
  const std::string noNull = "VIEW.EXE";
  // The length leaves out the terminating null, as another program might store it; reading must
  // supply the end of the string itself.
  PutRaw("ExternViewerName", REG_SZ, noNull.data(), static_cast<DWORD>(noNull.size()));
  std::string fits(2046, 'd'), tooLong(2047, 'e');
  PutDword("DirsCntHistory", 3);
  PutString("Dir0", "C:\\");
  PutString("Dir1", fits);     // 2047 bytes with its null
  PutString("Dir2", tooLong);  // 2048 bytes: does not read
  PutString("BrowseFilter", std::string(4096, 'f'));  // 4097 bytes: does not read
  CTarnwDlg& bar = StartBar();
  EXPECT_EQ(bar.m_strExternViewerName, "VIEW.EXE");
  // The count is 3, but the value that is too long is skipped like a missing one.
  EXPECT_EQ(Entries(bar.m_dirHistory), (V{"C:\\", fits}));
  EXPECT_EQ(bar.m_strBrowseFilter, kDefaultBrowseFilter);

  // Ended before the new values are put, so that the next start reads them fresh.
  bar.DestroyWindow();
  // With its null this makes 4096 bytes, the longest filter that reads. The viewer name below
  // takes 2048 bytes, one more than its limit, and falls back to the default.
  PutString("BrowseFilter", std::string(4095, 'f'));
  PutString("ExternViewerName", std::string(2047, 'x'));
  CTarnwDlg& again = StartBar();
  EXPECT_EQ(again.m_strBrowseFilter, std::string(4095, 'f'));
  EXPECT_EQ(again.m_strExternViewerName, "NOTEPAD.EXE");
}

TEST_F(BarTest, ValuesOfTheWrongType) {
  // DWORD settings take the bytes whatever the type; a longer value does not read.
  PutRaw("SpacesPerTab", REG_SZ, "7", 2);  // '7', 0: the low word becomes 0x0037
  // Eight bytes do not fit into a DWORD, so the default of 50 stays.
  PutRaw("DirMaxHistory", REG_SZ, "1234567", 8);
  const BYTE five[4] = {5, 0, 0, 0};
  PutRaw("PathMaxHistory", REG_BINARY, five, 4);
  // Stored low byte first as 41 42 42 00, which read as text is "ABB" with its null.
  const DWORD number = 0x00424241;  // "ABB"
  PutRaw("ExternViewerName", REG_DWORD, &number, 4);
  CBarSettings settings;
  settings.LoadOptions();
  // Two bytes were copied over the default of 2: the low word becomes 0x0037 and the high word
  // stays 0, giving 55.
  EXPECT_EQ(settings.m_nSpacesPerTab, 0x37);
  EXPECT_EQ(settings.m_nDirMaxHistory, 50);
  EXPECT_EQ(settings.m_nPathMaxHistory, 5);
  EXPECT_EQ(settings.m_strExternViewerName, "ABB");
}

TEST_F(BarTest, VersionComesFromTheVersionResource) {
  EXPECT_EQ(ReadFileVersion(TARNW_EXE_PATH), TARNW_VERSION);
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof(self));
  EXPECT_EQ(ReadFileVersion(self), "0.0.0.0") << "no version information";
  EXPECT_EQ(ReadFileVersion("C:\\NO\\SUCH.EXE"), "0.0.0.0");
}

}  // namespace
