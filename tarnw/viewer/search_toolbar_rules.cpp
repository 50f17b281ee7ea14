#include "search_toolbar_rules.h"

#include "history.h"

namespace {
constexpr unsigned kBack = 8, kTab = 9, kEnter = 13, kEscape = 27, kLeft = 37, kRight = 39, kDelete = 46;

}  // namespace

SearchKeyAction FindComboKey(unsigned key) {
  switch (key) {
    case kTab:
    case kEscape: return SearchKeyAction::kFocusView;
    case kEnter: return SearchKeyAction::kSearch;
    default: return SearchKeyAction::kNormal;
  }
}

SearchKeyAction LineComboKey(unsigned key) {
  switch (key) {
    case kBack:
    case kDelete:
    case kLeft:
    case kRight: return SearchKeyAction::kNormal;
    case kEnter:
    case kTab: return SearchKeyAction::kGotoLine;
    case kEscape: return SearchKeyAction::kFocusView;
    // The virtual key codes of the digit row equal the characters '0' to '9'.
    default: return key >= '0' && key <= '9' ? SearchKeyAction::kNormal : SearchKeyAction::kBeep;
  }
}

void RecordSearchText(IHistoryBox& box, const std::string& text) {
  RecordMostRecentItem(box, text, kSearchListMax);
  box.SetCurSel(box.FindStringExact(text));
}

void RecordGotoLine(IHistoryBox& box, const std::string& lineText) {
  if (box.FindStringExact(lineText) < 0) {
    box.InsertString(0, lineText);
    if (box.GetCount() > kSearchListMax) box.DeleteString(box.GetCount() - 1);
  }
  box.SetCurSel(box.FindStringExact(lineText));
}
