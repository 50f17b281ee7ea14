// Resource, command and control identifiers of the viewer. Its names start with ID_VIEWER,
// IDC_VIEWER, IDD_VIEWER or IDS_VIEWER so that they cannot meet the bar's; the framework's
// standard commands keep the framework's names (the resources write their numbers).
#pragma once

// Resources.
#define IDR_VIEWER 128             // template string, menu, accelerators, icon, toolbar, bitmap
#define IDB_VIEWER_SEARCH 3        // images of the search toolbar's buttons
#define IDR_VIEWER_INPLACE 6       // menu and accelerators while an object is active in place
#define IDS_VIEWER_SEARCH_FONT 109
#define IDD_VIEWER_TABS 111
#define IDD_VIEWER_PARAGRAPH 112
#define IDD_VIEWER_GOTO_LINE 132
#define IDS_VIEWER_LEFT 133
#define IDS_VIEWER_RIGHT 134
#define IDS_VIEWER_CENTRE 135
#define IDS_VIEWER_TOO_MANY_TABS 136
#define IDS_VIEWER_INVALID_MEASUREMENT 137
#define IDS_VIEWER_MEASUREMENT_RANGE 138
// Abbreviations of the measurement units.
#define IDS_VIEWER_UNIT_QUOTE 57353
#define IDS_VIEWER_UNIT_IN 57354
#define IDS_VIEWER_UNIT_INCH 57355
#define IDS_VIEWER_UNIT_INCHES 57356
#define IDS_VIEWER_UNIT_CM 57357
#define IDS_VIEWER_UNIT_PT 57358
#define IDS_VIEWER_UNIT_PI 57359

// Status bar panes and bars.
#define ID_VIEWER_SIZE_PANE 114
#define ID_VIEWER_LINE_PANE 59142
#define ID_VIEWER_SEARCH_TOOLBAR 110
#define IDC_VIEWER_FIND_COMBO 9998
#define IDC_VIEWER_LINE_COMBO 9999

// The viewer's own commands.
#define ID_VIEWER_PARAGRAPH 32779
#define ID_VIEWER_TABS 32780
#define ID_VIEWER_READ_ONLY 32781
#define ID_VIEWER_GOTO_LINE 32782
#define ID_VIEWER_GOTO_LINE_TOOLBAR 32783
#define ID_VIEWER_HELP 32786
#define ID_VIEWER_HELP_CONTENTS 32789
// Reopen As: the file read again in the code page, UTF-8, UTF-16 LE or UTF-16 BE.
#define ID_VIEWER_REOPEN_CODE_PAGE 32790
#define ID_VIEWER_REOPEN_UTF8 32791
#define ID_VIEWER_REOPEN_UTF16LE 32792
#define ID_VIEWER_REOPEN_UTF16BE 32793

// Help topics: the viewer's, and that of an out-of-range measurement's message.
#define HID_VIEWER 1004
#define HID_MEASUREMENT_RANGE 0xE000

// Controls of the viewer's dialogs.
#define IDC_VIEWER_LEFT_INDENT 1000
#define IDC_VIEWER_RIGHT_INDENT 1001
#define IDC_VIEWER_FIRST_INDENT 1002
#define IDC_VIEWER_ALIGNMENT 111
#define IDC_VIEWER_ALIGNMENT_LABEL 1017
#define IDC_VIEWER_GROUP 1022
#define IDC_VIEWER_TAB_POSITION 1019
#define IDC_VIEWER_TAB_SET 1005
#define IDC_VIEWER_TAB_CLEAR 1006
#define IDC_VIEWER_TAB_CLEAR_ALL 1007
#define IDC_VIEWER_LINE_NUMBER 1016

// Help ids of the format dialogs' controls (their popups in the help).
#define HIDC_VIEWER_LEFT_INDENT 1020
#define HIDC_VIEWER_RIGHT_INDENT 1021
#define HIDC_VIEWER_FIRST_INDENT 1022
#define HIDC_VIEWER_ALIGNMENT 1003
#define HIDC_VIEWER_MEASUREMENTS 1026
#define HIDC_VIEWER_TAB_SET 1004
#define HIDC_VIEWER_TAB_CLEAR 1005
#define HIDC_VIEWER_TAB_CLEAR_ALL 1006
#define HIDC_VIEWER_TAB_POSITION 1007
