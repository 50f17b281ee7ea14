// The order of a list control's sorted style, which the sorted result lists keep without the
// style: lstrcmpA, the word sort of the user's locale, with case. Punctuation stands before
// digits and digits before letters; '-' and '\'' count only between otherwise equal names; at
// equal letters a lowercase one stands before its capital; bytes above 127 sort as the code
// page's letters ('\xe9' beside 'e').
#pragma once

int SortedListOrder(const char* a, const char* b);
