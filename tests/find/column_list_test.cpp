// The column list in host dialogs, one unsorted and one sorted, both with a default button.
#include "column_list_ctrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog.h"
#include "system_functions.h"

namespace {

using V = std::vector<std::string>;

// Both templates carry their list under kList, so one host class serves either.
constexpr UINT kUnsortedHost = 400, kSortedHost = 401;
constexpr int kList = 1017;

// Passes each activation to a callback that a test may set; without one, activation does nothing.
class CRecordingList : public CColumnListCtrl {
 public:
  std::function<void(int)> onActivate;
  void ActivateItem(int row) override {
    if (onActivate) onActivate(row);
  }
};

// Runs a script on the list while the host runs modally, then ends it.
class CHostDlg : public CDialog {
 public:
  CHostDlg(UINT templateId, std::function<void(CHostDlg&)> script, bool stored = false)
      : CDialog(templateId), m_script(std::move(script)), m_stored(stored) {}

  CRecordingList m_list;
  std::function<void()> onOK;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(kList, this);
    if (m_stored) m_list.KeepRowsInStore();
    m_list.DefineColumn(0, "Name", 12, LVCFMT_LEFT);
    m_list.DefineColumn(1, "Colour", 8, LVCFMT_LEFT);
    m_list.CreateColumns();
    ::SetFocus(m_list.m_hWnd);
    m_script(*this);
    return FALSE;
  }
  void OnOK() override {
    if (onOK) onOK();
  }

 private:
  std::function<void(CHostDlg&)> m_script;
  bool m_stored;
};

// Adds rows after the last one, as the lists do: name, colour, item data.
void AddRow(CColumnListCtrl& list, const std::string& name, const std::string& colour, LPARAM data) {
  int row = list.RowCount();
  ASSERT_TRUE(list.SetCellText(row, 0, name, data));
  ASSERT_TRUE(list.SetCellText(row, 1, colour, 0));
}

// Reads the cells in display order; the limit of -1 asks for the text without a shorter cut.
std::vector<std::string> Column(const CColumnListCtrl& list, int subItem) {
  std::vector<std::string> texts;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::string text;
    EXPECT_TRUE(list.GetCellText(row, subItem, text, -1));
    texts.push_back(text);
  }
  return texts;
}

void RunHost(UINT templateId, const std::function<void(CHostDlg&)>& script, bool stored = false) {
  static bool initialised = (InitCommonControls(), true);
  (void)initialised;
  CHostDlg host(templateId, script, stored);
  ASSERT_EQ(host.DoModal(), IDCANCEL);
}

// The two paths of a list that keeps its rows in a store: an owner-data list, and the
// classic one of common controls without DllGetVersion (as on Windows 95 and NT 4).
enum class Path { OwnerData, Classic };

void RunStoredHost(UINT templateId, Path path, const std::function<void(CHostDlg&)>& script) {
  std::unique_ptr<CAbsentSystemFunction> older(
      path == Path::Classic ? new CAbsentSystemFunction("DllGetVersion") : nullptr);
  RunHost(templateId, [&](CHostDlg& host) {
    EXPECT_TRUE(host.m_list.KeepsRowsInStore());
    EXPECT_EQ(host.m_list.IsOwnerData(), path == Path::OwnerData);
    const LONG_PTR style = ::GetWindowLongPtrA(host.m_list.m_hWnd, GWL_STYLE);
    EXPECT_EQ((style & LVS_OWNERDATA) != 0, path == Path::OwnerData);
    EXPECT_EQ(style & LVS_SORTASCENDING, 0) << "the store sorts";
    EXPECT_EQ(::GetDlgItem(host.m_hWnd, kList), host.m_list.m_hWnd) << "made again in its place";
    script(host);
  }, true);
}

// What the control itself shows (through its item texts, which it asks of the store).
V Shown(const CColumnListCtrl& list, int subItem) {
  V texts;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    char text[CColumnListCtrl::kCellBufferChars] = {};
    LVITEMA item = {};
    item.iSubItem = subItem;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(list.m_hWnd, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    texts.push_back(item.pszText ? item.pszText : "");
  }
  return texts;
}

TEST(ColumnList, ColumnsAreSizedInCharactersAndNeverNarrowerThanTheirTitles) {
  RunHost(kUnsortedHost, [](CHostDlg& host) {
    CColumnListCtrl& list = host.m_list;
    // The host has already created its two columns. Deleting column 0 until that fails empties the
    // control for the new set.
    while (::SendMessageA(list.m_hWnd, LVM_DELETECOLUMN, 0, 0)) {}
    const std::string longTitle = "A column title longer than two characters";
    list.DefineColumn(0, "Name", 20, LVCFMT_LEFT);
    list.DefineColumn(1, "First", 3, LVCFMT_LEFT);
    list.DefineColumn(1, longTitle, 2, LVCFMT_RIGHT);  // replaces the first description
    // Both values need correcting: the width of 0 is raised to the title and the format of -4
    // becomes left aligned.
    list.DefineColumn(3, "Gap", 0, -4);                // index 2 is never defined
    EXPECT_TRUE(list.CreateColumns());

    // A width of 20 characters means the pixel width of twenty X in the list's font, plus 5.
    const int xs20 = list.GetStringWidth(std::string(20, 'X'));
    EXPECT_EQ(list.GetColumnWidth(0), xs20 + 5);
    EXPECT_EQ(list.GetColumnWidth(1), list.GetStringWidth(longTitle) + 5) << "raised to the title";
    EXPECT_EQ(list.Columns().at(1).width, list.GetColumnWidth(1)) << "the description keeps it";
    // Position 2 in the control holds the description with index 3, because the undefined index
    // leaves no empty column.
    EXPECT_EQ(list.GetColumnWidth(2), list.GetStringWidth("Gap") + 5);
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list.m_hWnd, LVM_GETHEADER, 0, 0));
    EXPECT_EQ(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
    const struct {
      int subItem, format;
      std::string title;
    } expected[] = {{0, LVCFMT_LEFT, "Name"}, {1, LVCFMT_RIGHT, longTitle}, {3, LVCFMT_LEFT, "Gap"}};
    // i is the position in the control, while subItem is the index given to DefineColumn. They
    // part at the last column, position 2 and subitem 3.
    for (int i = 0; i < 3; ++i) {
      char title[80] = {};
      LVCOLUMNA column = {};
      column.mask = LVCF_SUBITEM | LVCF_FMT | LVCF_TEXT;
      column.pszText = title;
      column.cchTextMax = sizeof(title);
      ASSERT_TRUE(::SendMessageA(list.m_hWnd, LVM_GETCOLUMNA, i, reinterpret_cast<LPARAM>(&column)));
      EXPECT_EQ(column.iSubItem, expected[i].subItem) << i;
      EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, expected[i].format) << i;
      EXPECT_EQ(title, expected[i].title) << i;
    }
    host.PostMessage(WM_COMMAND, IDCANCEL);
  });
}

TEST(ColumnList, CellsAndItemDataStayTogetherInSortedAndUnsortedLists) {
  struct Case {
    UINT host;
    V names;
  } cases[] = {{kUnsortedHost, {"pear", "apple", "fig"}}, {kSortedHost, {"apple", "fig", "pear"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.host);
    RunHost(c.host, [&](CHostDlg& host) {
      CColumnListCtrl& list = host.m_list;
      AddRow(list, "pear", "green", 101);
      AddRow(list, "apple", "red", 102);
      AddRow(list, "fig", "purple", 103);
      EXPECT_EQ(Column(list, 0), c.names);
      // Checked by name and not by row number, since the same item sits at different rows in the
      // two hosts.
      for (int row = 0; row < 3; ++row) {
        std::string name, colour;
        list.GetCellText(row, 0, name, -1);
        list.GetCellText(row, 1, colour, -1);
        LPARAM data = 0;
        EXPECT_TRUE(list.GetItemData(row, data));
        const std::string expected = name == "pear" ? "green" : name == "apple" ? "red" : "purple";
        EXPECT_EQ(colour, expected) << name;
        EXPECT_EQ(data, name == "pear" ? 101 : name == "apple" ? 102 : 103) << name;
      }
      // An existing row's first cell is set in place; its item data stays without a new one.
      int row = 0;
      const std::string first = Column(list, 0)[0];
      EXPECT_TRUE(list.SetCellText(row, 0, first, 0));
      EXPECT_EQ(row, 0);
      EXPECT_EQ(list.GetItemCount(), 3);
      // Only column 0 can create a row; text for another column of a row that does not exist is
      // refused.
      int missing = 7;
      EXPECT_FALSE(list.SetCellText(missing, 1, "no row", 0));

      std::string text = "unchanged";
      // "zz padded" sorts after the three names, so row 3 is right in both hosts.
      row = 3;
      ASSERT_TRUE(list.SetCellText(row, 0, "  zz padded \t", 0));
      EXPECT_TRUE(list.GetCellText(row, 0, text, -1));
      EXPECT_EQ(text, "zz padded");
      // The stored text is trimmed, but the cut one is not: three characters of "zz padded" keep
      // the blank.
      EXPECT_TRUE(list.GetCellText(row, 0, text, 3));
      EXPECT_EQ(text, "zz ");
      // A limit of 0 succeeds with an empty text, unlike the missing row below, which fails and
      // also empties the string.
      EXPECT_TRUE(list.GetCellText(row, 0, text, 0));
      EXPECT_EQ(text, "");
      row = 4;
      // Again the last in sorted order, since z follows the blank in "zz padded". Of the 300
      // characters 259 come back, which leaves one of the 260 for the terminating zero.
      ASSERT_TRUE(list.SetCellText(row, 0, std::string(300, 'z'), 0));
      EXPECT_TRUE(list.GetCellText(row, 0, text, -1));
      EXPECT_EQ(text, std::string(259, 'z')) << "read through 260 characters";
      text = "unchanged";
      EXPECT_FALSE(list.GetCellText(9, 0, text, -1));
      EXPECT_EQ(text, "");
      host.PostMessage(WM_COMMAND, IDCANCEL);
    });
  }
}

// Selection and focus are separate states of a row, so they are collected separately: the count is
// returned, the focused rows go to the parameter.
int SelectedRows(const CColumnListCtrl& list, std::vector<int>& focused) {
  int count = 0;
  focused.clear();
  for (int row = 0; row < list.GetItemCount(); ++row) {
    if (list.GetItemState(row, LVIS_SELECTED)) ++count;
    if (list.GetItemState(row, LVIS_FOCUSED)) focused.push_back(row);
  }
  return count;
}

TEST(ColumnList, OneRowSelectedAndScrolledIntoView) {
  RunHost(kUnsortedHost, [](CHostDlg& host) {
    CColumnListCtrl& list = host.m_list;
    for (int i = 0; i < 40; ++i) AddRow(list, "row " + std::to_string(i), "", 0);
    std::vector<int> focused;
    list.SelectItem(3, FALSE);
    EXPECT_EQ(SelectedRows(list, focused), 1);
    EXPECT_EQ(list.GetFirstSelectedItem(), 3);
    EXPECT_EQ(focused, std::vector<int>{3});
    // With FALSE the list must not scroll; its first row stays at the top.
    EXPECT_EQ(::SendMessageA(list.m_hWnd, LVM_GETTOPINDEX, 0, 0), 0);

    list.SelectItem(39, TRUE);
    EXPECT_EQ(SelectedRows(list, focused), 1);
    EXPECT_EQ(list.GetFirstSelectedItem(), 39);
    RECT item, client;
    ListView_GetItemRect(list.m_hWnd, 39, &item, LVIR_BOUNDS);
    ::GetClientRect(list.m_hWnd, &client);
    EXPECT_GE(item.top, 0);
    EXPECT_LE(item.bottom, client.bottom) << "the whole row in view";

    // -1 clears whatever row is selected and takes the focus mark with it; a row number, as below,
    // names the one to clear.
    list.ClearSelection(-1);
    EXPECT_EQ(SelectedRows(list, focused), 0);
    EXPECT_TRUE(focused.empty());
    list.ClearSelection(-1);  // nothing selected: nothing to do
    list.SelectItem(5, FALSE);
    list.ClearSelection(5);
    EXPECT_EQ(list.GetFirstSelectedItem(), -1);
    host.PostMessage(WM_COMMAND, IDCANCEL);
  });
}

void PostMouse(HWND list, UINT message, POINT at) {
  ::PostMessageA(list, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(at.x, at.y));
}

// The key-up value sets bits 30 and 31, as Windows does for a released key, with a repeat count of
// 1.
void PostEnter(HWND list) {
  ::PostMessageA(list, WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageA(list, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001));
}

// The centre of a row, or a point below the last one.
POINT RowPoint(HWND list, int row, int below = 0) {
  RECT r = {};
  ListView_GetItemRect(list, row, &r, LVIR_LABEL);
  // With below at 0 the point is in the middle of the row; otherwise it lies that many pixels
  // under the row's lower edge.
  return {(r.left + r.right) / 2, below ? r.bottom + below : (r.top + r.bottom) / 2};
}

// What the rows' activations and the default button got while the host ran. The keys and
// clicks are posted before the host's loop starts, so they pass its keyboard handling.
struct Activations {
  std::vector<std::string> rows;
  int okPressed;
};

// stored: the rows in a store on that path, else in the control.
Activations RunWithInput(UINT hostId, bool selectSecondRow, const Path* stored = nullptr) {
  Activations got = {{}, 0};
  const auto script = [&](CHostDlg& host) {
    CRecordingList& list = host.m_list;
    AddRow(list, "b", "", 0);
    AddRow(list, "a", "", 0);
    AddRow(list, "c", "", 0);
    list.ShowArrivedRows();
    list.onActivate = [&](int row) {
      std::string name;
      list.GetCellText(row, 0, name, -1);
      got.rows.push_back(std::to_string(row) + ":" + name);
    };
    const HWND h = list.m_hWnd;
    if (selectSecondRow) {
      list.SelectItem(1, FALSE);
      PostEnter(h);
      for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMouse(h, m, RowPoint(h, 2));
    } else {
      PostEnter(h);
      PostMouse(h, WM_LBUTTONDBLCLK, RowPoint(h, 2, 12));
      PostMouse(h, WM_LBUTTONUP, RowPoint(h, 2, 12));
    }
    host.PostMessage(WM_COMMAND, IDCANCEL);
    host.onOK = [&] { ++got.okPressed; };
  };
  if (stored)
    RunStoredHost(hostId, *stored, script);
  else
    RunHost(hostId, script);
  return got;
}

TEST(ColumnList, EnterAndDoubleClickActivateTheSelectedRowPastTheDefaultButton) {
  const struct {
    UINT host;
    // The rows are added as b, a, c. Row 1 is therefore a in the unsorted host and b in the sorted
    // one, while c is row 2 in both.
    V activated;  // Enter on row 1, then a double click on row 2
  } cases[] = {{kUnsortedHost, {"1:a", "2:c"}}, {kSortedHost, {"1:b", "2:c"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    Activations got = RunWithInput(c.host, true);
    EXPECT_EQ(got.rows, c.activated);
    EXPECT_EQ(got.okPressed, 0) << "Enter goes to the list, not to the default button";
    got = RunWithInput(c.host, false);
    EXPECT_TRUE(got.rows.empty()) << "no row selected: nothing to activate";
    EXPECT_EQ(got.okPressed, 0);
  }
}

TEST(ColumnList, StoredRowsActivateByEnterAndDoubleClickOnBothPaths) {
  for (Path path : {Path::OwnerData, Path::Classic}) {
    SCOPED_TRACE(path == Path::OwnerData ? "owner data" : "classic");
    const struct {
      UINT host;
      V activated;
    } cases[] = {{kUnsortedHost, {"1:a", "2:c"}}, {kSortedHost, {"1:b", "2:c"}}};
    for (const auto& c : cases) {
      SCOPED_TRACE(c.host);
      Activations got = RunWithInput(c.host, true, &path);
      EXPECT_EQ(got.rows, c.activated);
      EXPECT_EQ(got.okPressed, 0);
      got = RunWithInput(c.host, false, &path);
      EXPECT_TRUE(got.rows.empty());
    }
  }
}

// Rows arriving in batches, as a search shows them: both paths show the same rows in the
// same order (the control's own texts), in arrival order or sorted by the first cell; rows
// appear only when shown; cells and item data read back from the store.
TEST(ColumnList, StoredRowsAppearTheSameOnBothPaths) {
  const std::vector<std::pair<std::string, std::string>> arrivals = {
      {"pear", "green"}, {"Apple", "red"}, {"fig", "purple"}, {"apple", "yellow"},
      {"banana", "yellow"}, {"fig", "green"}, {"cherry", "dark red"}};
  const struct {
    UINT host;
    V names, colours;
  } cases[] = {
      {kUnsortedHost, {"pear", "Apple", "fig", "apple", "banana", "fig", "cherry"},
       {"green", "red", "purple", "yellow", "yellow", "green", "dark red"}},
      {kSortedHost, {"apple", "Apple", "banana", "cherry", "fig", "fig", "pear"},
       {"yellow", "red", "yellow", "dark red", "green", "purple", "green"}},
  };
  for (Path path : {Path::OwnerData, Path::Classic}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.host) + (path == Path::OwnerData ? " owner data" : " classic"));
      RunStoredHost(c.host, path, [&](CHostDlg& host) {
        CColumnListCtrl& list = host.m_list;
        for (size_t i = 0; i < arrivals.size(); ++i) {
          AddRow(list, arrivals[i].first, arrivals[i].second, static_cast<LPARAM>(100 + i));
          if (i == 2) {
            EXPECT_EQ(list.GetItemCount(), 0) << "not shown yet";
            EXPECT_EQ(list.RowCount(), 3);
            list.ShowArrivedRows();
            EXPECT_EQ(list.GetItemCount(), 3);
          }
        }
        list.ShowArrivedRows();
        EXPECT_EQ(Shown(list, 0), c.names);
        EXPECT_EQ(Shown(list, 1), c.colours);
        EXPECT_EQ(Column(list, 0), c.names);
        for (int row = 0; row < list.GetItemCount(); ++row) {
          LPARAM data = 0;
          ASSERT_TRUE(list.GetRowData(row, data));
          const auto& arrived = arrivals[static_cast<size_t>(data - 100)];
          EXPECT_EQ(arrived.first, c.names[static_cast<size_t>(row)]) << row;
          EXPECT_EQ(arrived.second, c.colours[static_cast<size_t>(row)]) << row;
        }
        // A cell set again is shown; a row that cannot be completed goes; emptied at once.
        int row = 0;
        EXPECT_TRUE(list.SetCellText(row, 1, "changed", 0));
        EXPECT_EQ(Shown(list, 1)[0], "changed");
        row = list.RowCount();
        ASSERT_TRUE(list.SetCellText(row, 0, "half", 0));
        EXPECT_FALSE(list.DeleteRow(0)) << "a shown row stays";
        EXPECT_TRUE(list.DeleteRow(row));
        list.ShowArrivedRows();
        EXPECT_EQ(list.GetItemCount(), 7);
        list.DeleteAllRows();
        EXPECT_EQ(list.GetItemCount(), 0);
        EXPECT_EQ(list.RowCount(), 0);
        host.PostMessage(WM_COMMAND, IDCANCEL);
      });
    }
  }
}

// The selected row and the caret stay on their rows while rows arrive before them.
TEST(ColumnList, SelectionAndCaretStayOnTheirRowsWhileRowsArrive) {
  for (Path path : {Path::OwnerData, Path::Classic}) {
    SCOPED_TRACE(path == Path::OwnerData ? "owner data" : "classic");
    RunStoredHost(kSortedHost, path, [&](CHostDlg& host) {
      CColumnListCtrl& list = host.m_list;
      for (const char* name : {"m", "t", "k"}) AddRow(list, name, "", 0);
      list.ShowArrivedRows();
      list.SelectItem(1, FALSE);  // "m"
      for (const char* name : {"a", "z", "b", "n", "c"}) AddRow(list, name, "", 0);
      list.ShowArrivedRows();
      EXPECT_EQ(Shown(list, 0), V({"a", "b", "c", "k", "m", "n", "t", "z"}));
      std::vector<int> focused;
      EXPECT_EQ(SelectedRows(list, focused), 1);
      EXPECT_EQ(list.GetFirstSelectedItem(), 4);
      EXPECT_EQ(focused, std::vector<int>{4});
      host.PostMessage(WM_COMMAND, IDCANCEL);
    });
  }
}

// Typing a name's first letters moves the selection to it, on both paths.
TEST(ColumnList, TypedLettersSelectTheRowThatBeginsWithThem) {
  for (Path path : {Path::OwnerData, Path::Classic}) {
    SCOPED_TRACE(path == Path::OwnerData ? "owner data" : "classic");
    std::vector<int> selected;
    RunStoredHost(kSortedHost, path, [&](CHostDlg& host) {
      CColumnListCtrl& list = host.m_list;
      for (const char* name : {"cherry", "Banana", "apple", "blueberry", "date"}) AddRow(list, name, "", 0);
      list.ShowArrivedRows();
      const HWND h = list.m_hWnd;
      // Each letter is read once the one before has been handled.
      for (char letter : {'b', 'l', 'd'}) {
        ::PostMessageA(h, WM_CHAR, static_cast<WPARAM>(letter), 1);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
        selected.push_back(list.GetFirstSelectedItem());
      }
      host.PostMessage(WM_COMMAND, IDCANCEL);
    });
    // apple, Banana, blueberry, cherry, date: "b" (case ignored), "bl", and "bld", which no
    // name begins with, leaves the selection where it was.
    EXPECT_EQ(selected, std::vector<int>({1, 2, 2}));
  }
}

// A store forced small: the row that would pass the limit is refused, and the list says so.
TEST(ColumnList, StoredRowsStopAtTheStoresLimit) {
  for (Path path : {Path::OwnerData, Path::Classic}) {
    SCOPED_TRACE(path == Path::OwnerData ? "owner data" : "classic");
    RunStoredHost(kUnsortedHost, path, [&](CHostDlg& host) {
      CColumnListCtrl& list = host.m_list;
      list.SetStoreLimits(CResultStore::kDefaultByteLimit, 2);
      AddRow(list, "one", "", 0);
      AddRow(list, "two", "", 0);
      EXPECT_FALSE(list.Full());
      int row = list.RowCount();
      EXPECT_FALSE(list.SetCellText(row, 0, "three", 0));
      EXPECT_TRUE(list.Full());
      list.ShowArrivedRows();
      EXPECT_EQ(Shown(list, 0), V({"one", "two"}));
      list.DeleteAllRows();
      EXPECT_FALSE(list.Full());
      host.PostMessage(WM_COMMAND, IDCANCEL);
    });
  }
}

}  // namespace
