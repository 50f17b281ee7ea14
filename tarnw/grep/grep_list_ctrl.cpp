#include "grep_list_ctrl.h"

#include "grep_view.h"

BOOL CGrepListCtrl::SetUpColumns(CGrepView* owner) {
  m_pOwner = owner;
  KeepRowsInStore();
  DefineColumn(0, "FileName", 10, LVCFMT_LEFT);
  DefineColumn(1, "Line", 6, LVCFMT_RIGHT);
  DefineColumn(2, "Line Contents", 30, LVCFMT_LEFT);
  DefineColumn(3, "Path", 30, LVCFMT_LEFT);
  return CreateColumns();
}

BOOL CGrepListCtrl::AddRow(const std::string& fileName, const std::string& directory,
                           const std::string& lineText, const std::string& contents, bool error) {
  return AppendRow({fileName, lineText, contents, directory}, error ? kErrorRow : 0);
}

bool CGrepListCtrl::IsErrorRow(int row) const {
  LPARAM data = 0;
  return GetRowData(row, data) && data == kErrorRow;
}

void CGrepListCtrl::ActivateItem(int row) {
  if (m_pOwner) m_pOwner->OpenRow(row);
}
