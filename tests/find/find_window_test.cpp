// Find windows in their own threads, as the bar starts them: caption, criteria kept in the
// settings key, the search over a temporary tree with its filters, counts and history,
// STOP and a second Start during a long walk, closing during a search, opening a found file
// through the bar, and the printed report.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>

#include "app.h"
#include "bar_messages.h"
#include "deep_tree.h"
#include "find_criteria_store.h"
#include "find_resource.h"
#include "find_thread.h"
#include "find_view.h"
#include "print_capture.h"
#include "recorded_help.h"
#include "registry.h"
#include "scripted_prompts.h"
#include "system_functions.h"
#include "tarnwapp.h"
#include "tarnwdlg.h"
#include "test_env.h"
#include "text.h"
#include "win32_dir_source.h"
#include "window_harness.h"

CTarnwApp theApp;

namespace {

using V = std::vector<std::string>;

template <class F>
bool WaitFor(F ready, int ms = 10000) {
  for (int waited = 0; waited < ms; waited += 10) {
    if (ready()) return true;
    PumpWaitingMessages();
    Sleep(10);
  }
  return ready();
}

// An enumeration that never ends by itself: every directory holds file after file, until
// the walk stops asking.
class CEndlessSource : public IDirSource {
 public:
  std::function<void(int)> onEntry;  // after each entry produced (1-based count)
  bool descending = false;           // each name before the ones already produced
  std::atomic<int> produced{0};
  std::atomic<int> walksStarted{0};
  std::string root;
  void List(const std::string&, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override {
    if (mask == "*.*") return;
    for (;;) {
      WalkEntry e;
      e.name = Format("F%06d.TXT", descending ? 999999 - produced.load() : produced.load());
      e.attributes = FILE_ATTRIBUTE_ARCHIVE;
      e.size = 10;
      e.writeTime = 125911584000000000ull;  // 2000-01-01
      ++produced;
      if (onEntry) onEntry(produced);
      if (!entry(e)) return;
    }
  }
  DirIdentity Identify(const std::string& directory) override {
    if (directory == root) ++walksStarted;
    return {};
  }
};

class FindWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    RegDeleteKeyTree(HKEY_CURRENT_USER, TestSettingsKey());
    dir = MakeTestDir();
  }
  void TearDown() override {
    if (window && IsWindow(window)) {
      RunOnWindowThread(window, [&] { view->m_bRunning = 0; });
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(WaitFor([&] { return bar.m_threads.Count(CBarThreadLists::kFind) == 0; }));
  }
  // A Find window as the bar starts one; its form's handle. classic: its list as on common
  // controls without owner-data lists.
  HWND Start(bool classic = false) {
    std::unique_ptr<CAbsentSystemFunction> older(classic ? new CAbsentSystemFunction("DllGetVersion") : nullptr);
    auto* thread = static_cast<CFindThread*>(CreateFindThread(bar.ContextForWindows()));
    bar.m_threads.AddFind(thread);
    window = StartUiThreadAndWait(thread);
    EXPECT_NE(window, nullptr);
    view = thread->m_pView;
    form = view ? view->m_hWnd : nullptr;
    PumpWaitingMessages();
    return window;
  }
  void Close() {
    HWND closing = window;
    PostMessageA(closing, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(closing); }));
    EXPECT_TRUE(WaitFor([&] { return bar.m_threads.Count(CBarThreadLists::kFind) == 0; }));
    window = nullptr;
  }
  void SetText(int id, const std::string& text) {
    RunOnWindowThread(form, [&] { SetWindowTextA(GetDlgItem(form, id), text.c_str()); });
  }
  std::string Text(int id) { return WindowText(GetDlgItem(form, id)); }
  void Check(int id, bool on) {
    RunOnWindowThread(form, [&] { SendMessageA(GetDlgItem(form, id), BM_SETCHECK, on, 0); });
  }
  void Dirs(const V& dirs) {
    RunOnWindowThread(form, [&] {
      view->m_dirList.Clear();
      for (const std::string& d : dirs) view->m_dirList.AddEntry(d);
    });
  }
  // Presses Start Search; returns when the search command has returned.
  void Search(const std::string& specs) {
    SetText(IDC_FIND_SPECS, specs);
    RunOnWindowThread(form, [&] { view->SendMessage(WM_COMMAND, IDC_FIND_SEARCH, 0); }, 60000);
  }
  V Column(int col) {
    V texts;
    RunOnWindowThread(form, [&] {
      for (int row = 0; row < view->m_list.GetItemCount(); ++row) {
        std::string t;
        view->m_list.GetCellText(row, col, t, -1);
        texts.push_back(t);
      }
    });
    return texts;
  }
  V History() {
    V items;
    RunOnWindowThread(form, [&] {
      for (int i = 0; i < view->m_specCombo.GetCount(); ++i) items.push_back(view->m_specCombo.GetLBText(i));
    });
    return items;
  }
  static void SetTime(const std::string& path, int y, int mo, int d, int h) {
    SYSTEMTIME local{};
    local.wYear = WORD(y); local.wMonth = WORD(mo); local.wDay = WORD(d); local.wHour = WORD(h);
    FILETIME lft, utc;
    SystemTimeToFileTime(&local, &lft);
    LocalFileTimeToFileTime(&lft, &utc);
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    SetFileTime(f, nullptr, nullptr, &utc);
    CloseHandle(f);
  }

  // What the list control itself shows in a column (it asks the rows' store).
  V Shown(int col) {
    V texts;
    HWND list = nullptr;
    RunOnWindowThread(form, [&] { list = view->m_list.m_hWnd; });
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
      char text[260] = {};
      LVITEMA item{};
      item.iSubItem = col;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
      texts.push_back(item.pszText ? item.pszText : "");
    }
    return texts;
  }
  void OpenByDoubleClickAndEnter(bool classic);

  CTarnwDlg bar;
  CScriptedPrompts prompts;
  std::string dir;
  HWND window = nullptr, form = nullptr;
  CFindView* view = nullptr;
};

TEST_F(FindWindowTest, FirstWindowShowsTheFixedDrivesAndTheCriteriaComeBackInTheNext) {
  prompts.SetStrict();
  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(WindowText(window), "Tarnwick - Find");
  // No directories stored: the roots of the fixed drives, sorted.
  V drives;
  char roots[1024];
  GetLogicalDriveStringsA(sizeof roots, roots);
  for (const char* r = roots; *r; r += strlen(r) + 1)
    if (GetDriveTypeA(r) == DRIVE_FIXED) drives.push_back(ToUpper(r));
  std::sort(drives.begin(), drives.end());
  EXPECT_EQ(view->m_dirList.Directories(), drives);
  EXPECT_EQ(Text(IDC_FIND_START_DATE), "");
  EXPECT_EQ(Text(IDC_FIND_END_DATE), "");

  Dirs({ToUpper(dir)});
  SetText(IDC_FIND_MIN_SIZE, "10");
  SetText(IDC_FIND_MAX_SIZE, "2000");
  SetText(IDC_FIND_START_DATE, "1/1/1997");
  SetText(IDC_FIND_END_DATE, "   ");
  Check(IDC_FIND_HIDDEN, false);
  Search("*.none");
  Search("*.txt");
  Close();

  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
  std::string start, end;
  key.ReadString("FindStartDate", start, 2047);
  key.ReadString("FindEndDate", end, 2047);
  EXPECT_EQ(start, "1/1/1997");
  EXPECT_EQ(end, "12/30/9999");  // the sentinel is stored as its date
  DWORD hidden = 9, system = 9;
  key.ReadDword("FindHiddenFiles", hidden);
  key.ReadDword("FindSystemFiles", system);
  EXPECT_EQ(hidden, 0u);
  EXPECT_EQ(system, 1u);

  ASSERT_NE(Start(), nullptr);
  EXPECT_EQ(view->m_dirList.Directories(), V{ToUpper(dir)});
  EXPECT_EQ(History(), (V{"*.txt", "*.none"}));
  EXPECT_EQ(Text(IDC_FIND_SPECS), "*.txt");
  EXPECT_EQ(Text(IDC_FIND_MIN_SIZE), "10");
  EXPECT_EQ(Text(IDC_FIND_MAX_SIZE), "2000");
  EXPECT_EQ(Text(IDC_FIND_START_DATE), "1/1/1997");
  EXPECT_EQ(Text(IDC_FIND_END_DATE), "");
  EXPECT_EQ(SendMessageA(GetDlgItem(form, IDC_FIND_HIDDEN), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // Closing takes the fields without prompts: a date that does not parse keeps its value;
  // a cleared directory list is stored as none, so the next window has the drives again.
  SetText(IDC_FIND_START_DATE, "not a date");
  Dirs({});
  Close();
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
  key.ReadString("FindStartDate", start, 2047);
  EXPECT_EQ(start, "1/1/1997");
  DWORD dirs = 9;
  key.ReadDword("FindDirsCnt", dirs);
  EXPECT_EQ(dirs, 0u);
  EXPECT_TRUE(prompts.MessageTexts().empty());
}

TEST_F(FindWindowTest, SearchListsWhatPassesTheFiltersWithCountsAndHistory) {
  const std::string sub = dir + "\\sub";
  CreateDirectoryA(sub.c_str(), nullptr);
  const std::string a = WriteTestFile(dir, "a.txt", "12345");
  const std::string b = WriteTestFile(dir, "b.doc", "1234567890");
  const std::string c = WriteTestFile(sub, "c.txt", std::string(1500, 'x'));
  const std::string ha = WriteTestFile(dir, "harch.txt", "ha");
  WriteTestFile(dir, "other.bin", "o");
  SetFileAttributesA(ha.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE);
  for (const std::string& f : {a, b, c, ha}) SetTime(f, 1997, 1, 15, 12);
  SetTime(a, 1996, 12, 31, 12);

  ASSERT_NE(Start(), nullptr);
  Dirs({ToUpper(dir)});
  Check(IDC_FIND_HIDDEN, false);
  Search(" *.txt ; *.doc ;");
  // Sorted by name; a hidden file with the archive attribute is listed with hidden files off.
  EXPECT_EQ(Column(0), (V{"a.txt", "b.doc", "c.txt", "harch.txt"}));
  const std::string up = ToUpper(dir);
  EXPECT_TRUE(EqualNoCase(Column(1)[2], sub + "\\")) << Column(1)[2];
  EXPECT_EQ(Column(2), (V{"5", "10", "1500", "2"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 4  (1517 Bytes)");
  EXPECT_EQ(Column(3)[1].substr(0, 19), "15/01/1997 12:00:00");

  // Date and size bounds: on or after 1 January 1997, 3 to 1000 bytes.
  SetText(IDC_FIND_START_DATE, "1/1/1997");
  SetText(IDC_FIND_MIN_SIZE, "3");
  SetText(IDC_FIND_MAX_SIZE, "1000");
  Search("*.txt;*.doc");
  EXPECT_EQ(Column(0), V{"b.doc"});
  // An upper date on the 14th at midnight excludes files written later.
  SetText(IDC_FIND_MIN_SIZE, "");
  SetText(IDC_FIND_MAX_SIZE, "-1");
  SetText(IDC_FIND_END_DATE, "1/14/1997");
  Search("*.*");
  EXPECT_EQ(Column(0), V{});
  SetText(IDC_FIND_START_DATE, "");
  SetText(IDC_FIND_END_DATE, "");
  Check(IDC_FIND_HIDDEN, true);
  // A file matched by two specifications is listed and counted twice.
  Search("*.TXT;a.*");
  EXPECT_EQ(Column(0), (V{"a.txt", "a.txt", "c.txt", "harch.txt"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 4  (1512 Bytes)");

  // The history: most recent first, '*.TXT;A.*' replacing an item equal but for case.
  Search("*.txt;A.*");
  EXPECT_EQ(History(), (V{"*.txt;A.*", "*.*", "*.txt;*.doc", "*.txt ; *.doc ;"}));
}

// A folder carrying hidden, system and read-only attributes lists "." with them: it is no
// row, nor is "..", whatever the switches.
TEST_F(FindWindowTest, AFoldersSelfAndParentAreNeverRows) {
  const std::string marked = dir + "\\marked";
  CreateDirectoryA(marked.c_str(), nullptr);
  WriteTestFile(dir, "a.txt", "a");
  WriteTestFile(marked, "b.txt", "bb");
  SetFileAttributesA(marked.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_READONLY);
  ASSERT_NE(Start(), nullptr);
  Dirs({ToUpper(dir)});
  Search("*.*;*");
  EXPECT_EQ(Column(0), (V{"a.txt", "a.txt", "b.txt", "b.txt", "marked", "marked"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 6  (6 Bytes)");
  SetFileAttributesA(marked.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FindWindowTest, SearchRefusesMissingCriteriaWithTheirMessages) {
  prompts.SetStrict();
  for (int i = 0; i < 3; ++i) prompts.AnswerMessage(IDOK);
  ASSERT_NE(Start(), nullptr);
  Dirs({});
  Search("   ");
  Search("*.txt");
  Dirs({ToUpper(dir)});
  WriteTestFile(dir, "x.txt", "x");
  Search("*.txt");
  Search(" ; ;");
  EXPECT_EQ(prompts.MessageTexts(),
            (V{"ERROR : Search Specifications not Entered", "ERROR : No starting Directories specified",
               "ERROR : Error in Search Specifications"}));
  EXPECT_EQ(Column(0), V{});
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 0  (0 Bytes)");
  EXPECT_EQ(Text(IDC_FIND_SEARCH), "Start Search");
}

// One directory holding what it is given, as the system would list it.
class CFixedSource : public IDirSource {
 public:
  std::vector<WalkEntry> entries;
  void List(const std::string&, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override {
    if (mask == "*.*") return;
    for (const WalkEntry& e : entries)
      if (!entry(e)) return;
  }
  DirIdentity Identify(const std::string&) override { return {}; }
};

TEST_F(FindWindowTest, SizesAndTotalsBeyondFourGigabytesStayWhole) {
  ASSERT_NE(Start(), nullptr);
  CFixedSource source;
  // 4 GiB + 500 bytes: its low 32 bits alone would pass an upper bound of 1000.
  source.entries = {{"BIG.DAT", FILE_ATTRIBUTE_ARCHIVE, (4ull << 30) + 500, 125911584000000000ull},
                    {"HUGE.DAT", FILE_ATTRIBUTE_ARCHIVE, 5ull << 30, 125911584000000000ull}};
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({"C:\\DATA"});
  Search("*.DAT");
  EXPECT_EQ(Column(2), (V{"4294967796", "5368709120"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 2  (9663676916 Bytes)");
  SetText(IDC_FIND_MAX_SIZE, "1000");
  Search("*.DAT");
  EXPECT_EQ(Column(0), V{});
  SetText(IDC_FIND_MAX_SIZE, "99999999999999999999");  // clamped: no file is too large
  Search("*.DAT");
  EXPECT_EQ(Column(0).size(), 2u);
  RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
}

// The report's Size column holds a size whole, up to the 20 digits of the largest, and
// the Date/Time column starts to its right.
TEST_F(FindWindowTest, ReportPrintsSizesWholeWithTheDateBesideThem) {
  ASSERT_NE(Start(), nullptr);
  CFixedSource source;
  const uint64_t sizes[] = {4294967295ull, 5368709127ull, 18446744073709551615ull, 7};
  for (int i = 0; i < 4; ++i)
    source.entries.push_back({Format("F%d.DAT", i), FILE_ATTRIBUTE_ARCHIVE, sizes[i], 125911584000000000ull});
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({"C:\\DATA"});
  Search("*.DAT");
  std::vector<CapturedPage> pages;
  RunOnWindowThread(form, [&] { pages = CapturePrintJob(*view); });
  RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<CapturedText>& texts = pages[0].texts;
  const auto at = [&](const std::string& text) {
    for (const CapturedText& t : texts)
      if (t.text == text) return t;
    ADD_FAILURE() << "not printed: " << text << "\n" << pages[0].Joined();
    return CapturedText{text, 0, 0, {}, 0};
  };
  const CapturedText size = at("Size"), date = at("Date/Time");
  EXPECT_GT(date.x, size.x);
  for (uint64_t n : sizes) {
    const CapturedText printed = at(std::to_string(n));
    EXPECT_EQ(printed.x, size.x) << n;
    ASSERT_GT(printed.width, 0) << "the records carry their advances";
    // The row's date, on the same line, begins clear of the number.
    for (const CapturedText& t : texts)
      if (t.y == printed.y && t.text.find('/') != std::string::npos && t.x > printed.x) {
        EXPECT_EQ(t.x, date.x);
        EXPECT_LT(printed.x + printed.width, t.x) << n;
      }
  }
}

// The system's enumeration, with a look at every listing before it is made (on the
// window's thread, inside the walk).
class CWatchedSource : public CWin32DirSource {
 public:
  std::function<void(const std::string&)> onList;
  void List(const std::string& directory, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override {
    if (onList) onList(directory);
    CWin32DirSource::List(directory, mask, entry);
  }
};

// The list box is sorted: a directory added while the first is walked comes before it. The
// search walks the list as it was at Start, each directory once; the next search has the
// new one too.
TEST_F(FindWindowTest, ADirectoryAddedDuringASearchWaitsForTheNextSearch) {
  const std::string a = dir + "\\A", b = dir + "\\B", d = dir + "\\D";
  WriteTestFile(a, "A.TXT", "a");
  WriteTestFile(b, "B.TXT", "b");
  WriteTestFile(d, "D.TXT", "d");
  ASSERT_NE(Start(), nullptr);
  CWatchedSource source;
  int adds = 0;
  source.onList = [&](const std::string& listed) {
    if (adds++ == 0 && EqualNoCase(listed, b)) {
      SetWindowTextA(GetDlgItem(form, IDC_FIND_ADD_DIR), a.c_str());
      PostMessageA(form, WM_COMMAND, MAKEWPARAM(IDC_FIND_ADD, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(form, IDC_FIND_ADD)));  // Add, clicked meanwhile
    }
  };
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({ToUpper(b), ToUpper(d)});
  Search("*.TXT");
  EXPECT_EQ(Column(0), (V{"B.TXT", "D.TXT"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 2  (2 Bytes)");
  EXPECT_EQ(view->m_dirList.Directories(), (V{ToUpper(a), ToUpper(b), ToUpper(d)}));
  Search("*.TXT");
  EXPECT_EQ(Column(0), (V{"A.TXT", "B.TXT", "D.TXT"}));
  RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
}

// What the user types while a search runs stays in the form when it ends, and is what Exit
// stores; the status line still gives the count. The searched text goes to the top of the
// history; the field keeps what it holds, not an item that begins with it.
TEST_F(FindWindowTest, CriteriaTypedDuringASearchStayAndExitStoresThem) {
  ASSERT_NE(Start(), nullptr);
  RunOnWindowThread(form, [&] { view->RecordSpecification("*.TXT"); });
  CEndlessSource source;
  source.root = "C:\\ENDLESS";
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({source.root});
  source.onEntry = [&](int n) {
    if (n == 50) PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);  // STOP Search
  };
  Search("*.t");
  EXPECT_EQ(Text(IDC_FIND_SPECS), "*.t");
  EXPECT_EQ(History(), (V{"*.t", "*.TXT"}));

  const auto typeCriteria = [&] {
    SetWindowTextA(GetDlgItem(form, IDC_FIND_SPECS), "*.new");
    SetWindowTextA(GetDlgItem(form, IDC_FIND_MIN_SIZE), "7");
    SetWindowTextA(GetDlgItem(form, IDC_FIND_MAX_SIZE), "900");
    SetWindowTextA(GetDlgItem(form, IDC_FIND_START_DATE), "2/3/1998");
    SendMessageA(GetDlgItem(form, IDC_FIND_HIDDEN), BM_SETCHECK, BST_UNCHECKED, 0);
  };
  source.onEntry = [&](int n) {
    if (n == 100) typeCriteria();
    if (n == 200) PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
  };
  source.produced = 0;
  Search("*.dat");
  const int rows = static_cast<int>(Column(0).size());
  EXPECT_GE(rows, 199);
  EXPECT_EQ(Text(IDC_FIND_STATUS), Format("Files Found : %d  (%d Bytes)", rows, rows * 10));
  EXPECT_EQ(Text(IDC_FIND_SPECS), "*.new");
  EXPECT_EQ(Text(IDC_FIND_MIN_SIZE), "7");
  EXPECT_EQ(Text(IDC_FIND_MAX_SIZE), "900");
  EXPECT_EQ(Text(IDC_FIND_START_DATE), "2/3/1998");
  EXPECT_EQ(SendMessageA(GetDlgItem(form, IDC_FIND_HIDDEN), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(History(), (V{"*.dat", "*.t", "*.TXT"}));

  // Exit during a search: what was typed meanwhile is stored.
  HWND frame = window;
  source.onEntry = [&](int n) {
    if (n == 100) typeCriteria();
    if (n == 200) PostMessageA(frame, WM_COMMAND, ID_FIND_APP_EXIT, 0);
  };
  source.produced = 0;
  SetText(IDC_FIND_SPECS, "*.txt");
  SetText(IDC_FIND_MIN_SIZE, "");
  SetText(IDC_FIND_MAX_SIZE, "");
  SetText(IDC_FIND_START_DATE, "");
  Check(IDC_FIND_HIDDEN, true);
  PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(frame); }));
  EXPECT_TRUE(WaitFor([&] { return bar.m_threads.Count(CBarThreadLists::kFind) == 0; }));
  window = nullptr;
  CRegKey key;
  ASSERT_TRUE(key.OpenForRead(HKEY_CURRENT_USER, TestSettingsKey()));
  std::string minSize, maxSize, start;
  DWORD hidden = 9;
  key.ReadString("FindMinSize", minSize, 2047);
  key.ReadString("FindMaxSize", maxSize, 2047);
  key.ReadString("FindStartDate", start, 2047);
  key.ReadDword("FindHiddenFiles", hidden);
  EXPECT_EQ(minSize, "7");
  EXPECT_EQ(maxSize, "900");
  EXPECT_EQ(start, "2/3/1998");
  EXPECT_EQ(hidden, 0u);
}

TEST_F(FindWindowTest, EnterInTheAddDirEditAddsTheDirectoryInsteadOfSearching) {
  ASSERT_NE(Start(), nullptr);
  Dirs({});
  SetText(IDC_FIND_SPECS, "*.txt");
  HWND edit = GetDlgItem(form, IDC_FIND_ADD_DIR);
  RunOnWindowThread(form, [&] {
    SetFocus(edit);
    SetWindowTextA(edit, dir.c_str());
  });
  PostKey(edit, VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return Text(IDC_FIND_ADD_DIR).empty(); }));
  EXPECT_EQ(view->m_dirList.Directories(), V{ToUpper(dir)});
  EXPECT_EQ(History(), V{}) << "no search ran";
}

TEST_F(FindWindowTest, F1AndTheHelpMenuAskForTheWindowsHelpContext) {
  CRecordedHelp help;
  ASSERT_NE(Start(), nullptr);
  PostKey(form, VK_F1);  // the frame's accelerator, before the form's keys
  EXPECT_TRUE(WaitFor([&] { return help.Calls().size() == 1; }));
  PostMessageA(window, WM_COMMAND, ID_FIND_HELP_CONTENTS, 0);
  EXPECT_TRUE(WaitFor([&] { return help.Calls().size() == 2; }));
  // The form's Help button too.
  PostMessageA(form, WM_COMMAND, MAKEWPARAM(IDC_FIND_HELP, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(form, IDC_FIND_HELP)));
  EXPECT_TRUE(WaitFor([&] { return help.Calls().size() == 3; }));
  for (const auto& call : help.Calls()) {
    EXPECT_EQ(call.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(call.data, 1002u);
  }
}

TEST_F(FindWindowTest, StopAndASecondStartDuringALongWalkEndTheOneSearch) {
  ASSERT_NE(Start(), nullptr);
  CEndlessSource source;
  source.root = "C:\\ENDLESS";
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({source.root});
  // From inside the walk, as clicks arrive: STOP, then Start while the walk unwinds.
  std::string buttonDuringWalk;
  source.onEntry = [&](int n) {
    if (n == 300) {
      buttonDuringWalk = Text(IDC_FIND_SEARCH);
      PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
      PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
    }
  };
  Search("*.txt");
  EXPECT_EQ(buttonDuringWalk, "STOP Search");
  EXPECT_EQ(source.walksStarted.load(), 1);
  EXPECT_LT(source.produced.load(), 310);
  const int rows = static_cast<int>(Column(0).size());
  EXPECT_GE(rows, 299);
  EXPECT_EQ(Text(IDC_FIND_STATUS), Format("Files Found : %d  (%d Bytes)", rows, rows * 10));
  EXPECT_EQ(Text(IDC_FIND_SEARCH), "Start Search");
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form, IDC_FIND_CLOSE)));
  EXPECT_EQ(History(), V{"*.txt"});  // a stopped search still records its specification
  RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
}

TEST_F(FindWindowTest, CloseBoxDuringASearchIsRefusedAndExitStopsItAndCloses) {
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  ASSERT_NE(Start(), nullptr);
  CEndlessSource source;
  source.root = "C:\\ENDLESS";
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({source.root});
  HWND frame = window;
  source.onEntry = [&](int n) {
    if (n == 100) PostMessageA(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (n == 200) PostMessageA(frame, WM_COMMAND, ID_FIND_APP_EXIT, 0);
  };
  SetText(IDC_FIND_SPECS, "*.txt");
  // Pressed by a posted click, so that the walk runs in the window's own loop.
  PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(frame); }));
  EXPECT_TRUE(WaitFor([&] { return bar.m_threads.Count(CBarThreadLists::kFind) == 0; }));
  window = nullptr;
  EXPECT_EQ(prompts.MessageTexts(), V{"Find currently executing.  Abort Find before exiting."});
  EXPECT_LT(source.produced.load(), 210);
}

// The bar's side of an open request, on the test's thread.
class COpenRecorder : public CWnd {
 public:
  CBarLink* link = nullptr;
  std::string dir, path;
  WPARAM wParam = 0;
  int requests = 0;

 protected:
  bool OnWndMsg(UINT message, WPARAM w, LPARAM l, LRESULT& result) override {
    if (message == WM_BAR_OPENPATH) {
      link->TakeOpenPathTexts(dir, path);
      wParam = w;
      ++requests;
      result = 0;
      return true;
    }
    return CWnd::OnWndMsg(message, w, l, result);
  }
};

TEST_F(FindWindowTest, DoubleClickAndEnterOnARowAskTheBarToOpenTheFile) {
  WriteTestFile(dir, "A.TXT", "a");
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    OpenByDoubleClickAndEnter(classic);
    Close();
  }
}

void FindWindowTest::OpenByDoubleClickAndEnter(bool classic) {
  COpenRecorder recorder;
  recorder.link = &bar.m_link;
  ASSERT_TRUE(recorder.CreateEx(0, nullptr, "bar", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
  bar.m_link.Publish(recorder.m_hWnd);
  ASSERT_NE(Start(classic), nullptr);
  Dirs({ToUpper(dir)});
  Search("*.TXT");
  ASSERT_EQ(Column(0), V{"A.TXT"});
  const std::string path = Column(1)[0];
  RunOnWindowThread(form, [&] {
    view->m_list.SelectItem(0, TRUE);
    NMHDR hdr{view->m_list.m_hWnd, IDC_FIND_RESULTS, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(form, WM_NOTIFY, IDC_FIND_RESULTS, reinterpret_cast<LPARAM>(&hdr));
  });
  EXPECT_EQ(recorder.requests, 1);
  EXPECT_EQ(recorder.dir, path);
  EXPECT_EQ(recorder.path, path + "A.TXT");
  EXPECT_EQ(recorder.wParam, 1u);  // open, no word wrap, no line
  // Enter with the focus in the list opens the row instead of starting a search.
  RunOnWindowThread(form, [&] { SetFocus(view->m_list.m_hWnd); });
  PostKey(view->m_list.m_hWnd, VK_RETURN);
  EXPECT_TRUE(WaitFor([&] { return recorder.requests == 2; }));
  EXPECT_EQ(Text(IDC_FIND_SEARCH), "Start Search");
  bar.m_link.Publish(nullptr);
  recorder.DestroyWindow();
}

TEST_F(FindWindowTest, ReportPrintsHeaderAndRowsOnAsManyPagesAsNeeded) {
  for (int i = 0; i < 120; ++i) WriteTestFile(dir, Format("R%03d.TXT", i), "r");
  ASSERT_NE(Start(), nullptr);
  Dirs({ToUpper(dir)});
  SetText(IDC_FIND_MIN_SIZE, "1");
  Search("*.TXT");
  std::vector<CapturedPage> pages;
  RunOnWindowThread(form, [&] { pages = CapturePrintJob(*view); });
  ASSERT_GE(pages.size(), 2u);
  const std::string first = pages[0].Joined();
  EXPECT_NE(first.find("File Specifications : *.TXT"), std::string::npos) << first;
  EXPECT_NE(first.find("Directories :"), std::string::npos);
  EXPECT_NE(first.find(ToUpper(dir)), std::string::npos);
  EXPECT_NE(first.find("Show System Files = On"), std::string::npos);
  EXPECT_NE(first.find("File Sizes between 1 And "), std::string::npos);
  EXPECT_EQ(first.find("Dates between"), std::string::npos);
  EXPECT_NE(first.find("FileName"), std::string::npos);
  EXPECT_NE(first.find("R000.TXT"), std::string::npos);
  // Every row once, in order, over the pages.
  int rows = 0;
  for (const CapturedPage& p : pages) {
    for (const CapturedText& t : p.texts) {
      if (t.text.size() == 8 && t.text[0] == 'R' && t.text.substr(4) == ".TXT") {
        EXPECT_EQ(t.text, Format("R%03d.TXT", rows++));
      }
    }
  }
  EXPECT_EQ(rows, 120);

  // No rows: one page with header and headings. A header taller than the page: the rows
  // still come, on the pages after the first.
  Search("*.none");
  RunOnWindowThread(form, [&] { pages = CapturePrintJob(*view); });
  EXPECT_EQ(pages.size(), 1u);
  Search("*.TXT");
  V many;
  for (int i = 0; i < 80; ++i) many.push_back(Format("C:\\DIRECTORY%02d", i));
  many.push_back(ToUpper(dir));
  RunOnWindowThread(form, [&] {
    for (const std::string& d : many) view->m_dirList.AddEntry(d);
    pages = CapturePrintJob(*view);
  });
  rows = 0;
  for (const CapturedPage& p : pages)
    for (const CapturedText& t : p.texts)
      if (t.text.size() == 8 && t.text[0] == 'R' && t.text.substr(4) == ".TXT") ++rows;
  EXPECT_EQ(rows, 120);
  EXPECT_LT(pages.size(), 200u);
}

// The same search with the list on either path: the same rows in the same order, sorted by
// name (equal names latest found first: the folder's own file before its subfolder's).
TEST_F(FindWindowTest, OwnerDataAndClassicListsShowTheSameRows) {
  const std::string sub = dir + "\\Sub";
  CreateDirectoryA(sub.c_str(), nullptr);
  for (const char* name : {"b.txt", "B2.TXT", "a.txt", "_x.txt", "10.txt", "9.txt", "\xe9t\xe9.txt"})
    WriteTestFile(dir, name, "x");
  WriteTestFile(sub, "a.txt", "xx");
  std::vector<V> rows[2];
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    ASSERT_NE(Start(classic), nullptr);
    bool ownerData = !classic;
    RunOnWindowThread(form, [&] { ownerData = view->m_list.IsOwnerData(); });
    EXPECT_EQ(ownerData, !classic);
    Dirs({ToUpper(dir)});
    Search("*.txt");
    for (int c = 0; c < 4; ++c) {
      rows[classic].push_back(Column(c));
      EXPECT_EQ(Shown(c), rows[classic].back()) << c;
    }
    Close();
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_EQ(rows[0][0], (V{"_x.txt", "10.txt", "9.txt", "a.txt", "a.txt", "b.txt", "B2.TXT", "\xe9t\xe9.txt"}));
  EXPECT_EQ(rows[0][2][3], "2") << "the subfolder's a.txt, found later, first";
  EXPECT_EQ(rows[0][2][4], "1");
}

// Rows that arrive before the selected one while the walk goes on: the selection and the
// caret stay on their file.
TEST_F(FindWindowTest, TheSelectedRowStaysOnItsFileWhileRowsArriveBeforeIt) {
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    ASSERT_NE(Start(classic), nullptr);
    CEndlessSource source;
    source.descending = true;
    source.root = "C:\\ENDLESS";
    RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
    Dirs({source.root});
    std::string selected, later;
    int selectedAt = -1, laterAt = -1, caretAt = -1;
    // On the window's thread, inside the walk, before the entry counted is handed over; after
    // each pause the walk shows the rows found so far (99, then 299).
    source.onEntry = [&](int n) {
      if (n == 100 || n == 300) Sleep(150);
      if (n == 101) {
        view->m_list.SelectItem(2, FALSE);
        selectedAt = view->m_list.GetFirstSelectedItem();
        view->m_list.GetCellText(2, 0, selected, -1);
      }
      if (n == 301) {
        laterAt = view->m_list.GetFirstSelectedItem();
        caretAt = view->m_list.GetNextItem(-1, LVNI_FOCUSED);
        view->m_list.GetCellText(laterAt, 0, later, -1);
        PostMessageA(form, WM_COMMAND, IDC_FIND_SEARCH, 0);
      }
    };
    Search("*.txt");
    EXPECT_EQ(selectedAt, 2);
    EXPECT_EQ(selected, "F999903.TXT");
    EXPECT_EQ(laterAt, 202) << "the 200 rows since stand before it";
    EXPECT_EQ(caretAt, 202);
    EXPECT_EQ(later, selected);
    RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
    Close();
  }
}

// A list forced small: the search stops as STOP would, keeps the rows it has and says why.
TEST_F(FindWindowTest, AFullListStopsTheSearchAndSaysSo) {
  for (int i = 0; i < 6; ++i) WriteTestFile(dir, Format("F%d.TXT", i), "f");
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  prompts.AnswerMessage(IDOK);
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic list" : "owner-data list");
    ASSERT_NE(Start(classic), nullptr);
    Dirs({ToUpper(dir)});
    RunOnWindowThread(form, [&] { view->m_list.SetStoreLimits(CResultStore::kDefaultByteLimit, 4); });
    Search("*.TXT");
    EXPECT_EQ(Column(0).size(), 4u);
    EXPECT_EQ(Shown(0).size(), 4u);
    EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 4  (4 Bytes)");
    EXPECT_EQ(Text(IDC_FIND_SEARCH), "Start Search");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(form, IDC_FIND_CLOSE)));
    EXPECT_EQ(History(), V{"*.TXT"});
    Close();
  }
  EXPECT_EQ(prompts.MessageTexts(), V(2, "The list is full: the search stopped after 4 rows."));
}

// Folders without end, given no identity as on Windows 95: the start folder holds A and B,
// every other folder one file and one folder D.
class CBottomlessSource : public IDirSource {
 public:
  std::string root;
  void List(const std::string& directory, const std::string& mask,
            const std::function<bool(const WalkEntry&)>& entry) override {
    if (mask != "*.*") {
      entry({"F.TXT", FILE_ATTRIBUTE_ARCHIVE, 1, 125911584000000000ull});
      return;
    }
    for (const std::string& name : directory == root ? V{"A", "B"} : V{"D"})
      if (!entry({name, FILE_ATTRIBUTE_DIRECTORY, 0, 0})) return;
  }
  DirIdentity Identify(const std::string&) override { return {}; }
};

// A folder the walk cannot list, its path too long for the system or nested beyond the walk's
// bound, is said after the search, with the rows found kept and the status line as ever.
TEST_F(FindWindowTest, FoldersTheSearchCouldNotEnterAreSaidAfterIt) {
  WriteTestFile(dir, "A.TXT", "a");
  CDeepTree tree(dir);
  size_t reachable = 0;
  while (!CDeepTree::Unlistable(tree.Level(reachable + 1))) ++reachable;
  tree.WriteFile(reachable, "C.TXT", "cc");
  tree.WriteFile(reachable + 1, "B.TXT", "b");
  const std::string unreachable = ToUpper(dir) + tree.Level(reachable + 1).substr(dir.size());
  prompts.SetStrict();
  prompts.AnswerMessage(IDOK);
  prompts.AnswerMessage(IDOK);
  ASSERT_NE(Start(), nullptr);
  Dirs({ToUpper(dir)});
  Search("*.TXT");
  EXPECT_EQ(Column(0), (V{"A.TXT", "C.TXT"}));
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 2  (3 Bytes)");
  EXPECT_EQ(Text(IDC_FIND_SEARCH), "Start Search");

  // 128 folders deep the walk stops, in both branches.
  CBottomlessSource source;
  source.root = "C:\\DATA";
  RunOnWindowThread(form, [&] { view->SetDirSource(&source); });
  Dirs({source.root});
  Search("*.TXT");
  RunOnWindowThread(form, [&] { view->SetDirSource(nullptr); });
  EXPECT_EQ(Column(0).size(), 255u);  // the start folder and 127 in each branch
  EXPECT_EQ(Text(IDC_FIND_STATUS), "Files Found : 255  (255 Bytes)");
  std::string first = source.root + "\\A";
  for (int i = 0; i < 127; ++i) first += "\\D";
  EXPECT_EQ(prompts.MessageTexts(),
            (V{"1 folder could not be searched: its path is too long, or it is nested too deeply.\n" + unreachable,
               "2 folders could not be searched: their paths are too long, or they are nested too deeply. "
               "The first:\n" + first}));
}

}  // namespace
