// Resource ids of the framework's own strings, in the range 0xE000-0xEFFF that no program
// uses for its own resources.
#pragma once

#define IDS_FW_IDLE_MESSAGE 0xE001    // the status display when nothing is going on
#define IDS_FW_UNTITLED 0xE002        // the title of a document without a name
#define IDS_FW_ASK_TO_SAVE 0xE003     // the save-changes question; %s is the document
#define IDS_FW_OPEN_FAILED 0xE004
#define IDS_FW_SAVE_FAILED 0xE005
#define IDS_FW_OUT_OF_MEMORY 0xE006
#define IDS_FW_UNEXPECTED 0xE007      // an exception of no known kind; %s is its text
#define IDS_FW_PARSE_DATETIME 0xE008
#define IDS_FW_ALL_FILES_FILTER 0xE009

// File errors by cause (CFileException::Cause added to the first); %s is the file.
#define IDS_FW_FILE_FIRST 0xE020

// Status-bar indicators: their strings are the panes' texts and widths.
#define ID_INDICATOR_CAPS 0xE701  // 59137
#define ID_INDICATOR_NUM 0xE702   // 59138
#define ID_INDICATOR_SCRL 0xE703  // 59139

// Window ids of a frame's children.
#define IDW_TOOLBAR 0xE800     // the main toolbar
#define IDW_STATUS_BAR 0xE801  // the status bar
#define IDW_PANE_FIRST 0xE900  // the view

// Standard commands the framework handles itself.
#define IDC_FW_FILE_SAVE 0xE103     // 57603
#define IDC_FW_FILE_SAVE_AS 0xE104  // 57604
