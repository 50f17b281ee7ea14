// Resource and command identifiers of the bar program.
#pragma once

#define IDD_TARNW_DIALOG 102
#define IDI_TARNW 111
#define IDR_BAR_MENU 130

// Controls of the bar.
#define IDC_COMBO_EDIT 1001  // the edit field inside a drop-down combo box
#define IDC_CURDIR 1002
#define IDC_VIEW 1003
#define IDC_BROWSE 1005
#define IDC_FIND 1006
#define IDC_DIR_COMBO 1007
#define IDC_PATH_COMBO 1008
#define IDC_VIEWERS 1014
#define IDC_GREP 1015

// Commands of the bar.
#define ID_ALWAYS_ON_TOP 32771
#define ID_AUTO_HIDE 32772
#define ID_APP_ABOUT 32773
#define ID_APP_EXIT 32774
#define ID_PROPERTIES 32775
#define ID_BROWSE_FILTER 32776
#define ID_HELP_CONTENTS 32787
#define ID_FORCE_REDRAW 32788
