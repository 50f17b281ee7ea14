// Resource, command and control identifiers of the Find window. Its names start with
// IDR_FIND, IDD_FIND or IDC_FIND so that they cannot meet the bar's or the viewer's; the
// framework's standard commands keep the framework's numbers.
#pragma once

#define IDR_FIND 129       // template string, menu, accelerators, icon
#define IDD_FIND_FORM 134
// The help topic of the window.
#define HID_FIND 1002

#define IDC_FIND_RESULTS 1028
#define IDC_FIND_SPECS 1029
#define IDC_FIND_SEARCH 1030
#define IDC_FIND_BROWSE 1026
#define IDC_FIND_ADD_DIR 1032
#define IDC_FIND_DIRS 1033
#define IDC_FIND_ADD 1034
#define IDC_FIND_CLEAR 1035
#define IDC_FIND_STATUS 1036
#define IDC_FIND_SYSTEM 1037
#define IDC_FIND_HIDDEN 1038
#define IDC_FIND_READ_ONLY 1039
#define IDC_FIND_MIN_SIZE 1042
#define IDC_FIND_MAX_SIZE 1043
#define IDC_FIND_START_DATE 1046
#define IDC_FIND_END_DATE 1047
#define IDC_FIND_CLOSE 1080
#define IDC_FIND_HELP 1081
#define IDC_FIND_DEL_DIR 1082

#define ID_FIND_HELP_CONTENTS 32784
#define ID_FIND_APP_ABOUT 57664
#define ID_FIND_APP_EXIT 57665
