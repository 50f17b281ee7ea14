#include "column_list_ctrl.h"

#include <algorithm>
#include <cstring>

#include "sorted_list_order.h"
#include "system_functions.h"
#include "text.h"

namespace {
constexpr int kColumnMargin = 5;

// Releases the redraw of a list for the moment a batch of items goes in (a visible list
// view repaints at every insertion under Wine), and draws it once afterwards.
class CRedrawHeld {
 public:
  explicit CRedrawHeld(HWND list) : m_list(list) { ::SendMessageA(list, WM_SETREDRAW, FALSE, 0); }
  ~CRedrawHeld() {
    ::SendMessageA(m_list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_list, nullptr, FALSE);
  }
  CRedrawHeld(const CRedrawHeld&) = delete;
  CRedrawHeld& operator=(const CRedrawHeld&) = delete;

 private:
  HWND m_list;
};
}  // namespace

void CColumnListCtrl::KeepRowsInStore() {
  const LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
  const bool sorted = (style & LVS_SORTASCENDING) != 0;
  m_store.reset(new CResultStore(CResultStore::kMaxColumns, sorted ? &SortedListOrder : nullptr));
  // The store places the rows itself. An owner-data list must be made as one; the classic
  // list only loses its sorted style.
  const LONG_PTR unsorted = style & ~static_cast<LONG_PTR>(LVS_SORTASCENDING | LVS_SORTDESCENDING);
  m_bOwnerData = OwnerDataListsAvailable() && RecreateControl(static_cast<DWORD>(unsorted | LVS_OWNERDATA));
  if (!m_bOwnerData) {
    ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, unsorted);
    m_store->SetLimits(CResultStore::kDefaultByteLimit, kClassicRowLimit);
  }
}

bool CColumnListCtrl::RecreateControl(DWORD style) {
  const HWND old = m_hWnd, parent = ::GetParent(old);
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrA(old, GWL_EXSTYLE));
  const int id = ::GetDlgCtrlID(old);
  RECT r;
  ::GetWindowRect(old, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  const WPARAM font = static_cast<WPARAM>(SendMessage(WM_GETFONT));
  HWND made = ::CreateWindowExA(exStyle, WC_LISTVIEWA, "", style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                ::GetModuleHandleA(nullptr), nullptr);
  if (!made) return false;
  ::SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Detach();
  ::DestroyWindow(old);
  SubclassWindow(made);
  SendMessage(WM_SETFONT, font, FALSE);
  return true;
}

void CColumnListCtrl::SetStoreLimits(size_t byteLimit, size_t rowLimit) {
  if (m_store) m_store->SetLimits(byteLimit, rowLimit);
}

int CColumnListCtrl::RowCount() const {
  return m_store ? static_cast<int>(m_store->Rows()) : GetItemCount();
}

bool CColumnListCtrl::Full() const { return m_store && (m_store->Full() || m_bClassicFull); }

std::string CColumnListCtrl::FullMessage() const {
  return Format("The list is full: the search stopped after %d rows.", m_bClassicFull ? GetItemCount() : RowCount());
}

BOOL CColumnListCtrl::GetRowData(int row, LPARAM& data) const {
  if (!m_store) return GetItemData(row, data);
  if (row < 0 || row >= RowCount()) return FALSE;
  data = static_cast<LPARAM>(m_store->ItemData(static_cast<size_t>(row)));
  return TRUE;
}

BOOL CColumnListCtrl::DeleteRow(int row) {
  if (!m_store) return DeleteItem(row);
  return row == RowCount() - 1 && m_store->RemoveLastArrived();
}

void CColumnListCtrl::DeleteAllRows() {
  if (m_store) {
    m_store->Clear();
    m_bClassicFull = false;
  }
  DeleteAllItems();
}

void CColumnListCtrl::ShowArrivedRows() {
  if (!m_store || m_store->Shown() == m_store->Rows()) return;
  if (m_bOwnerData) {
    ShowInOwnerDataList();
  } else {
    std::vector<size_t> positions;
    m_store->ShowArrived(nullptr, 0, &positions);
    InsertIntoClassicList(positions);
  }
}

void CColumnListCtrl::ShowInOwnerDataList() {
  // The control knows rows by position only: the selected row and the caret are moved to
  // where their rows stand now.
  const int selected = GetNextItem(-1, LVNI_SELECTED), caret = GetNextItem(-1, LVNI_FOCUSED);
  size_t follow[2] = {selected < 0 ? SIZE_MAX : static_cast<size_t>(selected),
                      caret < 0 ? SIZE_MAX : static_cast<size_t>(caret)};
  std::vector<size_t> positions;
  m_store->ShowArrived(follow, 2, &positions);
  // Only rows that arrive before the last row in view change what it shows; the others move
  // the scroll bar (a search adds rows ten times a second, and a full repaint costs).
  const size_t lastInView = static_cast<size_t>(SendMessage(LVM_GETTOPINDEX)) +
                            static_cast<size_t>(SendMessage(LVM_GETCOUNTPERPAGE)) + 1;
  SendMessage(LVM_SETITEMCOUNT, m_store->Rows(), LVSICF_NOSCROLL | LVSICF_NOINVALIDATEALL);
  if (!positions.empty() && positions.front() <= lastInView) ::InvalidateRect(m_hWnd, nullptr, FALSE);
  if (!m_store->Sorted()) return;  // rows only came after the others
  if (selected >= 0 || caret >= 0) SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (selected >= 0) SetItemState(static_cast<int>(follow[0]), LVIS_SELECTED, LVIS_SELECTED);
  if (caret >= 0) SetItemState(static_cast<int>(follow[1]), LVIS_FOCUSED, LVIS_FOCUSED);
}

void CColumnListCtrl::InsertIntoClassicList(const std::vector<size_t>& positions) {
  CRedrawHeld held(m_hWnd);
  const int columns = static_cast<int>(m_columns.size());
  for (size_t position : positions) {
    // Items whose texts the control asks for (LVN_GETDISPINFO), so that it copies none.
    LVITEMA item = {};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(position);
    item.pszText = LPSTR_TEXTCALLBACK;
    if (static_cast<int>(SendMessage(LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item))) < 0) {
      // The rows after it would stand at other positions in the control than in the store.
      m_bClassicFull = true;
      return;
    }
    for (int column = 1; column < columns; ++column) {
      LVITEMA cell = {};
      cell.iSubItem = column;
      cell.pszText = LPSTR_TEXTCALLBACK;
      SendMessage(LVM_SETITEMTEXTA, position, reinterpret_cast<LPARAM>(&cell));
    }
  }
}

LRESULT CColumnListCtrl::OnGetDispInfo(WPARAM, LPARAM lParam) {
  auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
  if (m_store && (info->item.mask & LVIF_TEXT) && info->item.iItem >= 0)
    info->item.pszText = const_cast<char*>(m_store->Cell(static_cast<size_t>(info->item.iItem), info->item.iSubItem));
  return 0;
}

int CColumnListCtrl::FindRowByText(int start, const std::string& prefix, bool whole, bool wrap) const {
  const int rows = static_cast<int>(m_store ? m_store->Shown() : 0);
  if (rows == 0) return -1;
  unsigned char fold[256];
  for (int c = 0; c < 256; ++c) fold[c] = static_cast<unsigned char>(c);
  ::CharLowerBuffA(reinterpret_cast<char*>(fold + 1), 255);
  const auto matches = [&](int row) {
    const unsigned char* cell = reinterpret_cast<const unsigned char*>(m_store->Cell(static_cast<size_t>(row), 0));
    size_t i = 0;
    for (; i < prefix.size(); ++i)
      if (cell[i] == 0 || fold[cell[i]] != fold[static_cast<unsigned char>(prefix[i])]) return false;
    return !whole || cell[i] == 0;
  };
  start = std::min(std::max(start, 0), rows);
  for (int row = start; row < rows; ++row)
    if (matches(row)) return row;
  if (wrap)
    for (int row = 0; row < start; ++row)
      if (matches(row)) return row;
  return -1;
}

// Type-ahead in an owner-data list: the control asks for the row whose name begins with the
// letters typed. (Wine asks in Unicode whatever its parent answered to WM_NOTIFYFORMAT.)
LRESULT CColumnListCtrl::OnFindItemA(WPARAM, LPARAM lParam) {
  const auto* find = reinterpret_cast<const NMLVFINDITEMA*>(lParam);
  if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
  return FindRowByText(find->iStart, find->lvfi.psz, !(find->lvfi.flags & LVFI_PARTIAL),
                       (find->lvfi.flags & LVFI_WRAP) != 0);
}

LRESULT CColumnListCtrl::OnFindItemW(WPARAM, LPARAM lParam) {
  const auto* find = reinterpret_cast<const NMLVFINDITEMW*>(lParam);
  if (!(find->lvfi.flags & (LVFI_STRING | LVFI_PARTIAL)) || !find->lvfi.psz) return -1;
  char text[kCellBufferChars] = {};
  if (!::WideCharToMultiByte(CP_ACP, 0, find->lvfi.psz, -1, text, sizeof text - 1, nullptr, nullptr))
    return -1;
  return FindRowByText(find->iStart, text, !(find->lvfi.flags & LVFI_PARTIAL),
                       (find->lvfi.flags & LVFI_WRAP) != 0);
}

// No notice per row when the list is emptied: the rows own nothing, and a hundred thousand
// notices through the framework take seconds under Wine.
LRESULT CColumnListCtrl::OnDeleteAllItems(WPARAM, LPARAM) { return TRUE; }

void CColumnListCtrl::DefineColumn(int index, const std::string& title, int widthChars, int format) {
  ColumnDescription column;
  column.index = index;
  column.title = title;
  column.format = std::max(format, 0);
  column.width = (widthChars < 1 ? GetStringWidth(title)
                                 : GetStringWidth(std::string(static_cast<size_t>(widthChars), 'X'))) +
                 kColumnMargin;
  m_columns[index] = column;
}

BOOL CColumnListCtrl::CreateColumns() {
  for (auto& entry : m_columns) {
    ColumnDescription& column = entry.second;
    column.width = std::max(column.width, GetStringWidth(column.title) + kColumnMargin);
    // Columns inserted before a failure stay in the control.
    if (InsertColumn(column.index, column.title, column.format, column.width, column.index) < 0)
      return FALSE;
  }
  return TRUE;
}

BOOL CColumnListCtrl::SetCellText(int& row, int subItem, const std::string& text, LPARAM itemData) {
  if (m_store) {
    if (row < 0) return FALSE;
    if (subItem == 0 && row >= RowCount()) {
      if (m_bClassicFull || !m_store->AppendRow(0)) return FALSE;
      row = RowCount() - 1;
    }
    const size_t position = static_cast<size_t>(row);
    if (!m_store->SetCell(position, subItem, text.c_str(), text.size())) return FALSE;
    if (itemData != 0) m_store->SetItemData(position, itemData);
    if (position < m_store->Shown()) SendMessage(LVM_REDRAWITEMS, position, position);
    return TRUE;
  }
  if (!SetItemText(row, subItem, text)) {
    if (subItem != 0) return FALSE;
    const int inserted = InsertItem(row, text);
    if (inserted < 0) return FALSE;
    row = inserted;
  }
  if (itemData != 0) SetItemData(row, itemData);
  return TRUE;
}

BOOL CColumnListCtrl::AppendRow(std::initializer_list<std::string> cells, LPARAM itemData) {
  int row = RowCount();
  int column = 0;
  for (const std::string& text : cells) {
    if (!SetCellText(row, column, text, column == 0 ? itemData : 0)) {
      // A row that could not be completed is taken out again.
      if (column > 0) DeleteRow(row);
      return FALSE;
    }
    ++column;
  }
  return TRUE;
}

BOOL CColumnListCtrl::GetCellText(int row, int subItem, std::string& text, int maxChars) const {
  if (m_store) {
    if (row < 0 || row >= RowCount() || subItem < 0 || subItem >= CResultStore::kMaxColumns) {
      text.clear();
      return FALSE;
    }
    text = m_store->Cell(static_cast<size_t>(row), subItem);
  } else if (!GetItemText(row, subItem, text, kCellBufferChars)) {
    text.clear();
    return FALSE;
  }
  text = Trim(text);
  if (maxChars >= 0 && text.size() > static_cast<size_t>(maxChars))
    text.resize(static_cast<size_t>(maxChars));
  return TRUE;
}

void CColumnListCtrl::ClearSelection(int row) {
  if (row == -1) row = GetFirstSelectedItem();
  // With nothing selected row is still negative, and a state set on item -1 would reach all rows.
  if (row >= 0) SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void CColumnListCtrl::SelectItem(int row, BOOL ensureVisible) {
  ClearSelection(-1);
  SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (ensureVisible) EnsureVisible(row, FALSE);
}

void CColumnListCtrl::ActivateItem(int) {}

bool CColumnListCtrl::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  static const MessageMapEntry<CColumnListCtrl> map[] = {
      OnReflectedNotify(NM_DBLCLK, &CColumnListCtrl::OnActivateNotify),
      OnReflectedNotify(NM_RETURN, &CColumnListCtrl::OnActivateNotify),
      OnReflectedNotify(LVN_GETDISPINFOA, &CColumnListCtrl::OnGetDispInfo),
      OnReflectedNotify(LVN_ODFINDITEMA, &CColumnListCtrl::OnFindItemA),
      OnReflectedNotify(LVN_ODFINDITEMW, &CColumnListCtrl::OnFindItemW),
      OnReflectedNotify(LVN_DELETEALLITEMS, &CColumnListCtrl::OnDeleteAllItems),
      OnMessage(WM_GETDLGCODE, &CColumnListCtrl::OnGetDlgCode),
  };
  return DispatchMessageMap(this, map, message, wParam, lParam, result) ||
         CListCtrl::OnWndMsg(message, wParam, lParam, result);
}

LRESULT CColumnListCtrl::OnActivateNotify(WPARAM, LPARAM) {
  const int row = GetFirstSelectedItem();
  if (row >= 0) ActivateItem(row);
  return 0;
}

// The dialog manager would turn Enter into the default button's click before the list
// saw it: the list asks for the key itself, and so tells its window with NM_RETURN.
LRESULT CColumnListCtrl::OnGetDlgCode(WPARAM, LPARAM lParam) {
  LRESULT code = Default();
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  // lParam carries a message only when the question is about a particular key. Claiming just Enter
  // leaves Tab and Escape to the dialog manager.
  if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
  return code;
}
