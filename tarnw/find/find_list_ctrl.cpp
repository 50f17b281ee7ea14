#include "find_list_ctrl.h"

#include "find_texts.h"
#include "find_view.h"
#include "text.h"

std::string FormatFoundTime(const FILETIME& utc) {
  FILETIME local;
  SYSTEMTIME t{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return "";
  // Milliseconds are padded to four digits: 7 is written as 0007.
  return Format("%02d/%02d/%4d %02d:%02d:%02d.%04d", t.wDay, t.wMonth, t.wYear, t.wHour,
                t.wMinute, t.wSecond, t.wMilliseconds);
}

BOOL CFindListCtrl::SetUpColumns(CFindView* owner) {
  m_pOwnerView = owner;
  KeepRowsInStore();
  DefineColumn(0, "FileName", 20, LVCFMT_LEFT);
  DefineColumn(1, "Path", 30, LVCFMT_LEFT);
  DefineColumn(2, "Size", 8, LVCFMT_RIGHT);
  DefineColumn(3, "Date/Time", 15, LVCFMT_LEFT);
  return CreateColumns();
}

BOOL CFindListCtrl::AddFile(const std::string& name, const std::string& fullPath, uint64_t size,
                            const FILETIME& lastWrite) {
  return AppendRow({name, PathPartOf(fullPath), FormatFileSize(size), FormatFoundTime(lastWrite)}, 0);
}

void CFindListCtrl::ActivateItem(int row) {
  if (m_pOwnerView) m_pOwnerView->OpenRow(row);
}
