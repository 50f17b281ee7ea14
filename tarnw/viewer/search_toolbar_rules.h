// The rules of the viewer's search toolbar that need no window: what a key in either combo
// box does, and how the two lists keep their entries (at most 100 each). Portable.
#pragma once
#include <string>

class IHistoryBox;

constexpr int kSearchListMax = 100;

enum class SearchKeyAction {
  kNormal,     // the edit field handles the key
  kFocusView,  // the view gets the focus; the key is consumed
  kSearch,     // search for the combo box's text; consumed
  kGotoLine,   // go to the combo box's line, then focus the view; consumed
  kBeep,       // MessageBeep(0); the key never reaches the field
};

// A key (virtual key code) in the find-text combo box.
SearchKeyAction FindComboKey(unsigned key);
// A key in the go-to-line combo box: only digits and the editing keys reach the field.
SearchKeyAction LineComboKey(unsigned key);

// A search for text: an entry equal to it (case ignored) goes, text becomes entry 0, the
// list keeps at most 100 entries, and the entry equal to text is selected.
void RecordSearchText(IHistoryBox& box, const std::string& text);
// A line gone to: its text is added at the top only when no entry equals it yet (an
// existing one keeps its place); at most 100 entries; the entry is selected.
void RecordGotoLine(IHistoryBox& box, const std::string& lineText);
