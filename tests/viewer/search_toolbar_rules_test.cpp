// The search toolbar's keys and the lists of its two combo boxes.
#include <gtest/gtest.h>

#include "../common/fake_history_box.h"
#include "search_toolbar_rules.h"

namespace {

using V = std::vector<std::string>;
using A = SearchKeyAction;

// The numbers are Windows virtual-key codes: 9 is Tab, 13 Enter, 27 Escape, 8 Backspace, 46
// Delete, 37 and 39 the left and right arrows.
TEST(SearchToolbarRules, Keys) {
  EXPECT_EQ(FindComboKey(9), A::kFocusView);
  EXPECT_EQ(FindComboKey(27), A::kFocusView);
  EXPECT_EQ(FindComboKey(13), A::kSearch);
  for (unsigned key : {unsigned('A'), unsigned('1'), 8u, 46u, 37u}) EXPECT_EQ(FindComboKey(key), A::kNormal) << key;

  for (unsigned key : {8u, 46u, 37u, 39u, unsigned('0'), unsigned('5'), unsigned('9')}) EXPECT_EQ(LineComboKey(key), A::kNormal) << key;
  EXPECT_EQ(LineComboKey(13), A::kGotoLine);
  EXPECT_EQ(LineComboKey(9), A::kGotoLine);
  EXPECT_EQ(LineComboKey(27), A::kFocusView);
  // The up and down arrows beep as well, and so does a digit from the numeric pad.
  for (unsigned key : {unsigned('A'), unsigned('Z'), 32u, 38u, 40u, 0xBDu, 96u /* numpad 0 */}) EXPECT_EQ(LineComboKey(key), A::kBeep) << key;
}

TEST(SearchToolbarRules, SearchListPutsTheTextFirst) {
  FakeBox box;
  box.items = {"one", "abc", "two"};
  RecordSearchText(box, "ABC");  // the list match ignores case
  EXPECT_EQ(box.items, (V{"ABC", "one", "two"}));
  EXPECT_EQ(box.selected, 0);
  // The 120 different texts push out the three older ones. From s119 down to s20 makes 100
  // entries, the limit.
  for (int i = 0; i < 120; ++i) RecordSearchText(box, "s" + std::to_string(i));
  EXPECT_EQ(box.GetCount(), kSearchListMax);
  EXPECT_EQ(box.items.front(), "s119");
  EXPECT_EQ(box.items.back(), "s20");
}

TEST(SearchToolbarRules, GotoListKeepsAnEntryInItsPlace) {
  FakeBox box;
  RecordGotoLine(box, "7");
  RecordGotoLine(box, "9");
  // The 7 is already listed, so it is selected at index 1 and not moved to the front.
  RecordGotoLine(box, "7");
  EXPECT_EQ(box.items, (V{"9", "7"}));
  EXPECT_EQ(box.selected, 1);
  for (int i = 0; i < 150; ++i) RecordGotoLine(box, std::to_string(1000 + i));
  EXPECT_EQ(box.GetCount(), kSearchListMax);
}

}  // namespace
