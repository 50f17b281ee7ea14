// Resource numbers of the crafted bitmaps.
#pragma once

#define IDB_FOUR_BITS_SHORT_TABLE 301
#define IDB_TRUE_COLOUR 302
#define IDB_LARGE_HEADER 303
#define IDB_BIT_FIELDS 304
#define IDB_TRUNCATED 305
#define IDB_MISSING 399
