// Resource identifiers of the installer.
#pragma once

// Names the numbers by which code and dialog resources refer to each other, with the icon, dialogs
// and bitmaps counted from 128 and the dialog controls from 1000.
#define IDI_SETUP 128
#define IDD_START 129
#define IDD_WELCOME 130
#define IDD_INSTALLTYPE 131
#define IDD_MODULES 132
#define IDD_SELECTFOLDER 133
#define IDD_FINISH 134
#define IDD_PROGRESS 135
#define IDB_WELCOME 136
#define IDB_FINISH 137

#define IDC_DESTPATH 1000
#define IDC_WELCOMETEXT 1001
#define IDC_TYPICAL 1002
#define IDC_MINIMUM 1003
#define IDC_CUSTOM 1004
#define IDC_MODULE1 1005  // ten check boxes, 1005 to 1014
#define IDC_FOLDER 1006
#define IDC_FOLDERTEXT 1007
#define IDC_PROGRESSBAR 1008
#define IDC_PHASE 1009
#define IDC_CURRENTFILE 1010
