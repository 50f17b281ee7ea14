// Resources of the About box, shown by the bar and by every window of the program.
#pragma once

#define IDD_ABOUTBOX 100
#define IDB_ABOUT_PICTURE 144  // the large picture
#define IDB_ABOUT_EMBLEM 145   // the small picture beside the origin line
#define IDC_ABOUT_PICTURE 1095
#define IDC_ABOUT_VERSION 1103
#define IDC_ABOUT_EMBLEM 1117
