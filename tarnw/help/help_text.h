// The help file's text in a rich edit control: where a topic's heading stands, showing it
// on the first visible line, and the contents' entries as links (RichEdit 2.0 has them;
// with RichEdit 1.0 the entries stay plain names the find box finds).
#pragma once
#include <windows.h>

#include <cstddef>

// The character position of the topic's heading, or -1 when the text does not hold it.
long HelpTopicPosition(HWND edit, size_t topic);
// Puts the caret at the topic's heading and scrolls it to the first visible line.
bool ShowHelpTopic(HWND edit, size_t topic);
// Marks the contents' entries as links; false when the control has no links.
bool LinkHelpContents(HWND edit);
// The topic whose contents entry covers [first, last); kHelpTopicCount when none.
size_t HelpTopicOfLink(HWND edit, long first, long last);
