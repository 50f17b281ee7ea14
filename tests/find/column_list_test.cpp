// The column list in host dialogs, one unsorted and one sorted, both with a default button.
#include "column_list_ctrl.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog.h"

namespace {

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
  CHostDlg(UINT templateId, std::function<void(CHostDlg&)> script)
      : CDialog(templateId), m_script(std::move(script)) {}

  CRecordingList m_list;
  std::function<void()> onOK;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The control has to be attached first, since CreateColumns and the focus call below work on
    // its window. The columns are described before they are created.
    m_list.SubclassDlgItem(kList, this);
    m_list.DefineColumn(0, "Name", 12, LVCFMT_LEFT);
    m_list.DefineColumn(1, "Colour", 8, LVCFMT_LEFT);
    m_list.CreateColumns();
    ::SetFocus(m_list.m_hWnd);
    // The modal loop has not started yet: what the script sends is handled at once, what it posts
    // waits until the script has returned.
    m_script(*this);
    // FALSE keeps the focus on the list; TRUE would let the dialog manager move it to its default
    // control.
    return FALSE;
  }
  // The base class is not called, so the default button is only counted and does not end the
  // dialog.
  void OnOK() override {
    if (onOK) onOK();
  }

 private:
  std::function<void(CHostDlg&)> m_script;
};

// Adds rows after the last one, as the lists do: name, colour, item data.
void AddRow(CColumnListCtrl& list, const std::string& name, const std::string& colour, LPARAM data) {
  // The item count as row number asks for a new row. In the sorted list the row may land
  // elsewhere: apple, added at 1 after pear, ends up at 0. The first call brings row up to date,
  // so that the colour goes to the same item.
  int row = list.GetItemCount();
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

void RunHost(UINT templateId, const std::function<void(CHostDlg&)>& script) {
  // Runs once, at the first host. The common control classes must be registered before a dialog
  // template containing a list view can be created.
  static bool initialised = (InitCommonControls(), true);
  (void)initialised;
  CHostDlg host(templateId, script);
  // The scripts end the host by posting IDCANCEL; without that, DoModal would keep waiting.
  ASSERT_EQ(host.DoModal(), IDCANCEL);
}

using V = std::vector<std::string>;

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

Activations RunWithInput(UINT hostId, bool selectSecondRow) {
  Activations got = {{}, 0};
  RunHost(hostId, [&](CHostDlg& host) {
    CRecordingList& list = host.m_list;
    AddRow(list, "b", "", 0);
    AddRow(list, "a", "", 0);
    AddRow(list, "c", "", 0);
    // The lambda may refer to got because RunHost returns only after the host has closed.
    list.onActivate = [&](int row) {
      std::string name;
      list.GetCellText(row, 0, name, -1);
      got.rows.push_back(std::to_string(row) + ":" + name);
    };
    const HWND h = list.m_hWnd;
    if (selectSecondRow) {
      list.SelectItem(1, FALSE);
      PostEnter(h);
      // A real double click arrives as these four messages in this order.
      for (UINT m : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        PostMouse(h, m, RowPoint(h, 2));
    } else {
      PostEnter(h);
      // Row 2 is the last one, so 12 pixels below it there is no item to hit.
      PostMouse(h, WM_LBUTTONDBLCLK, RowPoint(h, 2, 12));
      PostMouse(h, WM_LBUTTONUP, RowPoint(h, 2, 12));
    }
    // Queued behind the input, so all of that is handled before the host ends. onOK can still be
    // set afterwards, as nothing posted is dispatched until the script returns.
    host.PostMessage(WM_COMMAND, IDCANCEL);
    host.onOK = [&] { ++got.okPressed; };
  });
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

}  // namespace
