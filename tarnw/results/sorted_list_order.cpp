/*
 * Hands both strings to the system's comparison and returns its result unchanged.
 */
#include "sorted_list_order.h"

#include <windows.h>

int SortedListOrder(const char* a, const char* b) { return lstrcmpA(a, b); }
