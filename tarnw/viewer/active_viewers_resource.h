// Resource and control identifiers of the active viewers list.
#pragma once

#define IDD_ACTIVE_VIEWERS 133
#define IDC_VIEWERS_LIST 1017
#define IDC_VIEWERS_KILL 1019
#define IDC_VIEWERS_MINIMIZE_ALL 1020
#define IDC_VIEWERS_CASCADE 1022
#define IDC_VIEWERS_KILL_ALL 1023
#define IDC_VIEWERS_HELP 1116
// The help topic of the list.
#define HID_ACTIVE_VIEWERS 1007
