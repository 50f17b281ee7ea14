// Resource, command and control identifiers of the Grep window. Its names start with
// IDR_GREP, IDD_GREP, IDC_GREP or ID_GREP so that they cannot meet the bar's or the viewer's.
#pragma once

#define IDR_GREP 131       // template string, menu, accelerators, icon
#define IDD_GREP_FORM 137

#define IDC_GREP_ADD_DIR 1048
#define IDC_GREP_BROWSE 1049
#define IDC_GREP_ADD 1050
#define IDC_GREP_DIRS 1051
#define IDC_GREP_BEFORE 1052
#define IDC_GREP_AFTER 1053
#define IDC_GREP_CLEAR 1054
#define IDC_GREP_BEFORE_SPIN 1059
#define IDC_GREP_AFTER_SPIN 1060
#define IDC_GREP_BYTE_OFFSET 1061
#define IDC_GREP_COUNT 1062
#define IDC_GREP_MATCH_CASE 1063
#define IDC_GREP_NAMES_ONLY 1064
#define IDC_GREP_NONMATCHING_FILES 1065
#define IDC_GREP_NO_ERRORS 1066
#define IDC_GREP_NONMATCHING_LINES 1067
#define IDC_GREP_WORDS 1068
#define IDC_GREP_LINES 1069
#define IDC_GREP_ALGORITHM 1070
#define IDC_GREP_RESULTS 1072
#define IDC_GREP_PATTERN 1073
#define IDC_GREP_SPEC 1075
#define IDC_GREP_RECURSE 1076
#define IDC_GREP_DEL_DIR 1077
#define IDC_GREP_HELP 1078
#define IDC_GREP_CLOSE 1079

// Commands of menu 131 (the framework's standard numbers for Print, Exit and About).
#define ID_GREP_FILE_PRINT 57607
#define ID_GREP_APP_ABOUT 57664
#define ID_GREP_APP_EXIT 57665
#define ID_GREP_HELP_CONTENTS 32785
// The help topic of the window.
#define HID_GREP 1003
